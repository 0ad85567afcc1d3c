// The rules every return reader keeps through the shared frame, a row per reader: files that
// hold nothing to read, records of another length, trailers that miscount, another bank's
// file, records that name no item of the bank; and the scheduling that a later payment
// confirmation answers, in every layout that schedules. Fixtures from the layout tables here.
#include "RetornoTestSupport.h"

#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoHSBC.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoREAL.h"
#include "payments/returns/U_ProcessarRetornoSafra.h"
#include "payments/returns/U_ProcessarRetornoSantander.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QToolButton>

namespace {

// --- CNAB 240 ---------------------------------------------------------------------------------
// Segment A where every CNAB 240 reader here takes it: own number 74-93 (HSBC 74-89), due date
// 94-101, amounts 120-134 (HSBC: 122-132 and the cents 133-134) and 163-177, the day paid
// 155-162 (Banco Real and HSBC: 94-101), the codes 231-240.
QString segmentoA(const QString& banco, const QString& numero, const QString& codigos, const QString& nome = QStringLiteral("FORNECEDOR DO TESTE"))
{
    return Segmento(banco, 'A', {{18, 20, "000"}, {21, 23, banco}, {24, 28, "01234"}, {29, 29, "5"}, {30, 41, Z(12, 12345)}, {42, 42, "6"},
                                 {44, 73, B(30, nome)}, {74, 93, B(20, numero)}, {94, 101, "18122026"}, {102, 104, "BRL"},
                                 {120, 134, Z(15, 123456)}, {155, 162, "18122026"}, {163, 177, Z(15, 123456)},
                                 {231, 240, B(10, codigos)}});
}

// Header (143 "2": a return; 181: HSBC's kind of file), one batch of payment form 01, trailers.
QStringList cnab(const QString& banco, const QStringList& detalhes, const QString& tipoHsbc = QStringLiteral("2"))
{
    QStringList l = {Cnab240(banco, '0', {{143, 143, "2"}, {181, 181, tipoHsbc}}), Cnab240(banco, '1', {{12, 13, "01"}})};
    l += detalhes;
    l << Cnab240(banco, '5', {}) << Cnab240(banco, '9', {});
    return Cnab240Contado(l);
}

// --- Pag-For (500) ----------------------------------------------------------------------------
// Header: 68 the kind of return (1 scheduling), 106 "1" a return. Detail: payee 3-47, item
// "D" + number at 120-135, due date 166-173, amounts 195-204 and 205-219, modality 264-265,
// the day paid 266-273, codes 279-288.
QString pagforDetalhe(const QString& numero, const QString& codigos, const QString& nome = QStringLiteral("FORNECEDOR DO TESTE"))
{
    return Registro(500, {{1, 1, "1"}, {3, 17, Z(15, "11222333000181")}, {18, 47, B(30, nome)}, {96, 98, "237"}, {99, 103, "01234"},
                          {104, 104, "5"}, {105, 117, Z(13, 6789)}, {118, 119, "0 "}, {120, 135, B(16, "D" + numero)},
                          {166, 173, "20261218"}, {195, 204, Z(10, 123456)}, {205, 219, Z(15, 123456)}, {264, 265, "01"},
                          {266, 273, "20261218"}, {279, 288, B(10, codigos)}});
}

QStringList pagfor(const QStringList& detalhes, const QString& tipo = QStringLiteral("2"))
{
    return PagforContado(QStringList{CabecalhoPagfor(tipo, "1")} + detalhes
                         + QStringList{Registro(500, {{1, 1, "9"}})});
}

// --- Unibanco (500) ---------------------------------------------------------------------------
// Type 2, sub-type 0 (65): amount 66-78, own number 79-93, payee 106-135, due date 253-258,
// status date 351-356, status 376-377 ("52" processed), first code 384-385.
QString unibancoDetalhe(const QString& numero, const QString& nome = QStringLiteral("FORNECEDOR DO TESTE"))
{
    return Registro(500, {{1, 1, "2"}, {2, 5, "0123"}, {6, 11, "456789"}, {12, 12, "0"}, {44, 47, "0237"}, {48, 51, "4567"}, {52, 61, Z(10, 11223)}, {65, 65, "0"}, {66, 78, Z(13, 123456)},
                          {79, 93, Z(15, numero)}, {106, 135, B(30, nome)}, {253, 258, "181226"}, {351, 356, "181226"},
                          {376, 377, "52"}});
}

QStringList unibanco(const QStringList& detalhes)
{
    return QStringList{Registro(500, {{1, 1, "0"}})} + detalhes + QStringList{Registro(500, {{1, 1, "9"}})};
}

// --- Safra (400) ------------------------------------------------------------------------------
// Header: 2 "2" a return. Detail: item kind 38, own number 39-62, kind of record 108 ("L" a
// credit), code 109-110, amounts 153-165 and 218-230, payee 296-325, the day paid 385-390.
QString safraDetalhe(const QString& numero, const QString& nome = QStringLiteral("FORNECEDOR DO TESTE"))
{
    return Registro(400, {{1, 1, "1"}, {38, 38, "D"}, {39, 62, Z(24, numero)}, {63, 76, Z(14, "11222333000181")}, {108, 108, "L"},
                          {109, 110, "00"}, {147, 152, "181226"}, {153, 165, Z(13, 123456)}, {218, 230, Z(13, 123456)},
                          {296, 325, B(30, nome)}, {385, 390, "181226"}});
}

QStringList safra(const QStringList& detalhes)
{
    return SafraContado(QStringList{CabecalhoSafra("2")} + detalhes + QStringList{Registro(400, {{1, 1, "9"}})});
}

// One row per reader: its demo bank's item, an item of another bank's payment, its file.
struct TLeitor {
    const char* nome;
    TProcessador processador;
    qint64 item;
    qint64 outroBanco;
    QStringList (*arquivo)(const QStringList& detalhes);
    QString (*pago)(const QString& numero, const QString& nome);
    int tamanho;
    bool contaRegistros;  // the layout's trailer counts the records
};

const TLeitor kLeitores[] = {
    {"generic CNAB 240 (Sicredi)", ProcessarRetornoCNAB240, 2071, 2401, [](const QStringList& d) { return cnab("748", d); },
     [](const QString& n, const QString& f) { return segmentoA("748", n, "00", f); }, 240, true},
    {"Banco do Brasil", ProcessarRetornoBrasil, 2401, 2071, [](const QStringList& d) { return cnab("001", d); },
     [](const QString& n, const QString& f) { return segmentoA("001", n, "00", f); }, 240, true},
    {"Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240, 2001, 2031, [](const QStringList& d) { return cnab("237", d); },
     [](const QString& n, const QString& f) { return segmentoA("237", n, "00", f); }, 240, true},
    {"Itaú", ProcessarRetornoItau, 2031, 2001, [](const QStringList& d) { return cnab("341", d); },
     [](const QString& n, const QString& f) { return segmentoA("341", n, "00", f); }, 240, true},
    {"Santander", ProcessarRetornoSantander, 2091, 2031, [](const QStringList& d) { return cnab("033", d); },
     [](const QString& n, const QString& f) { return segmentoA("033", n, "00", f); }, 240, true},
    {"HSBC", ProcessarRetornoHSBC, 2441, 2031, [](const QStringList& d) { return cnab("399", d); },
     [](const QString& n, const QString& f) { return segmentoA("399", n, "00", f); }, 240, true},
    {"Banco Real", ProcessarRetornoReal, 2421, 2401, [](const QStringList& d) { return cnab("356", d); },
     [](const QString& n, const QString& f) { return segmentoA("356", n, "00", f); }, 240, true},
    {"Bradesco Pag-For", ProcessarRetornoBradesco, 1, 4011, [](const QStringList& d) { return pagfor(d); },
     [](const QString& n, const QString& f) { return pagforDetalhe(n, "BW", f); }, 500, true},
    {"Unibanco", ProcessarRetornoUnibanco, 4011, 1, [](const QStringList& d) { return unibanco(d); },
     [](const QString& n, const QString& f) { return unibancoDetalhe(n, f); }, 500, false},
    {"Safra", ProcessarRetornoSafra, 4001, 4011, [](const QStringList& d) { return safra(d); },
     [](const QString& n, const QString& f) { return safraDetalhe(n, f); }, 400, true},
};

QString texto(qint64 n) { return QString::number(n); }

class RegrasRetornoTest : public RetornoTest {
protected:
    // Runs the reader and returns the message it ended with ("" when it ended normally).
    QString Recusa(const TLeitor& l, const QString& caminho)
    {
        try {
            Executa(l.processador, caminho);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    }
};

TEST_F(RegrasRetornoTest, FilesWithNothingToReadAreRefused)
{
    for (const TLeitor& l : kLeitores) {
        SCOPED_TRACE(l.nome);
        const QStringList vazio = l.arquivo({});
        struct Caso {
            const char* nome;
            QString caminho;
            QString inicio;  // how the message begins
        };
        const Caso casos[] = {
            {"empty file", GravaBytes(QByteArray(), "VAZIO.RET"), "O arquivo de retorno está vazio"},
            {"only line ends", GravaBytes("\r\n\r\n", "FINS.RET"), "O arquivo de retorno está vazio"},
            {"a binary file", GravaBytes(QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(600, 'A'), "BINARIO.RET"),
             pasta.filePath("BINARIO.RET") + ": o arquivo não é um arquivo de retorno: a linha 1 tem um caractere de controle (código 3)"},
            {"header and trailer only", Grava(vazio, true, "SEM_DETALHES.RET"), "O arquivo de retorno não traz nenhum registro de pagamento"},
            {"the header alone", Grava(vazio.mid(0, 1), true, "SO_HEADER.RET"),
             l.contaRegistros ? "Arquivo de retorno incompleto: a linha 1, a última do arquivo, não é o registro final (trailer)."
                              : "O arquivo de retorno não traz nenhum registro de pagamento"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            form->b_processa->setEnabled(false);
            const QString mensagem = Recusa(l, c.caminho);
            EXPECT_TRUE(mensagem.startsWith(c.inicio)) << mensagem.toStdString();
            EXPECT_TRUE(Linhas({"ID"}).isEmpty());
            EXPECT_FALSE(form->b_processa->isEnabled());
        }
    }
}

TEST_F(RegrasRetornoTest, ARecordOfAnotherLengthIsRefusedNamingTheLine)
{
    for (const TLeitor& l : kLeitores) {
        SCOPED_TRACE(l.nome);
        // The file saved again as UTF-8: the payee's "Ç" takes two bytes, the record one more position.
        QStringList linhas = l.arquivo({l.pago(texto(l.item), QStringLiteral("CONSTRUÇÕES LTDA"))});
        QByteArray bytes;
        for (const QString& linha : linhas)
            bytes += linha.toUtf8() + "\r\n";
        const QString antes = EstadoItens();
        const QString mensagem = Recusa(l, GravaBytes(bytes));
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Linha %1 do arquivo de retorno: o registro tem %2 posições, e os registros do leiaute ")
                                            .arg(l.tamanho == 240 ? 3 : 2)
                                            .arg(l.tamanho + 2)))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral(" têm %1. O arquivo não é deste leiaute, ou foi alterado").arg(l.tamanho)))
            << mensagem.toStdString();
        // A record cut short, and another layout's file.
        linhas = l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))});
        linhas[1] = linhas[1].left(l.tamanho - 10);
        EXPECT_TRUE(Recusa(l, Grava(linhas)).startsWith(QStringLiteral("Linha 2 do arquivo de retorno: o registro tem %1 posições").arg(l.tamanho - 10)));
        const QStringList outro = l.tamanho == 240 ? pagfor({pagforDetalhe("1", "BW")}) : cnab("237", {segmentoA("237", "1", "00")});
        EXPECT_TRUE(Recusa(l, Grava(outro)).startsWith(QStringLiteral("Linha 1 do arquivo de retorno: o registro tem %1 posições").arg(outro[0].size())));
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
        EXPECT_EQ(EstadoItens(), antes);
        // LF alone ends a line as well as CR LF.
        EXPECT_EQ(Recusa(l, Grava(l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))}), false)), QString());
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}).size(), 1);
    }
}

TEST_F(RegrasRetornoTest, TrailersThatMiscountTheFileAreRefused)
{
    for (const TLeitor& l : kLeitores) {
        if (!l.contaRegistros)
            continue;
        SCOPED_TRACE(l.nome);
        // One detail more than the trailers were counted for.
        QStringList linhas = l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))});
        linhas.insert(2, l.pago(texto(l.outroBanco), QStringLiteral("FORNECEDOR")));
        const QString mensagem = Recusa(l, Grava(linhas));
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O trailer do ")) && mensagem.contains(QStringLiteral(" conta ")) &&
                    mensagem.endsWith(QStringLiteral("O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original.")))
            << mensagem.toStdString();
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    }
    // CNAB 240: the batch trailer, then the file trailer's batches and records.
    QStringList linhas = cnab("748", {segmentoA("748", "2071", "00")});
    linhas[3] = Altera(linhas[3], {{18, 23, "000004"}});
    EXPECT_EQ(Recusa(kLeitores[0], Grava(linhas)),
              QStringLiteral("O trailer do lote 1 (linha 4) conta 4 registros, mas o lote tem 3. "
                             "O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original."));
    linhas = cnab("748", {segmentoA("748", "2071", "00")});
    linhas[4] = Altera(linhas[4], {{18, 23, "000002"}});
    EXPECT_EQ(Recusa(kLeitores[0], Grava(linhas)),
              QStringLiteral("O trailer do arquivo (linha 5) conta 2 lotes, mas o arquivo tem 1. "
                             "O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original."));
    linhas[4] = Altera(linhas[4], {{18, 23, "000001"}, {24, 29, "      "}});
    EXPECT_EQ(Recusa(kLeitores[0], Grava(linhas)),
              QStringLiteral("O trailer do arquivo (linha 5, posições 24 a 29) não traz a quantidade de registros: \"      \". "
                             "O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original."));
}

TEST_F(RegrasRetornoTest, AnotherBanksFileIsRefusedAndChangesNothing)
{
    struct Caso {
        const char* nome;
        TProcessador processador;
        int banco;
        QString doArquivo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"Itaú's file through the generic export as bank 748", ProcessarRetornoCNAB240, 748, "341",
         "O arquivo de retorno é do banco 341 e não pode ser processado como retorno do banco 748!"},
        {"Caixa's file through Banco do Brasil's export", ProcessarRetornoBrasil, 1, "104",
         "O arquivo de retorno é do banco 104 e não pode ser processado como retorno do banco 001!"},
        {"Banco do Brasil's file to Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240, 237, "001",
         "O arquivo de retorno é do banco 001 e não pode ser processado como retorno do banco 237!"},
        {"Bradesco's file to Itaú", ProcessarRetornoItau, 341, "237",
         "O arquivo de retorno é do banco 237 e não pode ser processado como retorno do banco 341!"},
        {"Itaú's file to Santander", ProcessarRetornoSantander, 33, "341",
         "O arquivo de retorno é do banco 341 e não pode ser processado como retorno do banco 033!"},
        {"Itaú's file to HSBC", ProcessarRetornoHSBC, 399, "341",
         "O arquivo de retorno é do banco 341 e não pode ser processado como retorno do banco 399!"},
        {"Banco do Brasil's file to Banco Real", ProcessarRetornoReal, 356, "001",
         "O arquivo de retorno é do banco 001 e não pode ser processado como retorno do banco 356!"},
        {"Itaú's file through Itaú's export on the screen of bank 748", ProcessarRetornoItau, 748, "341",
         "O arquivo de retorno é do banco 341 e não pode ser processado como retorno do banco 748!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The other bank's file names an item of Itaú's payment 203, not yet answered.
        const QStringList linhas = cnab(c.doArquivo, {segmentoA(c.doArquivo, "2031", "00")});
        Banco = c.banco;
        const QString antes = EstadoItens();
        try {
            Executa(c.processador, Grava(linhas));
            ADD_FAILURE() << "no refusal";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.mensagem);
        }
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
        EXPECT_EQ(form->ProcessaRetorno().Aplicados, 0);
        EXPECT_EQ(EstadoItens(), antes);
    }
    // A record of another bank inside a file.
    Banco = 0;
    QStringList linhas = cnab("341", {segmentoA("341", "2031", "00"), segmentoA("237", "2001", "00")});
    try {
        Executa(ProcessarRetornoItau, Grava(linhas));
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Linha 4 do arquivo de retorno: o registro é do banco 237, e o arquivo é do banco 341. "
                                            "O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original."));
    }
}

TEST_F(RegrasRetornoTest, RecordsThatNameNoItemOfTheBankAreListedAndNeverApplied)
{
    for (const TLeitor& l : kLeitores) {
        SCOPED_TRACE(l.nome);
        Banco = 0;
        // The bank's item, an item the database does not know, an item of another bank's payment.
        const QStringList linhas = l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR CONHECIDO")),
                                              l.pago(QStringLiteral("987654"), QStringLiteral("FORNECEDOR DESCONHECIDO")),
                                              l.pago(texto(l.outroBanco), QStringLiteral("FORNECEDOR DE OUTRO BANCO"))});
        ASSERT_TRUE(Executa(l.processador, Grava(linhas)));
        const QStringList revisao = Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "FORNECEDOR", "VALOR_PAGAMENTO", "PROCESSAR"});
        ASSERT_EQ(revisao.size(), 3) << revisao.join(u'\n').toStdString();
        EXPECT_TRUE(revisao[0].startsWith(QStringLiteral("1|OK|"))) << revisao[0].toStdString();
        EXPECT_EQ(revisao[1].section(u'|', 0, 1), QStringLiteral("2|NÃO ENCONTRADO"));
        EXPECT_EQ(revisao[1].section(u'|', 2, 2).toLongLong(), 987654);
        EXPECT_EQ(revisao[1].section(u'|', 3), QStringLiteral("FORNECEDOR DESCONHECIDO|1234.56|0"));
        EXPECT_EQ(revisao[2].section(u'|', 0, 1), QStringLiteral("3|NÃO ENCONTRADO"));
        EXPECT_EQ(revisao[2].section(u'|', 2, 2).toLongLong(), l.outroBanco);
        EXPECT_EQ(revisao[2].section(u'|', 3), QStringLiteral("FORNECEDOR DE OUTRO BANCO|1234.56|0"));
        // Processing applies the bank's item alone.
        const QString outro = db.Scalar(QStringLiteral("SELECT COALESCE(RETORNO, '-') FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                                       " WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1").arg(l.outroBanco));
        const TResultadoProcessamento r = form->ProcessaRetorno();
        EXPECT_EQ(r.Aplicados, 1);
        EXPECT_EQ(r.NaoEncontrados, 2);
        EXPECT_EQ(MensagemProcessamento(r), QStringLiteral("1 pagamento(s) atualizado(s), 0 já registrado(s) antes. 2 registro(s) do "
                                                           "arquivo sem pagamento correspondente não foram aplicados."));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COALESCE(RETORNO, '-') FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                                .arg(l.outroBanco)),
                  outro);
        // The same file again: the item answered says nothing new; the others are listed again.
        ASSERT_TRUE(Executa(l.processador, Grava(linhas)));
        EXPECT_EQ(Linhas({"ID", "SITUACAO"}), QStringList({"2|NÃO ENCONTRADO", "3|NÃO ENCONTRADO"}));
        const TResultadoProcessamento outra = form->ProcessaRetorno();
        EXPECT_EQ(outra.Aplicados, 0);
        EXPECT_EQ(MensagemProcessamento(outra), QStringLiteral("Nenhum pagamento foi alterado. 2 registro(s) do arquivo sem pagamento "
                                                               "correspondente não foram aplicados."));
    }
}

// One row per reader whose layout schedules: a file that schedules the item, and the bank's
// later file that confirms it paid.
struct TAgendamento {
    const char* nome;
    TProcessador processador;
    qint64 item;
    QStringList (*agenda)(const QString& numero);
    QStringList (*paga)(const QString& numero);
};

const TAgendamento kAgendamentos[] = {
    {"generic CNAB 240 (Sicredi)", ProcessarRetornoCNAB240, 2071, [](const QString& n) { return cnab("748", {segmentoA("748", n, "BD")}); },
     [](const QString& n) { return cnab("748", {segmentoA("748", n, "00")}); }},
    {"Banco do Brasil", ProcessarRetornoBrasil, 2401, [](const QString& n) { return cnab("001", {segmentoA("001", n, "BD")}); },
     [](const QString& n) { return cnab("001", {segmentoA("001", n, "00")}); }},
    {"Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240, 2001, [](const QString& n) { return cnab("237", {segmentoA("237", n, "BD")}); },
     [](const QString& n) { return cnab("237", {segmentoA("237", n, "00")}); }},
    {"Itaú, beside a payment confirmed in the same file", ProcessarRetornoItau, 2031,
     [](const QString& n) { return cnab("341", {segmentoA("341", "2032", "00"), segmentoA("341", n, "BD")}); },
     [](const QString& n) { return cnab("341", {segmentoA("341", n, "00")}); }},
    {"Santander", ProcessarRetornoSantander, 2091, [](const QString& n) { return cnab("033", {segmentoA("033", n, "BD")}); },
     [](const QString& n) { return cnab("033", {segmentoA("033", n, "00")}); }},
    {"HSBC, a consistency file", ProcessarRetornoHSBC, 2441, [](const QString& n) { return cnab("399", {segmentoA("399", n, "BD")}, "1"); },
     [](const QString& n) { return cnab("399", {segmentoA("399", n, "00")}, "2"); }},
    {"Banco Real", ProcessarRetornoReal, 2421, [](const QString& n) { return cnab("356", {segmentoA("356", n, "BD")}); },
     [](const QString& n) { return cnab("356", {segmentoA("356", n, "00")}); }},
    {"Bradesco Pag-For, a scheduling confirmation", ProcessarRetornoBradesco, 1, [](const QString& n) { return pagfor({pagforDetalhe(n, "BD")}, "1"); },
     [](const QString& n) { return pagfor({pagforDetalhe(n, "BW")}, "2"); }},
};

TEST_F(RegrasRetornoTest, AScheduledItemStaysScheduledUntilThePaymentConfirmation)
{
    auto estado = [this](qint64 item) {
        return db.Linhas(QStringLiteral("SELECT RETORNO, SITUACAO_RETORNO, DATA_RETORNO"
                                        " FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1").arg(item),
                         QStringLiteral(":"))
            .value(0);
    };
    for (const TAgendamento& a : kAgendamentos) {
        SCOPED_TRACE(a.nome);
        const QString numero = texto(a.item);
        const QString agendamento = Grava(a.agenda(numero), true, QStringLiteral("AGENDAMENTO.RET"));
        form->b_processa->setEnabled(false);
        ASSERT_TRUE(Executa(a.processador, agendamento));
        EXPECT_TRUE(form->b_processa->isEnabled());
        EXPECT_TRUE(Linhas({"NUMERO_PAGAMENTO", "SITUACAO", "AGENDAMENTO"}).contains(numero + QStringLiteral("|OK|1")))
            << Linhas({"NUMERO_PAGAMENTO", "SITUACAO", "AGENDAMENTO"}).join(u'\n').toStdString();
        EXPECT_GE(form->ProcessaRetorno().Aplicados, 1);
        EXPECT_EQ(estado(a.item), QStringLiteral("A:AGENDADO:2026-12-18"));
        // The scheduling read again is found again, and is already recorded.
        ASSERT_TRUE(Executa(a.processador, agendamento));
        const TResultadoProcessamento outra = form->ProcessaRetorno();
        EXPECT_EQ(outra.Aplicados, 0);
        EXPECT_EQ(MensagemProcessamento(outra), QStringLiteral("Nenhum pagamento foi alterado: os resultados deste retorno já estão registrados."));
        // The bank's confirmation answers it.
        const QString confirmacao = Grava(a.paga(numero), true, QStringLiteral("CONFIRMACAO.RET"));
        ASSERT_TRUE(Executa(a.processador, confirmacao));
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO", "SITUACAO", "AGENDAMENTO"}), QStringList({numero + QStringLiteral("|OK|0")}));
        EXPECT_EQ(form->ProcessaRetorno().Aplicados, 1);
        EXPECT_EQ(estado(a.item), QStringLiteral("O:PAGO:2026-12-18"));
        // And once answered, the confirmation read again finds nothing to do.
        ASSERT_TRUE(Executa(a.processador, confirmacao));
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
        EXPECT_EQ(MensagemProcessamento(form->ProcessaRetorno()),
                  QStringLiteral("Nenhum pagamento foi alterado: os resultados deste retorno já estão registrados."));
    }
}

}  // namespace
