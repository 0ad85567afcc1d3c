// What the payment file makes of a modality row before it is saved: a row per writer (its export)
// with the family its writer gives a form of payment and what it refuses, in the writer's words.
#include "payables/modalities/RemessaModalidade.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payables/banks/RegrasBanco.h"
#include "payables/modalities/ListasModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payments/remittance/ColunasArquivoPagamento.h"
#include "payments/remittance/EscritoresRemessa.h"
#include "payments/remittance/LeiautesRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The title shared by the refusal and DOC tests. Its number is what the refusal messages quote
// ("do título NF 12001/2"), so changing it here breaks their expected texts. Its VALOR of 1000
// differs from the 950 of the modality rows, and it holds no payee and no account, so whatever a
// row lacks there can come only from the supplier.
TRegistroModalidade tituloDemo()
{
    return {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002}, {QStringLiteral("NUMERO_TITULO"), QStringLiteral("NF 12001/2")},
            {QStringLiteral("VALOR"), QVariant::fromValue(Currency(1000))}};
}

// Cabral & Filhos Materiais Ltda, with its account at Bradesco.
TRegistroModalidade fornecedorDemo()
{
    // A complete account (bank 237, agency 2345-6, account 0071430-1), because the credit rows of
    // the refusal test carry none: with this supplier they pass, and with an empty record the same
    // row is refused for lack of bank, agency and account. The agency 2345 and the company name
    // are expected literally further down, in the payee-bank test.
    return {{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cabral & Filhos Materiais Ltda")}, {QStringLiteral("TIPO_PESSOA"), QStringLiteral("J")},
            {QStringLiteral("CGC"), QStringLiteral("07.143.015/0001-58")},                      {QStringLiteral("CODIGO_BANCO"), 237},
            {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("2345")},                         {QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("6")},
            {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("0071430")},           {QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("1")}};
}

// Asks the rule of each export for the family of one code, from a row that holds nothing but
// MODALIDADE_PAGAMENTO, so the family must come out of the code and the writer alone.
TEST(RemessaModalidade, FamiliaDeCadaEscritor)
{
    // A code means something only together with its writer: a boleto is 31 for Bradesco and Banco
    // do Brasil, 30 for Real and COB for Safra. The family is also wider than the clearing used:
    // 03 at Santander counts as Ted here, although the last test shows the same code going out as
    // a DOC when the row names chamber 700.
    const struct {
        const char* exportacao;
        int banco;
        const char* modalidade;
        TFamiliaModalidade familia;
    } casos[] = {
        {"ex_gera_pagamento_eletronico_bradesco", 237, "01", TFamiliaModalidade::Credito},
        {"ex_gera_pagamento_eletronico_bradesco", 237, "31", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_bradesco_v2", 237, "07", TFamiliaModalidade::Ted},
        {"ex_gera_pagamento_eletronico_brasil", 1, "31", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_brasil", 1, "16", TFamiliaModalidade::Tributo},
        {"ex_gera_pagamento_eletronico_itau", 341, "45", TFamiliaModalidade::Pix},
        {"ex_gera_pagamento_eletronico_itau", 341, "11", TFamiliaModalidade::Conta},
        {"ex_gera_pagamento_eletronico_bradescocnab240", 237, "47", TFamiliaModalidade::Pix},
        {"ex_gera_pagamento_eletronico_santander", 33, "03", TFamiliaModalidade::Ted},
        {"ex_gera_pagamento_eletronico_real", 356, "30", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_hsbc", 399, "01", TFamiliaModalidade::Credito},
        {"ex_gera_pagamento_eletronico_cnab240", 756, "41", TFamiliaModalidade::Ted},
        {"ex_gera_pagamento_eletronico_unibanco", 409, "02", TFamiliaModalidade::Ted},
        {"ex_gera_pagamento_eletronico_safra", 422, "COB", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_citibank", 745, "073", TFamiliaModalidade::Ordem},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.exportacao);
        const TRegraRemessaModalidade r = RegraRemessaDaExportacao(QString::fromLatin1(k.exportacao), k.banco);
        // Stops the test at the first export without a rule, so that Familia is not asked of a
        // rule that is not known.
        ASSERT_TRUE(r.Conhecida);
        TLinhaValores l{{QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(k.modalidade)}};
        // The enum is compared as int so that a failure prints the two numbers, followed by the
        // code of the row.
        EXPECT_EQ(int(r.Familia(l)), int(k.familia)) << k.modalidade;
    }
    // The bank number alone makes no rule. Bank 341 has a writer of its own, but the name of a
    // return-file routine, or no name, must still give Conhecida false.
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_processar_retorno_itau"), 341).Conhecida);
    EXPECT_FALSE(RegraRemessaDaExportacao(QString(), 341).Conhecida);
    // The writers' options come with them.
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_unibanco"), 409).Opcoes.BoletoComInscricao);
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_real"), 356).Opcoes.BoletoComInscricao);
    EXPECT_TRUE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_brasil"), 1).Opcoes.RefazCodigoBarrasSemValor);
    // Without UsaFavorecido the payee columns do not count for this writer. The refusal test
    // relies on it: a row with no payee name passes there under bradesco_v2, as the supplier is
    // the one paid.
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_bradesco_v2"), 237).Opcoes.UsaFavorecido);
}

// Each row starts as a credit that the writer accepts and is then spoiled in one respect, so the
// expected refusal can be traced to a single cause. The same spoiled row may appear under more
// than one export, which shows whose rule does the refusing.
TEST(RemessaModalidade, OQueOBancoRecusariaDaLinha)
{
    // A credit of 950,00 with a full payee and no account columns at all. The account is left to
    // the supplier, which is why the case with an empty supplier needs no row of its own.
    const auto credito = [](int banco, const char* modalidade) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco},
                                   {QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(modalidade)},
                                   {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))},
                                   {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CABRAL E FILHOS MATERIAIS LTDA")},
                                   {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")},
                                   {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("07.143.015/0001-58")}};
    };
    TRegistroModalidade contaZerada = credito(237, "01");
    // Zeros are a value, not a blank: "0000" keeps the supplier's agency 2345 from standing in,
    // and the check then treats it as no agency. The expected message therefore names only the
    // agency, while the bank and account still come from the supplier.
    contaZerada.Define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("0000"));
    TRegistroModalidade semNome = credito(237, "01");
    // A null payee name. The title has none either, and bank 237 does not take the supplier's, so
    // the name stays empty in the row; both Bradesco exports are still expected to send it.
    semNome.Define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QVariant());
    TRegistroModalidade cnpjCurto = credito(237, "01");
    // Cut after the branch number, this leaves 12 digits (07143015 and 0001) where a CNPJ has 14.
    // The message quotes the text as typed, punctuation included.
    cnpjCurto.Define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("07.143.015/0001"));
    TRegistroModalidade zerado = credito(237, "01");
    // A zero amount on the modality is refused even though the title carries 1000: the title's
    // amount does not stand in for it. The last case sends this same row to an unknown export and
    // expects no refusal.
    zerado.Define(QStringLiteral("VALOR"), QVariant::fromValue(Currency()));
    // A boleto of bank 341 kept in parts, with a wrong general digit.
    TRegistroModalidade boleto = credito(1, "31");
    // The parts join into the 44 digits quoted by the expected message: bank 341, currency 9,
    // general digit 0, due factor 1000, amount 0000095000 and the 25 digits of the free field.
    // Changing one of these parts changes that text.
    boleto.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341);
    // The general digit is a modulo 11 over the other 43 digits, with weights 2 to 9 from the
    // right. Here the sum is 284, the remainder 9 and the digit 11 - 9 = 2, so 0 cannot match; the
    // boleto standard turns a result of 0, 10 or 11 into 1, so 0 is not a valid general digit for
    // any boleto.
    boleto.Define(QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("0"));
    boleto.Define(QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("1000"));
    boleto.Define(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency(950)));
    boleto.Define(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1090000000000000000000001"));
    TRegistroModalidade linhaErrada = credito(341, "31");
    // A line of 47 digits whose first field is right: 341910900 gives the modulo 10 digit 8. The
    // second field fails: for 0000000123 the sum is 3x2 + 2x1 + 1x2 = 10, which asks for the digit
    // 0, and the line has 4.
    linhaErrada.Define(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("34191090080000000123456789012345678900000095000"));
    // By key on Itaú: the supplier stands in for the payee's name and number.
    TRegistroModalidade pix{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341}, {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("45")},
                            {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))}, {QStringLiteral("TIPO_CHAVE"), QStringLiteral("03")},
                            {QStringLiteral("CHAVE_PIX"), QStringLiteral("07143015000158")}};
    // A tax has no payee to check, so this row names none and runs with an empty supplier; the
    // same lack of an account refuses a credit.
    TRegistroModalidade darf{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1}, {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16")},
                             {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))}};
    const struct {
        const char* nome;
        TRegistroModalidade linha;
        TRegistroModalidade fornecedor;
        const char* exportacao;
        const char* recusa;  // "" when the writer sends it
    } casos[] = {
        {"crédito na conta do cadastro", credito(237, "01"), fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", ""},
        {"crédito com agência zerada", contaZerada, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco",
         "O favorecido do título NF 12001/2 está sem agência"},
        {"crédito sem conta em lugar algum", credito(237, "01"), TRegistroModalidade{}, "ex_gera_pagamento_eletronico_bradesco",
         "O favorecido do título NF 12001/2 está sem banco, agência e conta"},
        {"favorecido sem nome no Pag-For", semNome, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", ""},
        {"favorecido sem nome no Pag-For 2 paga o fornecedor", semNome, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco_v2", ""},
        {"CNPJ curto", cnpjCurto, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", "CNPJ 07.143.015/0001 não tem 14 dígitos!"},
        {"valor zerado", zerado, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", "Valor a pagar zerado"},
        {"boleto de partes que não conferem", boleto, fornecedorDemo(), "ex_gera_pagamento_eletronico_brasil",
         "O código de barras 34190100000000950001090000000000000000000001 do título NF 12001/2 não confere"},
        {"linha digitável que não confere", linhaErrada, fornecedorDemo(), "ex_gera_pagamento_eletronico_itau",
         "A linha digitável 34191090080000000123456789012345678900000095000 do título NF 12001/2 não confere"},
        {"PIX por chave no Itaú", pix, fornecedorDemo(), "ex_gera_pagamento_eletronico_itau", ""},
        {"DARF sem favorecido", darf, TRegistroModalidade{}, "ex_gera_pagamento_eletronico_brasil", ""},
        {"exportação desconhecida não recusa", zerado, fornecedorDemo(), "ex_gera_pagamento_eletronico_outro", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The three records go in as the form holds them, before anything is saved, and the export
        // name picks the rule. An export without a rule gives an empty list, which is not the same
        // as a row that was checked and accepted.
        const QStringList r = InconsistenciasRemessaModalidade(k.linha, tituloDemo(), k.fornecedor, QString::fromLatin1(k.exportacao));
        // Only the first message is compared, and only its beginning, so the order in which the
        // checks run matters here while the rest of the sentence and later messages are free to
        // change. A case with no expected text demands an empty list.
        if (*k.recusa) {
            // Must be an ASSERT: first() on an empty list is not allowed, so the test has to stop
            // before the next line.
            ASSERT_FALSE(r.isEmpty());
            EXPECT_TRUE(r.first().startsWith(QString::fromUtf8(k.recusa))) << r.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(r.isEmpty()) << r.join(u'|').toStdString();
        }
    }
}

// The same payables through the payment-sending form's query and through the modality form's row:
// every column the form's row has holds what the query gives. Some demo rows are changed first to
// the cases where a source is empty: a blank text counts as no value for the query (as Oracle's
// NVL has it), so the title's or the supplier's value stands in.
TEST(RemessaModalidade, AsMesmasLinhasPelaConsultaEPeloFormulario)
{
    TestDatabase db;
    // Bank 341 takes the supplier for the payee; 237 does not.
    const QString primeiros = QStringLiteral("SELECT MIN(M.ID_TITULO_PAGAR_MODALIDADE) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                             " JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
                                             " GROUP BY M.CODIGO_BANCO_MODALIDADE");
    // Touches one row per paying bank, the one with the lowest id among the modalities that are in
    // a payment. It mixes '' and NULL on purpose of coverage: both must count as no value, in the
    // query and in the form's row alike.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = '', CNPJ_CPF_FAVORECIDO = NULL,"
                           " CODIGO_AGENCIA_FORNECEDOR = '', CAMPO_LIVRE = '' WHERE ID_TITULO_PAGAR_MODALIDADE IN (%1)")
                .arg(primeiros));
    // Clears the payee name of the same rows' titles too. With the modality and the title both
    // empty, the chain reaches its last source, the supplier, for the banks that allow it; the
    // count of such rows at the end of the test depends on this update.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET RAZAO_SOCIAL_FAVORECIDO = NULL WHERE SEQUENCIAL_TITULO_PAGAR IN"
                           " (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE IN (%1))")
                .arg(primeiros));
    // The same subquery with MAX for MIN takes the highest id of each bank, so the two kinds of
    // change fall on different rows wherever a bank has more than one modality in payments. The
    // text is copied first because replace() edits the string it is called on.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = NULL, VALOR = NULL, VALOR_DOCUMENTO = NULL"
                           " WHERE ID_TITULO_PAGAR_MODALIDADE IN (%1)")
                .arg(QString(primeiros).replace(QStringLiteral("MIN("), QStringLiteral("MAX("))));
    // The comparison walks the module's own list of columns, so a column added there is compared
    // without a change here. The check below it keeps the test from passing on a list that lost
    // the payee name.
    const QStringList colunas = ColunasLinhaArquivoPagavel();
    ASSERT_TRUE(colunas.contains(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")));
    // Compared as numbers: the amounts and the FGTS flag (a number column the form's row holds as
    // read, 1.00 for 1).
    const QStringList numeros{QStringLiteral("PAGAMENTO_FGTS"), QStringLiteral("VALOR_BRUTO"), QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("ABATIMENTO"),
                               QStringLiteral("DESCONTO"), QStringLiteral("DESCONTO_DIARIO"), QStringLiteral("DESPESAS"), QStringLiteral("MULTA"),
                               QStringLiteral("MORA_DIARIA"), QStringLiteral("TAXA_BOLETO"), QStringLiteral("VALOR_HONORARIO"),
                               QStringLiteral("VALOR_OUTRAS_ENTIDADES"), QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")};
    // Reads one record by its key. A key that finds no row gives an empty record, so a title
    // without a supplier still goes through the comparison, with nothing to stand in from that
    // side.
    const auto registro = [](const QString& sql, const QVariant& chave) {
        TQuery q;
        q.SetSQLText(sql);
        q.ParamByName(QStringLiteral("CHAVE")).Value = chave;
        q.Open();
        return q.IsEmpty() ? TRegistroModalidade{} : LeRegistroModalidade(q);
    };
    // Both counters exist for the two checks at the end: without them a database with no matching
    // rows would leave the loops without a single comparison and the test would still pass.
    int linhas = 0, favorecidosDoFornecedor = 0;
    TQuery pagamentos;
    pagamentos.SetSQLText(QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO FROM KORVU_FIN.PAGAMENTO_ELETRONICO ORDER BY SEQUENCIAL_PAGAMENTO"));
    pagamentos.Open();
    for (; !pagamentos.Eof(); pagamentos.Next()) {
        const int pagamento = pagamentos.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger();
        // A new form for each payment, so that no open query or parameter is carried over from the
        // one before. The order below matters: AbrePagamento comes first, since the DATA_PAGAMENTO
        // given to Q_Arquivo is read from the form's Q_Pagamento.
        auto envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
        envio->AbrePagamento(pagamento);
        TQuery* q = envio->Q_Arquivo;
        q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
        q->ParamByName(QStringLiteral("DATA_PAGAMENTO")).SetAsDate(envio->Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
        q->Open();
        for (; !q->Eof(); q->Next()) {
            // Only the rows of TIPO "D" are compared; they are looked up again below through their
            // payment item.
            if (q->FieldByName(QStringLiteral("TIPO")).AsString() != u"D")
                continue;
            const QVariant item = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).Value();
            // The three records are read straight from their tables, by the item's key, and not
            // from the query under comparison. Otherwise the form's row would be built from values
            // already merged by the query and would agree with it trivially.
            const TRegistroModalidade m = registro(QStringLiteral("SELECT M.* FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                                  " JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
                                                                  " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = :CHAVE"),
                                                   item);
            const TRegistroModalidade t = registro(QStringLiteral("SELECT T.* FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                                  " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                                                                  " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = :CHAVE"),
                                                   item);
            // The supplier is found through the title, not through the item, so this read has to
            // follow the one above.
            const TRegistroModalidade f = registro(QStringLiteral("SELECT * FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CHAVE"),
                                                   t.Valor(QStringLiteral("CODIGO_FORNECEDOR")));
            const TLinhaValores formulario = LinhaRemessaModalidade(m, t, f);
            // Wraps the query at the row it stands on, so it is made anew in each turn and used
            // before Next() moves the query.
            const TLinhaDataSet consulta(*q);
            SCOPED_TRACE(QStringLiteral("pagamento %1, item %2").arg(pagamento).arg(item.toString()).toStdString());
            for (const QString& coluna : colunas) {
                // Kept in a variable because the calls below take a bare pointer to the name,
                // which is valid only while this byte array lives.
                const QByteArray c = coluna.toLatin1();
                // The two kinds of column need different comparisons: as text, a flag read as 1.00
                // would differ from 1 although the number is the same, while as values an empty
                // text and a null could differ although both write nothing.
                if (numeros.contains(coluna))
                    EXPECT_EQ(formulario.Valor(c.constData()), consulta.Valor(c.constData())) << c.constData();
                else
                    EXPECT_EQ(formulario.Texto(c.constData()), consulta.Texto(c.constData())) << c.constData();
            }
            // Where the form's copy once differed: an empty payee's name is no name, so for the
            // paying banks that take the supplier for the payee the file carries the supplier's.
            if (m.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).isEmpty() && t.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).isEmpty()
                && BancoFornecedorFavorecido(m.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"))) && !f.Vazio(QStringLiteral("RAZAO_SOCIAL"))) {
                EXPECT_EQ(formulario.Texto("RAZAO_SOCIAL_FAVORECIDO"), f.Texto(QStringLiteral("RAZAO_SOCIAL")));
                ++favorecidosDoFornecedor;
            }
            ++linhas;
        }
    }
    // The floors prove that the loops did compare something, and that at least one row really took
    // its payee from the supplier.
    EXPECT_GT(linhas, 5);
    EXPECT_GT(favorecidosDoFornecedor, 0);
}

// The payee-bank rule in the query's text and in the form's row alike.
TEST(RemessaModalidade, BancosQueTomamOFornecedorPorFavorecido)
{
    // The SQL is compared letter by letter, so the order of the banks and the spacing count. M, T
    // and F are the modality, the title and the supplier. The text chains are nested because NVL
    // takes two arguments, and in Oracle it also passes over an empty text, which is a null there.
    // For the banks outside the list the chain ends at the title.
    EXPECT_EQ(ExpressaoSqlPagavel(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")),
              QStringLiteral("CASE WHEN M.CODIGO_BANCO_MODALIDADE = 399 OR M.CODIGO_BANCO_MODALIDADE = 341 OR M.CODIGO_BANCO_MODALIDADE = 1"
                             " THEN NVL(M.RAZAO_SOCIAL_FAVORECIDO, NVL(T.RAZAO_SOCIAL_FAVORECIDO, F.RAZAO_SOCIAL))"
                             " ELSE NVL(M.RAZAO_SOCIAL_FAVORECIDO, T.RAZAO_SOCIAL_FAVORECIDO) END"));
    // Number columns hold no empty text: their chains are COALESCE.
    EXPECT_EQ(ExpressaoSqlPagavel(QStringLiteral("VALOR_DOCUMENTO")), QStringLiteral("COALESCE(M.VALOR_DOCUMENTO, 0)"));
    // Unlike the payee's name, the bank of the account falls back to the supplier for every paying
    // bank, so this chain has no CASE.
    EXPECT_EQ(ExpressaoSqlPagavel(QStringLiteral("CODIGO_BANCO_FORNECEDOR")),
              QStringLiteral("COALESCE(M.CODIGO_BANCO_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO)"));
    const struct {
        int banco;
        bool fornecedor;
    } casos[] = {{399, true}, {341, true}, {1, true}, {237, false}, {33, false}, {0, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        EXPECT_EQ(BancoFornecedorFavorecido(k.banco), k.fornecedor);
        // The name is blank here and the title is empty, so only the supplier could fill it. For
        // 341 the row gets the supplier's name; for 237 it stays empty, although the supplier is
        // the same.
        const TRegistroModalidade m{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), k.banco}, {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QString()}};
        const TLinhaValores l = LinhaRemessaModalidade(m, TRegistroModalidade{}, fornecedorDemo());
        EXPECT_EQ(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), k.fornecedor ? QStringLiteral("Cabral & Filhos Materiais Ltda") : QString());
        // The supplier's account stands in whatever the bank.
        EXPECT_EQ(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("2345"));
    }
}

// One table of the writers: the names the bank register offers are its rows, each pair of bank
// and layout the register binds to a writer is checked against that writer's layout, and the
// writer's families come from the same row.
TEST(RemessaModalidade, OsEscritoresDeUmaTabela)
{
    QStringList tabela;
    for (const TEscritorExportado& e : EscritoresExportados()) {
        tabela << QLatin1String(e.Exportacao);
        EXPECT_NE(e.Gera, nullptr) << e.Exportacao;
        // Each writer is asked with 237, whatever bank it belongs to: having a rule depends on the
        // writer and not on the bank number passed.
        EXPECT_TRUE(e.Regra(237).Conhecida) << e.Exportacao;
        // The lookup ignores case and outer spaces. The addresses are compared, not the contents,
        // so it must return the very row of the table and not a copy of it.
        EXPECT_EQ(EscritorExportado(QStringLiteral("  %1 ").arg(QString::fromLatin1(e.Exportacao).toUpper())), &e);
    }
    // Both lists are sorted, so their order is free, but a name missing, added or repeated on one
    // side alone makes them differ.
    QStringList cadastro = ExportacoesRemessa();
    tabela.sort();
    cadastro.sort();
    EXPECT_EQ(tabela, cadastro);
    EXPECT_EQ(EscritorExportado(QStringLiteral("ex_processar_retorno_itau")), nullptr);
    // The record width of each layout, as the banks publish them.
    const struct {
        int banco;
        const char* leiaute;
        int tamanho;
    } casos[] = {
        {237, "CNAB 500", 500}, {237, "CNAB 240", 240}, {341, "CNAB 240", 240}, {1, "CNAB 240", 240},   {356, "CNAB 240", 240},
        {399, "CNAB 240", 240}, {745, "CNAB 600", 600}, {409, "CNAB 320", 320}, {422, "CNAB 400", 400},
    };
    for (const TEscritorPagamento& p : EscritoresPagamento()) {
        SCOPED_TRACE(p.Exportacao.toStdString());
        const TEscritorExportado* e = EscritorExportado(p.Exportacao);
        ASSERT_NE(e, nullptr);
        // The layout is reached by two roads, from the writer's row and from the pair of bank and
        // layout text that the read-back check uses. They must agree in name, default width and
        // widths per record, or a file would be written by one rule and checked by another.
        const TLeiauteArquivoRemessa doEscritor = e->Leiaute(p.Banco);
        const TLeiauteArquivoRemessa daRegra = LeiauteArquivoRemessa(p.Banco, p.Leiaute);
        EXPECT_FALSE(daRegra.Nome.isEmpty());
        EXPECT_EQ(daRegra.Nome, doEscritor.Nome);
        EXPECT_EQ(daRegra.TamanhoPadrao, doEscritor.TamanhoPadrao);
        EXPECT_EQ(daRegra.Tamanhos, doEscritor.Tamanhos);
        // A pair absent from the table above has its two layouts compared with each other but no
        // published width checked, so a new pair needs a row there.
        for (const auto& k : casos)
            if (k.banco == p.Banco && p.Leiaute == QLatin1String(k.leiaute)) {
                // The widths are kept by record code, in key order, and first() gives that of the
                // lowest key. For Citibank PAY sorts before TRL, which gives 600 and not the
                // trailer's 100. A layout with no width per record has only the default.
                const int tamanho = daRegra.Tamanhos.isEmpty() ? daRegra.TamanhoPadrao : daRegra.Tamanhos.first();
                EXPECT_EQ(tamanho, k.tamanho);
            }
    }
}

// The read-back check's length rule for a bank and a layout text, the first of the list winning:
// bank 1; 237 with "CNAB 500" or "CNAB 240"; 341, 356, 399 whatever the text; 409; 33 and 756,
// or the text "CNAB 240"; 745; then the text alone; anything else no layout.
TEST(RemessaModalidade, RegraDoLeiautePorBancoETexto)
{
    // Reduces a layout to its distinct widths in ascending order, joining the widths per record
    // with the default. A default of -1 means that other lines go unchecked, so it is left out.
    // The sort must come before unique(), which drops only neighbouring repeats.
    const auto larguras = [](const TLeiauteArquivoRemessa& l) {
        QList<int> r = l.Tamanhos.values();
        if (l.TamanhoPadrao >= 0)
            r << l.TamanhoPadrao;
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    };
    // The rows pit one step of the rule against another. Bank 1 with "CNAB 500" still gives 240,
    // since the bank decides; 237 with "CNAB 400" matches neither of its own texts and falls to
    // the text alone, 400; 745 with "CNAB 240" gives 240, because that text is tried before the
    // bank.
    const struct {
        int banco;
        const char* leiaute;
        QList<int> larguras;
    } casos[] = {
        {1, "CNAB 500", {240}},   {237, "CNAB 500", {500}}, {237, "CNAB 240", {240}}, {237, "CNAB 400", {400}},
        {341, "CNAB 400", {240}}, {356, "CNAB 600", {240}}, {399, "", {240}},         {409, "CNAB 240", {320}},
        {33, "CNAB 500", {240}},  {756, "", {240}},         {104, "CNAB 240", {240}}, {422, "CNAB 240", {240}},
        {422, "CNAB 400", {400}}, {745, "CNAB 240", {240}}, {104, "CNAB 320", {320}}, {748, "CNAB 600", {600}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.banco).arg(QLatin1String(k.leiaute)).toStdString());
        const TLeiauteArquivoRemessa l = LeiauteArquivoRemessa(k.banco, QLatin1String(k.leiaute));
        EXPECT_FALSE(l.Nome.isEmpty());
        EXPECT_EQ(larguras(l), k.larguras);
    }
    // Citibank: its records of payment 600 positions, its trailer 100, any other line unchecked.
    const TLeiauteArquivoRemessa citi = LeiauteArquivoRemessa(745, QStringLiteral("CNAB 600"));
    EXPECT_EQ(citi.Tamanhos.value(QStringLiteral("PAY")), 600);
    EXPECT_EQ(citi.Tamanhos.value(QStringLiteral("TRL")), 100);
    EXPECT_EQ(citi.TamanhoPadrao, -1);
    // No rule: a bank of no writer with a text of no layout.
    EXPECT_TRUE(LeiauteArquivoRemessa(104, QStringLiteral("CNAB 700")).Nome.isEmpty());
    EXPECT_TRUE(LeiauteArquivoRemessa(104, QString()).Nome.isEmpty());
}

// The forms of payment a writer would send as a DOC, which the modality form leaves out of its
// selector: a row per writer. What makes a DOC is each bank's layout: a form whose own text says
// DOC (Itaú's DOC "C" 03 and DOC "D" 07, Pag-For's 03, Citibank's DOC COMPE 071, Safra's "DOC"), or
// a transfer through the DOC clearing (FEBRABAN's chamber 700; Unibanco's operation 5), never the
// TED clearing (018, Unibanco's 7).
TEST(RemessaModalidade, FormasQueCadaEscritorMandariaComoDoc)
{
    // The codes a tab of the form offers, in the tab's order. Entries with no code are skipped, as
    // they name no form of payment that a writer could send.
    const auto formas = [](TAbaModalidade aba) {
        QStringList c;
        for (const TFormaLancamento& f : FormasLancamento(aba))
            if (!f.Codigo.isEmpty())
                c << f.Codigo;
        return c;
    };
    // Credit, DOC/TED, TED, boleto, bill, DARF and PIX of the FEBRABAN list: the first three go in a
    // segment A, which the chamber makes a DOC or a TED.
    const QStringList cnab240 = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("41"), QStringLiteral("30"),
                                 QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("45")};
    const QStringList segmentoA = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("41")};
    const struct {
        const char* nome;
        const char* exportacao;
        int banco;
        QStringList codigos;
        // Columns added to the row before asking, mostly the clearing and the bank of the payee's
        // account. A QVariant lets a row give the clearing as a number (Unibanco's 7) or as text
        // ("018", whose leading zero a number would lose).
        std::vector<std::pair<const char*, QVariant>> campos;
        // The codes expected back, in the order in which they were offered. Three ways of deciding
        // show in the rows: Itaú gives 03 and 07 even with chamber 018, as the form itself is a
        // DOC; Real gives all of segment A under 700 and nothing under 018; Bradesco CNAB 240 goes
        // by the payee's bank, 03 for 341 and nothing for 237.
        QStringList doc;
    } casos[] = {
        {"Pag-For", "ex_gera_pagamento_eletronico_bradesco", 237, formas(TAbaModalidade::Bradesco), {}, {QStringLiteral("03")}},
        {"Pag-For 2", "ex_gera_pagamento_eletronico_bradesco_v2", 237, formas(TAbaModalidade::Bradesco), {}, {QStringLiteral("03")}},
        {"Citibank", "ex_gera_pagamento_eletronico_citibank", 745, formas(TAbaModalidade::Citibank), {}, {QStringLiteral("071")}},
        {"Safra", "ex_gera_pagamento_eletronico_safra", 422,
         {QStringLiteral("CC"), QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CHQ"), QStringLiteral("COB")}, {}, {QStringLiteral("DOC")}},
        {"Unibanco pela TED", "ex_gera_pagamento_eletronico_unibanco", 409, formas(TAbaModalidade::Unibanco), {{"CODIGO_COMPENSACAO", 7}}, {}},
        {"Unibanco pelo DOC", "ex_gera_pagamento_eletronico_unibanco", 409, formas(TAbaModalidade::Unibanco), {{"CODIGO_COMPENSACAO", 5}},
         {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {"Itaú", "ex_gera_pagamento_eletronico_itau", 341, formas(TAbaModalidade::Itau), {}, {QStringLiteral("03"), QStringLiteral("07")}},
        {"Itaú pela TED", "ex_gera_pagamento_eletronico_itau", 341, formas(TAbaModalidade::Itau), {{"CODIGO_COMPENSACAO", QStringLiteral("018")}},
         {QStringLiteral("03"), QStringLiteral("07")}},
        {"Banco do Brasil pela TED", "ex_gera_pagamento_eletronico_brasil", 1, cnab240,
         {{"CODIGO_COMPENSACAO", QStringLiteral("018")}, {"CODIGO_BANCO_FORNECEDOR", 237}}, {}},
        {"Banco do Brasil pelo DOC", "ex_gera_pagamento_eletronico_brasil", 1, cnab240,
         {{"CODIGO_COMPENSACAO", QStringLiteral("700")}, {"CODIGO_BANCO_FORNECEDOR", 237}}, {QStringLiteral("01"), QStringLiteral("03")}},
        // A credit to an account at Banco do Brasil itself goes through no chamber.
        {"Banco do Brasil para o próprio banco", "ex_gera_pagamento_eletronico_brasil", 1, cnab240,
         {{"CODIGO_COMPENSACAO", QStringLiteral("700")}, {"CODIGO_BANCO_FORNECEDOR", 1}}, {}},
        {"Real pelo DOC", "ex_gera_pagamento_eletronico_real", 356, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("700")}}, segmentoA},
        {"Real pela TED", "ex_gera_pagamento_eletronico_real", 356, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("018")}}, {}},
        {"Santander pelo DOC", "ex_gera_pagamento_eletronico_santander", 33, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("700")}}, segmentoA},
        {"HSBC pelo DOC", "ex_gera_pagamento_eletronico_hsbc", 399, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("700")}}, segmentoA},
        {"HSBC pela TED", "ex_gera_pagamento_eletronico_hsbc", 399, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("018")}}, {}},
        {"Bradesco CNAB 240 a outro banco", "ex_gera_pagamento_eletronico_bradescocnab240", 237, formas(TAbaModalidade::BradescoCnab240),
         {{"CODIGO_BANCO_FORNECEDOR", 341}}, {QStringLiteral("03")}},
        {"Bradesco CNAB 240 ao Bradesco", "ex_gera_pagamento_eletronico_bradescocnab240", 237, formas(TAbaModalidade::BradescoCnab240),
         {{"CODIGO_BANCO_FORNECEDOR", 237}}, {}},
        {"genérico pelo DOC", "ex_gera_pagamento_eletronico_cnab240", 41, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("700")}}, segmentoA},
        {"genérico pela TED", "ex_gera_pagamento_eletronico_cnab240", 41, cnab240, {{"CODIGO_COMPENSACAO", QStringLiteral("018")}}, {}},
    };
    // Gathers the exports that have a row, for the check after the loop that no writer of the
    // table was left out.
    QStringList comLinha;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        comLinha << QString::fromLatin1(k.exportacao);
        TRegistroModalidade linha{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), k.banco}};
        for (const auto& [campo, valor] : k.campos)
            linha.Define(QLatin1String(campo), valor);
        // The supplier is empty so that the bank of the account comes from the row's own columns
        // or not at all. The demo supplier would supply 237 wherever a row leaves it out, and that
        // bank takes part in the decision for some writers.
        EXPECT_EQ(FormasDocRemessaModalidade(linha, tituloDemo(), TRegistroModalidade{}, QString::fromLatin1(k.exportacao), k.codigos), k.doc);
    }
    // A writer added later gets its row here.
    for (const TEscritorExportado& e : EscritoresExportados())
        EXPECT_TRUE(comLinha.contains(QLatin1String(e.Exportacao))) << e.Exportacao;
    // An export the module does not have decides nothing.
    EXPECT_EQ(FormasDocRemessaModalidade(TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341}}, tituloDemo(), TRegistroModalidade{},
                                         QStringLiteral("ex_processar_retorno_itau"), formas(TAbaModalidade::Itau)),
              QStringList());
}

}  // namespace
