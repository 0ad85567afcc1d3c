// The structural check finds each kind of defect a CNAB 240 file can have.
#include "CenarioCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Ansi.h"

#include <gtest/gtest.h>

TEST(VerificadorCnab240, FindsEachDefect)
{
    TDialetoItauCnab240 dialeto;
    TCenarioCnab240 c;
    c.Adiciona("01", "20", "10.00");
    c.Adiciona("01", "20", "20.00");
    c.Adiciona("41", "20", "5.00");
    const QStringList bom = c.Registros(dialeto);
    ASSERT_EQ(VerificaRegistros(bom, dialeto), QStringList());

    struct Caso {
        const char* nome;
        std::function<void(QStringList&)> estraga;
        const char* defeito;
    } casos[] = {
        {"linha curta", [](QStringList& r) { r[3].chop(1); }, "239 posições"},
        {"sem header do arquivo", [](QStringList& r) { r.removeFirst(); }, "header do arquivo"},
        {"sem trailer do arquivo", [](QStringList& r) { r.removeLast(); }, "trailer do arquivo"},
        {"detalhe fora de ordem", [](QStringList& r) { r[3].replace(8, 5, "00003"); }, "número 00003 em vez de 2"},
        {"trailer do lote sem um registro", [](QStringList& r) { r.removeAt(3); }, "conta 000006 registros; o lote tem 5"},
        {"total do lote", [](QStringList& r) { r[2].replace(119, 15, "000000000001001"); }, "soma"},
        {"lote mal numerado", [](QStringList& r) { r[7].replace(3, 4, "0003"); }, "deveria ter o número 2"},
        {"banco trocado", [](QStringList& r) { r[4].replace(0, 3, "237"); }, "código do banco"},
        {"registros do arquivo", [](QStringList& r) { r.last().replace(23, 6, "000099"); }, "conta 000099 registros"},
        {"lotes do arquivo", [](QStringList& r) { r.last().replace(17, 6, "000003"); }, "conta 000003 lotes"},
        {"tipo desconhecido", [](QStringList& r) { r[2].replace(7, 1, "4"); }, "tipo 4 dentro do lote"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QStringList r = bom;
        k.estraga(r);
        const QStringList defeitos = VerificaRegistros(r, dialeto);
        ASSERT_FALSE(defeitos.isEmpty());
        EXPECT_TRUE(defeitos.join('|').contains(QString::fromUtf8(k.defeito))) << defeitos.join('|').toStdString();
    }
}

TEST(VerificadorCnab240, RequiresCrLfAfterEveryRecord)
{
    TDialetoItauCnab240 dialeto;
    TCenarioCnab240 c;
    c.Adiciona("01", "20", "10.00");
    QByteArray bytes;
    for (const QString& r : c.Registros(dialeto))
        bytes += ToWindows1252(r) + "\r\n";
    EXPECT_EQ(VerificaArquivoRemessa(bytes, dialeto.LeiauteArquivo()), QStringList());
    bytes.chop(2);
    EXPECT_TRUE(VerificaArquivoRemessa(bytes, dialeto.LeiauteArquivo()).join('|').contains("CR LF"));
}
