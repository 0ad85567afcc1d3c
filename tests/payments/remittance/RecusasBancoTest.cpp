// What a bank rejects, planted one fault at a time in the demo payment of every payment-file
// writer: each writer refuses the payment with the fault's message for the payable, the
// inconsistency report lists it, no file is written and nothing is registered. The table has a
// row per writer (every export of the family must have one) and the faults are the same for all.
#include "RemessaTestSupport.h"

#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBrasil.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoHSBC.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoReal.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoSantander.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "payments/remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "platform/data/TQuery.h"

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

using TGerador = void (*)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*);

struct TEscritorDemo {
    const char* nome;
    const char* exportacao;  // ex_gera_pagamento_eletronico_ + this
    TGerador gerador;
    int pagamento;
    int credito;  // item (payable and modality row) of a credit to an account
    int boleto;   // item of a boleto
    // The credit made a DOC as a clerk would set it on this bank's modality tab (columns of the
    // modality row, "COLUMN=value;..."): the form of payment or the clearing channel the layout
    // writes for a DOC.
    const char* doc;
};

const TEscritorDemo kEscritores[] = {
    {"PagFor", "bradesco", GeraPagamentoEletronicoBradesco, 1, 1, 4, "MODALIDADE_PAGAMENTO=03;CAMPO_LIVRE=C"},
    {"PagForV2", "bradesco_v2", GeraPagamentoEletronicoBradescoV2, 1, 1, 4, "MODALIDADE_PAGAMENTO=03;CAMPO_LIVRE=C"},
    {"Citibank", "citibank", GeraPagamentoEletronicoCitiBank, 2, 11, 13, "CODIGO_COMPENSACAO=700"},
    {"Safra", "safra", GeraPagamentoEletronicoSafra, 401, 4001, 4005, "MODALIDADE_PAGAMENTO=DOC"},
    {"Unibanco", "unibanco", GeraPagamentoEletronicoUnibanco, 402, 4011, 4019, "CODIGO_COMPENSACAO=5"},
    {"BradescoCnab240", "bradescocnab240", GeraPagamentoEletronicoBradescoCNAB240, 201, 2001, 2004,
     "MODALIDADE_PAGAMENTO=03;CODIGO_BANCO_FORNECEDOR=341"},
    {"Itau", "itau", GeraPagamentoEletronicoItau, 203, 2031, 2036, "MODALIDADE_PAGAMENTO=03"},
    {"BancoDoBrasil", "brasil", GeraPagamentoEletronicoBrasil, 241, 2401, 2404,
     "MODALIDADE_PAGAMENTO=03;CODIGO_BANCO_FORNECEDOR=237;CODIGO_COMPENSACAO=700"},
    {"BancoReal", "real", GeraPagamentoEletronicoReal, 242, 2421, 2423, "CODIGO_COMPENSACAO=700"},
    {"Hsbc", "hsbc", GeraPagamentoEletronicoHSBC, 243, 2441, 2446, "CODIGO_COMPENSACAO=700"},
    {"Generico", "cnab240", GeraPagamentoEletronicoCNAB240, 271, 2071, 2074, "CODIGO_COMPENSACAO=700"},
    {"Santander", "santander", GeraPagamentoEletronicoSantander, 273, 2091, 2093, "CODIGO_COMPENSACAO=700"},
};

// The check digits of a boleto, worked out here as the boleto's rules state them.
int DigitoGeral(const QString& barras)  // modulo 11 over the 43 other digits, weights 2 to 9 from the right
{
    const QString semDigito = barras.left(4) + barras.mid(5);
    int soma = 0, peso = 2;
    for (qsizetype i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 0 || d == 10 || d == 11 ? 1 : d;
}

int Modulo10(const QString& campo)  // weights 2 and 1 from the right, the digits of each product summed
{
    int soma = 0, peso = 2;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        const int p = campo[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

QString ComDigito(const QString& barras, int digito) { return barras.left(4) + QString::number(digito) + barras.mid(5); }

// The 47-digit line of a barcode: three fields of the free field with their digits, the general
// digit (position 33), the factor and the value.
QString LinhaDe(const QString& barras, int digitoGeral)
{
    const QString c1 = barras.left(4) + barras.mid(19, 5);
    const QString c2 = barras.mid(24, 10);
    const QString c3 = barras.mid(34, 10);
    return c1 + QString::number(Modulo10(c1)) + c2 + QString::number(Modulo10(c2)) + c3 + QString::number(Modulo10(c3))
         + QString::number(digitoGeral) + barras.mid(5, 14);
}

QString BarrasDaLinha(const QString& linha)
{
    return linha.left(4) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
}

QString SoDigitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// A fault planted: the payable it is on and the message its refusal carries (a part of it when
// the row's forms make the exact words vary).
struct TFalhaPlantada {
    int item;
    QString mensagem;
    bool parte = false;
};

class RecusasBanco;

struct TFalha {
    const char* nome;
    TFalhaPlantada (*planta)(RecusasBanco& t, const TEscritorDemo& e);
};

class RecusasBanco : public RemessaTest, public ::testing::WithParamInterface<std::tuple<TEscritorDemo, TFalha>> {
public:
    void Exec(const QString& sql) const { db.Exec(sql); }
    QString Modalidade(int item, const char* coluna) const
    {
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                             .arg(QLatin1String(coluna))
                             .arg(item));
    }
    void DefineModalidade(int item, const char* coluna, const QString& valor) const
    {
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET %1 = '%2' WHERE ID_TITULO_PAGAR_MODALIDADE = %3")
                    .arg(QLatin1String(coluna), valor)
                    .arg(item));
    }
    QString Titulo(int item) const
    {
        return db.Scalar(QStringLiteral("SELECT NUMERO_TITULO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(item));
    }
    QDate DataPagamento(int pagamento) const
    {
        return QDate::fromString(db.Scalar(QStringLiteral("SELECT DATA_PAGAMENTO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                                               .arg(pagamento))
                                     .left(10),
                                 Qt::ISODate);
    }
    QString Fornecedor(int item) const
    {
        return db.Scalar(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(item));
    }

    // The boleto's barcode as its row holds it: whole, as a typeable line or in parts; a row
    // without any gets parts (the bank's code, a due-date factor, the amount, its free field),
    // which the writer then writes as they stand.
    QString BarrasDoBoleto(int item)
    {
        const QString inteiro = SoDigitos(Modalidade(item, "CODIGO_BARRA_BOLETO"));
        if (inteiro.size() == 44)
            return inteiro;
        const QString linha = SoDigitos(Modalidade(item, "LINHA_DIGITAVEL_BOLETO"));
        if (linha.size() == 47)
            return BarrasDaLinha(linha);
        if (Modalidade(item, "DIGITO_CODIGO_BARRA").isEmpty() || Modalidade(item, "FATOR_VENCIMENTO").isEmpty()) {
            DefineModalidade(item, "FATOR_VENCIMENTO", QStringLiteral("1664"));
            DefineModalidade(item, "DIGITO_CODIGO_BARRA", QStringLiteral("0"));
        }
        if (Modalidade(item, "printf('%.2f', NVL(VALOR_DOCUMENTO, 0))") == u"0.00")
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_DOCUMENTO = VALOR WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                        .arg(item));
        QString barras = Modalidade(item, "CODIGO_BANCO_FORNECEDOR").rightJustified(3, u'0') + u'9' + u'0'
                       + Modalidade(item, "FATOR_VENCIMENTO")
                       + SoDigitos(Modalidade(item, "printf('%.2f', VALOR_DOCUMENTO)")).rightJustified(10, u'0')
                       + Modalidade(item, "CAMPO_LIVRE");
        EXPECT_EQ(barras.size(), 44) << barras.toStdString();
        const int digito = DigitoGeral(barras);
        DefineModalidade(item, "DIGITO_CODIGO_BARRA", QString::number(digito));
        return ComDigito(barras, digito);
    }

    // The boleto's barcode with another general digit, in every form the row keeps it.
    void DigitoGeralErrado(int item, const QString& barras)
    {
        const int certo = DigitoGeral(barras);
        const int errado = certo == 9 ? 2 : certo + 1;
        const QString trocado = ComDigito(barras, errado);
        if (!Modalidade(item, "DIGITO_CODIGO_BARRA").isEmpty()) {
            DefineModalidade(item, "DIGITO_CODIGO_BARRA", QString::number(errado));
            DefineModalidade(item, "FATOR_VENCIMENTO", barras.mid(5, 4));
            DefineModalidade(item, "CAMPO_LIVRE", barras.mid(19));
        }
        if (!Modalidade(item, "CODIGO_BARRA_BOLETO").isEmpty())
            DefineModalidade(item, "CODIGO_BARRA_BOLETO", trocado);
        if (!Modalidade(item, "LINHA_DIGITAVEL_BOLETO").isEmpty())
            DefineModalidade(item, "LINHA_DIGITAVEL_BOLETO", LinhaDe(trocado, errado));
    }

    // The rows of the inconsistency report, "title|message".
    QStringList relatorio;
};

const TFalha kFalhas[] = {
    {"BoletoComDigitoGeralErrado",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         t.DigitoGeralErrado(e.boleto, t.BarrasDoBoleto(e.boleto));
         return TFalhaPlantada{e.boleto, QStringLiteral(" do título %1 não confere com ").arg(t.Titulo(e.boleto)), true};
     }},
    {"LinhaDigitavelComDigitoGeralErrado",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         const QString barras = t.BarrasDoBoleto(e.boleto);
         const int certo = DigitoGeral(barras);
         const QString linha = LinhaDe(barras, certo == 9 ? 2 : certo + 1);  // the three field digits right
         t.DefineModalidade(e.boleto, "LINHA_DIGITAVEL_BOLETO", linha);
         return TFalhaPlantada{e.boleto, QStringLiteral("A linha digitável %1 do título %2 não confere com os seus dígitos verificadores!")
                                             .arg(linha, t.Titulo(e.boleto))};
     }},
    {"CreditoSemConta",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         t.DefineModalidade(e.credito, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("0000000"));
         return TFalhaPlantada{e.credito, QStringLiteral("O favorecido do título %1 está sem conta: o crédito em conta não pode ser"
                                                         " enviado ao banco!").arg(t.Titulo(e.credito))};
     }},
    {"FavorecidoSemNome",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         t.DefineModalidade(e.credito, "RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("   "));
         t.Exec(QStringLiteral("UPDATE KORVU_MAT.FORNECEDOR SET RAZAO_SOCIAL = '   ' WHERE CODIGO_FORNECEDOR = %1").arg(t.Fornecedor(e.credito)));
         return TFalhaPlantada{e.credito, QStringLiteral("Nome do favorecido não preenchido!")};
     }},
    {"CnpjDeQuinzeDigitos",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         // Both numbers of the payee, so that the writer has no other to fall back on.
         const QString cnpj = QStringLiteral("112.223.330/0018-19");
         t.DefineModalidade(e.credito, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("J"));
         if (!t.Modalidade(e.credito, "CNPJ_CPF_FAVORECIDO").isEmpty())
             t.DefineModalidade(e.credito, "CNPJ_CPF_FAVORECIDO", cnpj);
         t.Exec(QStringLiteral("UPDATE KORVU_MAT.FORNECEDOR SET CGC = '%1', TIPO_PESSOA = 'J' WHERE CODIGO_FORNECEDOR = %2")
                       .arg(cnpj, t.Fornecedor(e.credito)));
         return TFalhaPlantada{e.credito, QStringLiteral("CNPJ %1 não tem 14 dígitos!").arg(cnpj)};
     }},
    // No bank takes a DOC since 2024: every writer refuses it with the one message, never sends it
    // as a TED the clerk did not choose.
    {"Doc",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         for (const QString& par : QString::fromLatin1(e.doc).split(u';'))
             t.DefineModalidade(e.credito, par.section(u'=', 0, 0).toLatin1().constData(), par.section(u'=', 1));
         return TFalhaPlantada{e.credito, QStringLiteral("O título %1 está para ser pago por DOC, que os bancos não aceitam mais desde"
                                                         " 2024: escolha TED ou PIX na modalidade de pagamento do título.")
                                              .arg(t.Titulo(e.credito))};
     }},
    // The credit's row typed before its due date: its title made of the row's value with a 10,00
    // fine, due five days before the payment, nothing else to add or take off. On the payment date
    // it owes the row's value + 10,00; every writer refuses it naming both amounts.
    {"DigitadaAntesDoVencimento",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         const QDate dia = t.DataPagamento(e.pagamento);
         t.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET VALOR = (SELECT VALOR FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE"
                               " WHERE ID_TITULO_PAGAR_MODALIDADE = %1), ABATIMENTO = 0, DESCONTO = 0, DESCONTO_DIARIO = 0, VALOR_JUROS = 0,"
                               " TAXA_BOLETO = 0, MORA_DIARIA = 0, MULTA = 10, CODIGO_INDICE = 1, DATA_VENCIMENTO = '%2',"
                               " DATA_VENCIMENTO_ORIGINAL = '%2' WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                    .arg(e.credito)
                    .arg(dia.addDays(-5).toString(Qt::ISODate)));
         const Currency valor = Currency::Parse(t.Modalidade(e.credito, "printf('%.2f', VALOR)"));
         return TFalhaPlantada{e.credito, QStringLiteral("O título %1 está para ser pago por %2, mas deve %3 em %4 (multa, juros, descontos e"
                                                         " abatimento até a data do pagamento): atualize o valor da modalidade de pagamento"
                                                         " do título.")
                                              .arg(t.Titulo(e.credito), valor.ToBR(), (valor + Currency::Parse(QStringLiteral("10.00"))).ToBR(),
                                                   dia.toString(QStringLiteral("dd/MM/yyyy")))};
     }},
    {"ValorZerado",
     [](RecusasBanco& t, const TEscritorDemo& e) {
         t.DefineModalidade(e.credito, "VALOR", QStringLiteral("0"));
         return TFalhaPlantada{e.credito, QStringLiteral("Valor a pagar zerado: o título %1 não pode ser enviado ao banco!").arg(t.Titulo(e.credito))};
     }},
};

TEST_P(RecusasBanco, RefusesNamingThePayableWritesNothingRegistersNothing)
{
    const auto& [escritor, falha] = GetParam();
    // Sound before the fault: the demo payment goes; then it is as it was again.
    Abre(escritor.pagamento);
    ASSERT_TRUE(Executa(escritor.gerador)) << dialogs.Texts().join('|').toStdString();
    ASSERT_EQ(ArquivosSaida().size(), 1);
    QFile::remove(Caminho(ArquivosSaida().first()));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = %1;"
                           "UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = 0")
                .arg(escritor.pagamento));
    dialogs.Clear();
    const TFalhaPlantada plantada = falha.planta(*this, escritor);
    aoVisualizar = [this](TQuickRep& report) {
        auto* log = dynamic_cast<TF_Relatorio_Log_Remessa_Pagfor*>(&report);
        ASSERT_NE(log, nullptr);
        TQuery& q = *log->Q_Relatorio;
        for (q.First(); !q.Eof(); q.Next())
            relatorio << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() + u'|' + q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
    };
    Abre(escritor.pagamento);
    EXPECT_FALSE(Executa(escritor.gerador));

    const QString titulo = Titulo(plantada.item);
    auto refusa = [&](const QString& linha, const QString& chave) {
        const QString mensagem = linha.section(u'|', 1);
        return linha.section(u'|', 0, 0) == chave && (plantada.parte ? mensagem.contains(plantada.mensagem) : mensagem == plantada.mensagem);
    };
    const QStringList log = Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& l) { return refusa(l, QString::number(plantada.item)); }))
        << plantada.mensagem.toStdString() << "\n" << log.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) { return refusa(l, titulo); }))
        << relatorio.join('\n').toStdString();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(ArquivosSaida(), QStringList());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || NVL(NOME_ARQUIVO, '-') FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                       " WHERE SEQUENCIAL_PAGAMENTO = %1").arg(escritor.pagamento)),
              "A-");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NVL(SUM(NVL(SEQUENCIAL_PAGA_ELETRONICO, 0)), 0) FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO")), "0");
}

INSTANTIATE_TEST_SUITE_P(TodosOsEscritores, RecusasBanco, ::testing::Combine(::testing::ValuesIn(kEscritores), ::testing::ValuesIn(kFalhas)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome) + "_" + std::get<1>(info.param).nome;
                         });

// A DARF Simples carries the tax as a percentage of the accumulated gross revenue: with no revenue
// the percentage cannot be worked out, and every writer refuses the payable (never sends 0 %).
// A row per writer: the code of its DARF Simples, or none where its layout has no such record.
struct TDarfSimplesDemo {
    const char* exportacao;
    const char* codigo;  // nullptr: the layout has no DARF Simples
};

const TDarfSimplesDemo kDarfSimples[] = {
    {"bradesco", nullptr},      {"bradesco_v2", nullptr}, {"citibank", nullptr}, {"safra", nullptr},
    {"unibanco", "05"},         {"bradescocnab240", "18"}, {"itau", "18"},      {"brasil", "18"},
    {"real", "18"},             {"hsbc", nullptr},        {"cnab240", "18"},    {"santander", "18"},
};

const TEscritorDemo& EscritorDe(const char* exportacao)
{
    for (const TEscritorDemo& e : kEscritores)
        if (qstrcmp(e.exportacao, exportacao) == 0)
            return e;
    throw std::runtime_error(exportacao);
}

class DarfSimplesSemReceita : public RemessaTest, public ::testing::WithParamInterface<TDarfSimplesDemo> {};

TEST_P(DarfSimplesSemReceita, EveryWriterRefusesThePayable)
{
    const TDarfSimplesDemo& darf = GetParam();
    const TEscritorDemo& escritor = EscritorDe(darf.exportacao);
    const QString item = db.Scalar(QStringLiteral("SELECT MIN(I.SEQUENCIAL_TITULO_PAGAR) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                  " JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
                                                  " WHERE I.SEQUENCIAL_PAGAMENTO = %1 AND M.MODALIDADE_PAGAMENTO = '%2'")
                                       .arg(escritor.pagamento)
                                       .arg(QLatin1String(darf.codigo)));
    ASSERT_FALSE(item.isEmpty()) << "o pagamento de demonstração não tem DARF Simples";
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0"
                           " WHERE SEQUENCIAL_TITULO_PAGAR = %1 AND MODALIDADE_PAGAMENTO = '%2'")
                .arg(item, QLatin1String(darf.codigo)));
    const QString titulo = db.Scalar(QStringLiteral("SELECT NUMERO_TITULO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(item));
    Abre(escritor.pagamento);
    EXPECT_FALSE(Executa(escritor.gerador));
    const QString esperado = item + QStringLiteral("|Informe a receita bruta acumulada do DARF Simples do título %1 na modalidade de"
                                                   " pagamento: sem ela o percentual sobre a receita não pode ser calculado!")
                                        .arg(titulo);
    EXPECT_TRUE(Log().contains(esperado)) << Log().join('\n').toStdString();
    EXPECT_EQ(ArquivosSaida(), QStringList());
}

std::vector<TDarfSimplesDemo> ComDarfSimples()
{
    std::vector<TDarfSimplesDemo> r;
    for (const TDarfSimplesDemo& d : kDarfSimples)
        if (d.codigo)
            r.push_back(d);
    return r;
}

INSTANTIATE_TEST_SUITE_P(TodosOsEscritores, DarfSimplesSemReceita, ::testing::ValuesIn(ComDarfSimples()),
                         [](const auto& info) { return std::string(info.param.exportacao); });

TEST(RecusasBancoTabela, EveryPaymentFileExportHasItsRow)
{
    QFile exports(QStringLiteral(KORVU_EXPORTS_FILE));
    ASSERT_TRUE(exports.open(QIODevice::ReadOnly));
    static const QRegularExpression nome(QStringLiteral("(?:KORVU_EXPORT void |KORVU_EXPORTA_ESCRITOR\\()ex_gera_pagamento_eletronico_([a-z0-9_]+)[()]"));
    QSet<QString> exportadas, naTabela;
    for (auto m = nome.globalMatch(QString::fromUtf8(exports.readAll())); m.hasNext();)
        exportadas << m.next().captured(1);
    for (const TEscritorDemo& e : kEscritores)
        naTabela << QString::fromLatin1(e.exportacao);
    EXPECT_EQ(exportadas.size(), 12);
    EXPECT_EQ(naTabela, exportadas);
    QSet<QString> naTabelaDarf;
    for (const TDarfSimplesDemo& d : kDarfSimples)
        naTabelaDarf << QString::fromLatin1(d.exportacao);
    EXPECT_EQ(naTabelaDarf, exportadas);
}

}  // namespace
