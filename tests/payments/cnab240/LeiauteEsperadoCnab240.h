#pragma once
// Expected CNAB 240 records assembled from a layout table written in the test: each field at its
// positions with its text. The table must cover the record without gap or overlap, and each text
// must have its field's width, so a mistaken table fails before any comparison.
#include <QString>
#include <QStringList>
#include <QList>

struct TCampoTabela {
    int de;
    int ate;
    QString valor;
};

QString MontaCnab240(const QList<TCampoTabela>& campos);

// Fills for the tables: zeros on the left, blanks on the right, runs of blanks and zeros.
QString Zl(int largura, const QString& texto);
QString Bl(int largura, const QString& texto);
QString Esp(int largura);
QString Zer(int largura);

// Records of a written file by their place in the frame.
QString RegistroLote(const QStringList& registros, int lote, QChar tipo);  // batch header "1" or trailer "5"
QString Detalhe(const QStringList& registros, int lote, int sequencia);

// The general check digit of a boleto barcode (modulo 11 over the 43 other digits, weights 2
// to 9 from the right; 0, 10 and 11 give 1), computed here apart from the writers.
int DigitoGeralBoleto(const QString& codigo);
// Days from 7 October 1997 as the due-date factor, restarting at 1000 after 9999.
QString FatorEsperado(int ano, int mes, int dia);
