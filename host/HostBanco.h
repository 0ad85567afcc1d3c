#pragma once

#include <QStringList>

class KorvuHost;

// The bank register's payment-file settings: which layout a bank's files take and which export
// writes them (one of each per bank, as the bank row holds them).
int CmdLeiaute(KorvuHost& host, const QStringList& args);
