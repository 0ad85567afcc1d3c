/*
 * Builds expected CNAB 240 records from position tables and finds written ones by batch and
 * sequence, so that a test can compare the two. The fills bring texts to their field widths before
 * the record is joined and its coverage checked. Failures are reported through gtest without
 * stopping, so the functions still return a string.
 */
#include "LeiauteEsperadoCnab240.h"

#include <QDate>
#include <gtest/gtest.h>

QString MontaCnab240(const QList<TCampoTabela>& campos)
{
    QString r;
    int proxima = 1;
    for (const TCampoTabela& c : campos) {
        EXPECT_EQ(c.de, proxima) << "a tabela salta ou repete posições antes de " << c.de;
        EXPECT_EQ(c.valor.size(), c.ate - c.de + 1) << "posições " << c.de << "-" << c.ate << ": \"" << c.valor.toStdString() << "\"";
        r += c.valor;
        proxima = c.ate + 1;
    }
    EXPECT_EQ(proxima, 241) << "a tabela não chega à posição 240";
    return r;
}

// Neither fill cuts a text that is too long, so the excess reaches the width check in
// MontaCnab240.
QString Zl(int largura, const QString& texto) { return texto.rightJustified(largura, u'0'); }
QString Bl(int largura, const QString& texto) { return texto.leftJustified(largura, u' '); }
QString Esp(int largura) { return QString(largura, u' '); }
QString Zer(int largura) { return QString(largura, u'0'); }

QString RegistroLote(const QStringList& registros, int lote, QChar tipo)
{
    const QString numero = QString::number(lote).rightJustified(4, u'0');
    for (const QString& r : registros)
        if (r.mid(3, 4) == numero && r.at(7) == tipo)
            return r;
    ADD_FAILURE() << "registro " << QString(tipo).toStdString() << " do lote " << lote << " não encontrado";
    return QString();
}

QString Detalhe(const QStringList& registros, int lote, int sequencia)
{
    const QString numero = QString::number(lote).rightJustified(4, u'0');
    const QString seq = QString::number(sequencia).rightJustified(5, u'0');
    for (const QString& r : registros)
        if (r.mid(3, 4) == numero && r.at(7) == u'3' && r.mid(8, 5) == seq)
            return r;
    ADD_FAILURE() << "detalhe " << sequencia << " do lote " << lote << " não encontrado";
    return QString();
}

int DigitoGeralBoleto(const QString& codigo)
{
    const QString semDigito = codigo.left(4) + codigo.mid(5);
    int soma = 0, peso = 2;
    for (int i = int(semDigito.size()) - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // The remainder runs from 0 to 10, so d runs from 11 down to 1; a remainder of 1 gives 10,
    // which becomes 1.
    const int d = 11 - soma % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

QString FatorEsperado(int ano, int mes, int dia)
{
    // 21 February 2025 is day 9999 and stays; the next day is 10000, and one subtraction of 9000
    // gives 1000.
    qint64 dias = QDate(1997, 10, 7).daysTo(QDate(ano, mes, dia));
    while (dias > 9999)
        dias -= 9000;
    return QString::number(dias).rightJustified(4, u'0');
}
