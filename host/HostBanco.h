#pragma once

#include <QStringList>

class KorvuHost;

// The bank register's payment-file settings: which layout a bank's files take and which export
// writes them (one of each per bank, as the bank row holds them).
int CmdLeiaute(KorvuHost& host, const QStringList& args);
// The layouts this module writes for a bank ("CNAB 240", ...), in the order of its writers.
QStringList LeiautesDoBanco(int banco);
