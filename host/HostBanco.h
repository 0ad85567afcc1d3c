#pragma once

#include "payables/banks/RegrasBanco.h"

#include <QStringList>

class KorvuHost;

// The bank register's payment-file settings from the command line: the layout of a bank's files
// and the export that writes them, written through the register's own list query and rules.
int CmdLeiaute(KorvuHost& host, const QStringList& args);
