// The structural check finds each kind of defect a CNAB 240 file can have.
#include "CenarioCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Ansi.h"

#include <QBuffer>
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

// The read-back check of the job as the user reads it, on a CNAB 240 file: each pass's message.
TEST(VerificadorCnab240, MessagesOfTheHeaderTrailerAndCountPasses)
{
    TDialetoItauCnab240 dialeto;
    TCenarioCnab240 c;
    c.Adiciona("01", "20", "10.00");
    c.Adiciona("41", "20", "5.00");
    QStringList bom;
    const TResultadoCnab240 r = c.Grava(dialeto, bom);
    TTotaisRemessa totais;
    totais.QuantidadeDetalhes = r.QuantidadeDetalhes;
    totais.RegistrosArquivo = r.QuantidadeRegistrosArquivo;
    totais.RegistrosLote = r.QuantidadeRegistrosLote;
    totais.ValorTotalGerado = totais.ValorTotalPagamento = Currency::Parse("15.00");
    auto bytes = [](const QStringList& registros) {
        QByteArray b;
        for (const QString& l : registros)
            b += ToWindows1252(l) + "\r\n";
        return b;
    };
    ASSERT_EQ(ConfereArquivoRemessa(bytes(bom), dialeto.LeiauteArquivo(), totais), QStringList());

    const QString tente = QStringLiteral("\nTente gerá-lo novamente!");
    struct Caso {
        const char* nome;
        int banco;  // the layout: 341 the dialect's, else the bank's standard CNAB 240
        std::function<void(QStringList&, TTotaisRemessa&)> estraga;
        QStringList mensagens;
    } casos[] = {
        {"banco do header do arquivo", 341, [](QStringList& l, TTotaisRemessa&) { l[0].replace(0, 3, "237"); },
         {"Problemas com o Header do arquivo, tente gerá-lo novamente!"}},
        {"header do lote fora do lugar", 341, [](QStringList& l, TTotaisRemessa&) { l.swapItemsAt(1, 2); },
         {"Problemas com o Header do Lote, tente gerá-lo novamente!"}},
        {"sem trailer do arquivo", 341, [](QStringList& l, TTotaisRemessa&) { l.removeLast(); },
         {"Problemas com o registro Trailler(linha 9)! Tente gerá-lo novamente!"}},
        {"sem trailer do arquivo no Banco do Brasil", 1,
         [](QStringList& l, TTotaisRemessa&) {
             l.removeLast();
             for (QString& r : l)
                 r.replace(0, 3, "001");
         },
         {"Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!"}},
        {"títulos a menos", 341, [](QStringList&, TTotaisRemessa& t) { t.QuantidadeDetalhes -= 1; },
         {"A quantidade de títulos que deveriam ser enviados ao banco,\nnão confere com a quantidade gerada!"}},
        {"lançamentos a menos no Banco do Brasil", 1,
         [](QStringList& l, TTotaisRemessa& t) {
             t.RegistrosLote += 1;
             for (QString& r : l)
                 r.replace(0, 3, "001");
         },
         {"A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\nnão confere com a quantidade gerada!"}},
        {"total a pagar", 341, [](QStringList&, TTotaisRemessa& t) { t.ValorTotalPagamento = Currency::Parse("15.01"); },
         {"O Valor Total a Pagar não confere com a soma \ndos valores de pagamento de cada título!"}},
        // Santander has no header pass: the structural check names the defect.
        {"header do Santander", 33,
         [](QStringList& l, TTotaisRemessa&) {
             for (QString& r : l)
                 r.replace(0, 3, "033");
             l.swapItemsAt(0, 1);
         },
         {"Arquivo com erro na linha 1 (registro do tipo \"1\" onde se espera o tipo \"0\")."}},
        {"total do lote", 341, [](QStringList& l, TTotaisRemessa&) { l[4].replace(23, 18, "000000000000001499"); },
         {"Linha 5: o trailer do lote 1 soma 000000000000001499; os detalhes somam 10.00."}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QStringList l = bom;
        TTotaisRemessa t = totais;
        k.estraga(l, t);
        const TLeiauteArquivoRemessa leiaute = k.banco == 341 ? dialeto.LeiauteArquivo() : LeiauteCnab240(k.banco);
        QStringList esperado = k.mensagens;
        for (QString& m : esperado)
            if (m.startsWith(u"Arquivo com erro") || m.startsWith(u"Linha "))
                m += tente;
        EXPECT_EQ(ConfereArquivoRemessa(bytes(l), leiaute, t), esperado);
    }
}

// The job reads the written file from disk a piece at a time: wherever a piece ends (inside a
// record, between CR and LF, after the last byte), the check tells what it tells of the bytes.
TEST(VerificadorCnab240, FileReadPieceByPieceGivesTheMessagesOfItsBytes)
{
    TDialetoItauCnab240 dialeto;
    TCenarioCnab240 c;
    c.Adiciona("01", "20", "10.00");
    c.Adiciona("01", "20", "20.00");
    c.Adiciona("41", "20", "5.00");
    QStringList bom;
    const TResultadoCnab240 gravado = c.Grava(dialeto, bom);
    ASSERT_EQ(bom.size(), 12);
    const TTotaisRemessa totais{gravado.QuantidadeDetalhes, gravado.QuantidadeRegistrosArquivo, gravado.QuantidadeRegistrosLote,
                                Currency::Parse("35.00"), Currency::Parse("35.00")};

    const QString tente = QStringLiteral("\nTente gerá-lo novamente!");
    struct Caso {
        const char* nome;
        std::function<QByteArray(QStringList)> arquivo;
        QStringList mensagens;
    } casos[] = {
        {"arquivo bom", [](QStringList l) { return Bytes(l); }, {}},
        {"sem a quebra da última linha", [](QStringList l) { return Bytes(l).chopped(2); },
         {"Arquivo com erro na linha 12 (a linha não termina com CR LF)." + tente}},
        {"termina com CR sem LF", [](QStringList l) { return Bytes(l).chopped(1); },
         {"Arquivo com erro na linha 12 (a linha não termina com CR LF)." + tente}},
        {"registros contados no trailer do arquivo", [](QStringList l) { l.last().replace(23, 6, "000099"); return Bytes(l); },
         {"O Trailler (linha 12, posições 24 a 29) informa 000099 registros, mas o arquivo tem 12!" + tente}},
        {"CR dentro da última linha", [](QStringList l) { l.last()[100] = u'\r'; return Bytes(l); },
         {"Arquivo com erro na linha 12 (CR fora do fim da linha)." + tente}},
        {"linha longa", [](QStringList l) { l[3] += u'X'; return Bytes(l); },
         {"Arquivo com erro na linha 4 (Tamanho inválido)." + tente}},
        {"tipo do trailer em Windows-1252", [](QStringList l) { l.last()[7] = QChar(0x20AC); return Bytes(l); },
         {"Problemas com o registro Trailler(linha 12)! Tente gerá-lo novamente!"}},
        {"vazio", [](QStringList) { return QByteArray(); },
         {"Arquivo com erro na linha 1 (Tamanho inválido)." + tente, "Problemas com o Header do arquivo, tente gerá-lo novamente!"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QByteArray arquivo = k.arquivo(bom);
        EXPECT_EQ(ConfereArquivoRemessa(arquivo, dialeto.LeiauteArquivo(), totais), k.mensagens);
        for (const qint64 bloco : {1, 2, 7, 240, 241, 242, 243, 64 * 1024}) {
            SCOPED_TRACE(bloco);
            QBuffer dispositivo;
            dispositivo.setData(arquivo);
            ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
            QStringList mensagens{QStringLiteral("não lido")};
            ASSERT_TRUE(ConfereArquivoRemessa(dispositivo, dialeto.LeiauteArquivo(), totais, mensagens, bloco));
            EXPECT_EQ(mensagens, k.mensagens);
        }
    }

    // A device that cannot be read is told apart from a file with defects.
    QBuffer fechado;
    QStringList mensagens;
    EXPECT_FALSE(ConfereArquivoRemessa(fechado, dialeto.LeiauteArquivo(), totais, mensagens));
}
