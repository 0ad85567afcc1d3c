#pragma once

// Titles of the remittance tests, the reading of fixtures, and the check of a record against a
// layout table written out field by field in the test.

#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/TBolCobranca.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace CobTeste {

struct Campo {
    int de;
    int ate;
    QString valor;
};
using Tabela = std::vector<Campo>;

inline QString B(int n) { return QString(n, u' '); }
inline QString Zs(int n) { return QString(n, u'0'); }
inline QString Lf(const char* texto, int n) { return QString::fromUtf8(texto).leftJustified(n, u' ', true); }

// The table must cover the record from its first position to its last, each field filling its
// positions; the line must hold each field's value.
inline void ConferirRegistro(const QString& linha, int largura, const Tabela& tabela, const char* registro)
{
    SCOPED_TRACE(registro);
    ASSERT_EQ(linha.size(), largura);
    int posicao = 1;
    for (const Campo& c : tabela) {
        EXPECT_EQ(c.de, posicao) << "a tabela salta posições antes de " << c.de;
        EXPECT_EQ(c.valor.size(), c.ate - c.de + 1) << "valor esperado das posições " << c.de << "-" << c.ate;
        EXPECT_EQ(linha.mid(c.de - 1, c.ate - c.de + 1), c.valor) << "posições " << c.de << "-" << c.ate;
        posicao = c.ate + 1;
    }
    EXPECT_EQ(posicao, largura + 1);
}

inline QByteArray LerBytes(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

inline void GravarBytes(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lines of a file written with CR LF; every line must end with CR LF.
inline QStringList LinhasCrLf(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    linhas.removeLast();
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r'));
    return linhas;
}

// The bytes with texto put over line linha (1-based) from position posicao on.
inline QByteArray Trocar(QByteArray bytes, int linha, int posicao, const QByteArray& texto)
{
    qsizetype inicio = 0;
    for (int i = 1; i < linha; ++i)
        inicio = bytes.indexOf('\n', inicio) + 1;
    return bytes.replace(inicio + posicao - 1, texto.size(), texto);
}

inline QString Dado(const char* nome) { return QStringLiteral(KORVU_TEST_DATA_DIR "/") + QString::fromLatin1(nome); }

// Payee ACME (Itaú 341, agency 1234, account 56789-3) and two titles: one to register with
// interest and discount, one to write off without due date.
void PreencherItau(TBolCobranca& c, const char* banco = "341");
// Payee Padaria Bom Pão (Caixa, agency 1234-5, account 987654-0, code 123456-7) and two titles
// with 17-digit nosso números.
void PreencherCaixa(TBolCobranca& c, TLayoutArquivo layout);

}  // namespace CobTeste
