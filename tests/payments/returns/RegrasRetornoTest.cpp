// The rules every return reader keeps through the shared frame, a row per reader: files that
// hold nothing to read, records of another length, trailers that miscount, another bank's
// file, records that name no item of the bank; the scheduling that a later payment
// confirmation answers, in every layout that schedules; what a file is and whose (the writer's
// own remittance given as a return, another company's or account's return), and each item's
// payment (not sent, of another account, answered twice otherwise, answered otherwise before).
// Fixtures from the layout tables here, and from the project's remittances.
#include "RetornoTestSupport.h"

#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBrasil.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoHSBC.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoReal.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoSantander.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"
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
#include "support/RetratoBanco.h"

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

// --- What a file is and whose, and each item's payment ----------------------------------------
// A record that rejects the item, in each layout: CNAB 240 "AG" at 231-232 (neither "00" nor
// "BD"), Pag-For "AG" at 279-280 in a payment confirmation (neither "BW" nor "HF"), Unibanco a
// first code at 384-385, Safra code "12" at 109-110 with its further codes at 166-177 (none "00").
QString cnabRejeitado(const QString& banco, const QString& numero) { return segmentoA(banco, numero, "AG"); }
QString unibancoRejeitado(const QString& numero) { return Altera(unibancoDetalhe(numero), {{384, 385, "AG"}}); }
QString safraRejeitado(const QString& numero)
{
    return Altera(safraDetalhe(numero), {{109, 110, "12"}, {166, 168, "AB "}, {169, 177, "AB1CD2EF3"}});
}

// The project's remittance as the bank answers it, its kind and its codes changed and nothing
// else. CNAB 240: the header's 143 "2", the codes 231-240 of the segments a reader takes up (A,
// I, J but the J-52, O, N) "AG". Pag-For: the header's 68 "2" (a payment confirmation) and 106
// "1", the details' codes 279-288 "AG". Safra: the header's 2 "2", the details' code 109-110 "00".
QStringList respondeCnab240(QStringList linhas)
{
    for (QString& l : linhas) {
        if (l.mid(7, 1) == u"0")
            l = Altera(l, {{143, 143, "2"}});
        else if (l.mid(7, 1) == u"3" && QStringLiteral("AIJON").contains(l.at(13)) && !(l.at(13) == u'J' && l.mid(17, 2) == u"52"))
            l = Altera(l, {{231, 240, B(10, "AG")}});
    }
    return linhas;
}

// HSBC's header says at 181 what the return is: "2" a payment confirmation.
QStringList respondeHsbc(QStringList linhas)
{
    linhas = respondeCnab240(linhas);
    if (!linhas.isEmpty())
        linhas[0] = Altera(linhas[0], {{181, 181, "2"}});
    return linhas;
}

QStringList respondePagfor(QStringList linhas)
{
    for (QString& l : linhas) {
        if (l.at(0) == u'0')
            l = Altera(l, {{68, 68, "2"}, {106, 106, "1"}});
        else if (l.at(0) == u'1')
            l = Altera(l, {{279, 288, B(10, "AG")}});
    }
    return linhas;
}

QStringList respondeSafra(QStringList linhas)
{
    for (QString& l : linhas) {
        if (l.at(0) == u'0')
            l = Altera(l, {{2, 2, "2"}});
        else if (l.at(0) == u'1')
            l = Altera(l, {{109, 110, "00"}});
    }
    return linhas;
}

// A row per reader: the writer of its demo payment, what it says of that remittance given as a
// return, how the bank answers it; the fields of the record that names the company (another
// company's CNPJ or code) and the account (another account), as the refusals name them.
struct TConferencia {
    const TLeitor* leitor;
    TEscritor escritor;
    int pagamento;
    const char* banco;  // three digits, as the messages write it
    QString remessa;
    QStringList (*responde)(QStringList remessa);  // null: the remittance cannot be answered line by line
    int linhaIdentificacao;                        // the line of the file that names the company and account
    std::vector<TCampo> outraEmpresa;              // empty: the layout names no company
    QString empresaDoArquivo;
    QString empresaCadastrada;
    std::vector<TCampo> outraConta;
    QString contaDoArquivo;
    QString (*rejeitado)(const QString& numero);
};

const QString kCnab240Remessa = MensagemRemessa("CNAB 240", "1", "na posição 143");
const std::vector<TCampo> kCnpjOutro = {{19, 32, "11444777000161"}};
const std::vector<TCampo> kContaOutra = {{59, 70, "000000099999"}};

const TConferencia kConferencias[] = {
    {&kLeitores[0], GeraPagamentoEletronicoCNAB240, 271, "748", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("748", n); }},
    {&kLeitores[1], GeraPagamentoEletronicoBrasil, 241, "001", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("001", n); }},
    {&kLeitores[2], GeraPagamentoEletronicoBradescoCNAB240, 201, "237", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro,
     "CNPJ 11444777000161", "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("237", n); }},
    {&kLeitores[3], GeraPagamentoEletronicoItau, 203, "341", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("341", n); }},
    {&kLeitores[4], GeraPagamentoEletronicoSantander, 273, "033", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("033", n); }},
    {&kLeitores[5], GeraPagamentoEletronicoHSBC, 243, "399", kCnab240Remessa, respondeHsbc, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("399", n); }},
    {&kLeitores[6], GeraPagamentoEletronicoReal, 242, "356", kCnab240Remessa, respondeCnab240, 0, kCnpjOutro, "CNPJ 11444777000161",
     "CNPJ 11222333000181", kContaOutra, "conta 000000099999", [](const QString& n) { return cnabRejeitado("356", n); }},
    {&kLeitores[7], GeraPagamentoEletronicoBradesco, 1, "237", MensagemRemessa("Pag-For 500", "0", "na posição 106"), respondePagfor, 0,
     {{11, 25, "011444777000161"}}, "CNPJ 011444777000161", "CNPJ 11222333000181", {{2, 9, "00999999"}},
     "código da empresa no banco 00999999", [](const QString& n) { return pagforDetalhe(n, "AG"); }},
    // Its remittance has records of 320 positions and its return of 500: the answer is built from
    // the return's table alone. Its header names no company; its payment records the account.
    {&kLeitores[8], GeraPagamentoEletronicoUnibanco, 402, "409", MensagemRemessa("Unibanco", "1REMESSA", "nas posições 2 a 9"), nullptr, 1,
     {}, "", "", {{2, 5, "0999"}}, "agência 0999", unibancoRejeitado},
    {&kLeitores[9], GeraPagamentoEletronicoSafra, 401, "422", MensagemRemessa("Safra 400", "1", "na posição 2"), respondeSafra, 0,
     {{27, 34, "00099999"}}, "código da empresa no banco 00099999", "código da empresa no banco 00012345", {{38, 44, "0000999"}},
     "agência 0000999", safraRejeitado},
};

class ConferenciaRetornoTest : public RegrasRetornoTest {
protected:
    // The remittance the project's writer writes for the row's demo payment (Bradesco's bank set
    // up for CNAB 240 when the row is its CNAB 240 reader).
    QStringList RemessaDe(const TConferencia& c)
    {
        if (c.leitor->processador == ProcessarRetornoBradescoCNAB240)
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
        if (c.leitor->processador == ProcessarRetornoBradesco)
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
        return Remessa(c.pagamento, c.escritor);
    }
    int PagamentoDoItem(qint64 item) const
    {
        return db.Scalar(QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                             .arg(item))
            .toInt();
    }
    QString RazaoSocial() const { return db.Scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")); }
    // A refused file: its message, and nothing read, nothing to process, no row of any table changed.
    QString Recusado(const TLeitor& l, const QString& caminho)
    {
        const TRetratoBanco antes = RetratoBanco(db);
        form->b_processa->setEnabled(false);
        const QString mensagem = Recusa(l, caminho);
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
        EXPECT_FALSE(form->b_processa->isEnabled());
        EXPECT_EQ(form->ProcessaRetorno().Aplicados, 0);
        EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
        return mensagem;
    }
    // The review of a file whose rows are refused, and processing it changes no row of any table.
    QStringList Revisao(const TLeitor& l, const QString& caminho, int recusados)
    {
        const TRetratoBanco antes = RetratoBanco(db);
        EXPECT_EQ(Recusa(l, caminho), QString());
        const QStringList revisao = Linhas({"ID", "SITUACAO", "PROCESSAR", "MOTIVO"});
        const TResultadoProcessamento r = form->ProcessaRetorno();
        EXPECT_EQ(r.Aplicados, 0);
        EXPECT_EQ(r.Recusados, recusados);
        EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
        return revisao;
    }
};

TEST_F(ConferenciaRetornoTest, TheWritersRemittanceGivenAsAReturnIsRefusedSayingWhatItIs)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const QStringList remessa = RemessaDe(c);
        ASSERT_FALSE(remessa.isEmpty());
        EXPECT_EQ(Recusado(*c.leitor, Grava(remessa, true, QStringLiteral("REMESSA.REM"))), c.remessa);
    }
}

TEST_F(ConferenciaRetornoTest, AnotherCompanysOrAccountsReturnIsRefusedNamingBoth)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const TLeitor& l = *c.leitor;
        const QStringList arquivo = l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))});
        const QString fonte = c.linhaIdentificacao == 0 ? QStringLiteral("o header traz ") : QStringLiteral("os registros de pagamento trazem ");
        if (!c.outraEmpresa.empty()) {
            QStringList outra = arquivo;
            outra[c.linhaIdentificacao] = Altera(outra[c.linhaIdentificacao], c.outraEmpresa);
            const QString m = Recusado(l, Grava(outra, true, QStringLiteral("EMPRESA.RET")));
            EXPECT_TRUE(m.startsWith(QStringLiteral("O arquivo de retorno é de outra empresa: ") + fonte + c.empresaDoArquivo + u','))
                << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral(", e as contas do banco %1 são da empresa de ").arg(QLatin1String(c.banco)))) << m.toStdString();
            EXPECT_TRUE(m.contains(c.empresaCadastrada + QStringLiteral(" (") + RazaoSocial() + u')')) << m.toStdString();
            EXPECT_TRUE(m.endsWith(QStringLiteral("Nada do arquivo foi lido."))) << m.toStdString();
        }
        QStringList outra = arquivo;
        outra[c.linhaIdentificacao] = Altera(outra[c.linhaIdentificacao], c.outraConta);
        const QString m = Recusado(l, Grava(outra, true, QStringLiteral("CONTA.RET")));
        const QString conta = db.Scalar(QStringLiteral("SELECT C.NOME FROM KORVU_FIN.PAGAMENTO_ELETRONICO P JOIN KORVU_FIN.CONTA_CORRENTE C"
                                                       " ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
                                                       " WHERE P.SEQUENCIAL_PAGAMENTO = %1")
                                            .arg(PagamentoDoItem(l.item)));
        EXPECT_TRUE(m.startsWith(QStringLiteral("O arquivo de retorno é de outra conta: ") + fonte)) << m.toStdString();
        EXPECT_TRUE(m.contains(c.contaDoArquivo)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral(", e a empresa não tem essa conta no banco %1; a").arg(QLatin1String(c.banco)))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral(" (") + conta + u')')) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("Nada do arquivo foi lido."))) << m.toStdString();
    }
}

TEST_F(ConferenciaRetornoTest, ItemsOfAPaymentNotSentAreShownRefusedAndNeverApplied)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const TLeitor& l = *c.leitor;
        // The writer's file answered by the bank, or (Unibanco) a return from its table.
        const QStringList remessa = RemessaDe(c);
        const QStringList retorno = c.responde ? c.responde(remessa) : l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))});
        const int pagamento = c.responde ? c.pagamento : PagamentoDoItem(l.item);
        const QString caminho = Grava(retorno, true, QStringLiteral("RESPOSTA.RET"));
        // Answered as it should be, once its file was sent: no row refused.
        ASSERT_EQ(Recusa(l, caminho), QString());
        const QStringList enviado = Linhas({"SITUACAO", "AGENDAMENTO"});
        ASSERT_FALSE(enviado.isEmpty());
        EXPECT_FALSE(enviado.join(u'\n').contains(QStringLiteral("NÃO APLICÁVEL"))) << enviado.join(u'\n').toStdString();
        EXPECT_FALSE(enviado.join(u'\n').contains(QStringLiteral("NÃO ENCONTRADO"))) << enviado.join(u'\n').toStdString();
        // The payment back to being prepared: the bank cannot have answered it.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento));
        const QStringList revisao = Revisao(l, caminho, enviado.size());
        ASSERT_EQ(revisao.size(), enviado.size());
        // The payment item's life cycle refuses each: "O item N do pagamento P (título a pagar T) está
        // num pagamento ainda não enviado ao banco e não pode <what the record would do>: o banco não
        // pode ter respondido a um pagamento que não recebeu. Nada foi gravado."
        for (int k = 0; k < revisao.size(); ++k) {
            const QString& r = revisao[k];
            const QString situacao = enviado[k].section(u'|', 0, 0);
            const QString faria = situacao == u"REJEITADO"                 ? QStringLiteral("ser registrado como rejeitado")
                                  : situacao != u"OK"                      ? QStringLiteral("ter resposta do banco")
                                  : enviado[k].section(u'|', 1, 1) == u"1" ? QStringLiteral("ser registrado como agendado")
                                                                           : QStringLiteral("ser registrado como pago");
            const QString motivo = r.section(u'|', 3);
            EXPECT_EQ(r.section(u'|', 1, 2), QStringLiteral("NÃO APLICÁVEL|0")) << r.toStdString();
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("Operação não permitida! "))) << r.toStdString();
            EXPECT_TRUE(motivo.contains(QStringLiteral(" do pagamento %1 ").arg(pagamento))) << r.toStdString();
            EXPECT_TRUE(motivo.endsWith(QStringLiteral(" está num pagamento ainda não enviado ao banco e não pode %1: o banco não pode ter "
                                                       "respondido a um pagamento que não recebeu. Nada foi gravado.")
                                            .arg(faria)))
                << r.toStdString() << " / " << enviado[k].toStdString();
        }
        // Every item of the payment the writer wrote is among them, once.
        if (c.responde) {
            EXPECT_EQ(QString::number(revisao.size()),
                      db.Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1)"
                                               " + (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = %1)")
                                    .arg(pagamento)));
        }
    }
}

TEST_F(ConferenciaRetornoTest, AnItemOfAnotherAccountsPaymentIsShownRefused)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const TLeitor& l = *c.leitor;
        const int pagamento = PagamentoDoItem(l.item);
        // The item's payment moved to another company's account at the bank: a copy of its own
        // with another CNPJ and code at the bank (and, where the layout names no company, another
        // number).
        const QString conta = db.Scalar(
            QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento));
        const QString outra = QString::number(990001 + (&c - kConferencias));
        db.Exec(QStringLiteral("CREATE TEMP TABLE COPIA AS SELECT * FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = %1;"
                               "UPDATE COPIA SET SEQUENCIAL_CONTA_CORRENTE = %2, CNPJ = '11444777000161', IDENTIFICACAO_EMPRESA = '00099999',"
                               " NOME = 'Conta de outra empresa'%3;"
                               "INSERT INTO KORVU_FIN.CONTA_CORRENTE SELECT * FROM COPIA; DROP TABLE COPIA")
                    .arg(conta, outra, c.outraEmpresa.empty() ? QStringLiteral(", NUMERO_CONTA = '999999'") : QString()));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SEQUENCIAL_CONTA_CORRENTE = %1 WHERE SEQUENCIAL_PAGAMENTO = %2")
                    .arg(outra)
                    .arg(pagamento));
        const QString nome = db.Scalar(QStringLiteral("SELECT NOME FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(outra));
        // The file is the demo account's return.
        const QStringList revisao = Revisao(l, Grava(l.arquivo({l.pago(texto(l.item), QStringLiteral("FORNECEDOR"))})), 1);
        ASSERT_EQ(revisao.size(), 1);
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}).value(0).toLongLong(), l.item);
        const QString inicio = QStringLiteral("1|NÃO APLICÁVEL|0|O item é do pagamento %1 da conta %2, e o arquivo é o retorno de outra conta (")
                                   .arg(pagamento)
                                   .arg(nome);
        EXPECT_TRUE(revisao[0].startsWith(inicio)) << revisao[0].toStdString();
        EXPECT_TRUE(revisao[0].endsWith(QStringLiteral("): não é aplicado."))) << revisao[0].toStdString();
    }
}

TEST_F(ConferenciaRetornoTest, AnItemTheFileAnswersTwiceOtherwiseIsAppliedNeitherWay)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const TLeitor& l = *c.leitor;
        const QString numero = texto(l.item);
        // Twice alike: one row, applied.
        ASSERT_EQ(Recusa(l, Grava(l.arquivo({l.pago(numero, QStringLiteral("FORNECEDOR")), l.pago(numero, QStringLiteral("FORNECEDOR"))}))), QString());
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "MOTIVO"}), QStringList({QStringLiteral("1|OK|")}));
        // Paid, then rejected: one row, refused naming both lines.
        const QStringList linhas = l.arquivo({l.pago(numero, QStringLiteral("FORNECEDOR")), c.rejeitado(numero)});
        const int pago = linhas.indexOf(l.pago(numero, QStringLiteral("FORNECEDOR"))) + 1;
        const int rejeitado = linhas.indexOf(c.rejeitado(numero)) + 1;
        ASSERT_GT(pago, 1);
        ASSERT_GT(rejeitado, pago);
        const QStringList revisao = Revisao(l, Grava(linhas), 1);
        EXPECT_EQ(revisao, QStringList({QStringLiteral("1|NÃO APLICÁVEL|0|O arquivo responde a este item mais de uma vez, com resultados "
                                                       "diferentes (linha %1: pago; linha %2: rejeitado): nenhum é aplicado; confira com o banco.")
                                            .arg(pago)
                                            .arg(rejeitado)}));
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}).value(0).toLongLong(), l.item);
    }
}

TEST_F(ConferenciaRetornoTest, AnAnswerThatChangesAnEarlierReturnsIsShownRefused)
{
    for (const TConferencia& c : kConferencias) {
        SCOPED_TRACE(c.leitor->nome);
        Banco = 0;
        const TLeitor& l = *c.leitor;
        const QString numero = texto(l.item);
        ASSERT_EQ(Recusa(l, Grava(l.arquivo({l.pago(numero, QStringLiteral("FORNECEDOR"))}), true, QStringLiteral("PAGO.RET"))), QString());
        ASSERT_EQ(form->ProcessaRetorno().Aplicados, 1);
        const QStringList revisao = Revisao(l, Grava(l.arquivo({c.rejeitado(numero)}), true, QStringLiteral("REJEITADO.RET")), 1);
        const QString titulo = db.Scalar(QStringLiteral("SELECT T.NUMERO_TITULO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                        " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                                                        " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = %1")
                                             .arg(l.item));
        EXPECT_EQ(revisao, QStringList({QStringLiteral("1|NÃO APLICÁVEL|0|Operação não permitida! O item %1 do pagamento %2 (título a pagar "
                                                       "%3) foi pago pelo banco e não pode ser registrado como rejeitado: o banco já o "
                                                       "pagou. Nada foi gravado.")
                                            .arg(l.item)
                                            .arg(PagamentoDoItem(l.item))
                                            .arg(titulo.trimmed())}));
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}).value(0).toLongLong(), l.item);
    }
}

}  // namespace
