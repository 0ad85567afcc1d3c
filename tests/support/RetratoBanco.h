#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TestDatabase;
class TEngine;

// Every row of every table of a test database (the attached schemas, not the connection's work
// tables), table by table, for "the database is as it was". The sequences are left out: a
// number once drawn stays drawn, as in the suite's database.
using TRetratoBanco = QMap<QString, QString>;
TRetratoBanco RetratoBanco(TEngine* db);
TRetratoBanco RetratoBanco(const TestDatabase& db);

// The tables whose rows differ between two pictures, with a sample of what changed.
QStringList DiferencasRetrato(const TRetratoBanco& antes, const TRetratoBanco& depois);
