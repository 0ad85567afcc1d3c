/*
 * Builds a small payment in memory and runs it through the CNAB 240 frame, so that a dialect can
 * be tested without a database. The scenario holds the payer, the payment and the rows; a test
 * adds rows, and the scenario then groups them into batches, hands them to the frame and collects
 * the records it writes. The free functions take those records further: they pick out segments,
 * turn them into the bytes of the file, check them against the dialect's layout and compare them
 * with a stored file.
 */
#include "CenarioCnab240.h"

#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Ansi.h"

#include <QFile>
#include <gtest/gtest.h>

// The context points to this object's own Parametro and Pagamento, so it is valid only while the
// scenario lives, and a plain copy would still point to the original's.
TCenarioCnab240::TCenarioCnab240()
{
    Parametro = TLinhaValores{{"TIPO_INSCRICAO_EMPRESA", "02"},
                              {"CNPJ_EMPRESA", "12.345.678/0001-95"},
                              {"CODIGO_CONVENIO_PAGAMENTO", "123456"},
                              {"CODIGO_AGENCIA", "1234"},
                              {"DIGITO_AGENCIA", "5"},
                              {"NUMERO_CONTA", "98765"},
                              {"DIGITO_CONTA", "4"},
                              {"RAZAO_SOCIAL_EMPRESA", "Korvu Indústria e Comércio Ltda"},
                              {"ENDERECO", "Rua das Acácias 100"},
                              {"CIDADE", "São Paulo"},
                              {"CEP", "01310"},
                              {"COMPLEMENTO_CEP", "100"},
                              {"UF", "SP"}};
    Pagamento = TLinhaValores{{"SEQUENCIAL_PAGAMENTO", 7}, {"NUMERO_PAGAMENTO", "15"}, {"REMESSA_PIX", 0},
                              {"DATA_PAGAMENTO", QDate(2026, 3, 12)}};
    Contexto.Parametro = &Parametro;
    Contexto.Pagamento = &Pagamento;
    Contexto.DataPagamento = QDate(2026, 3, 12);
    // Today and the time are fixed, two days before the payment, so that whatever the file takes
    // from the clock is the same on each run and can match a stored file.
    Contexto.Hoje = QDate(2026, 3, 10);
    Contexto.Agora = QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5));
}

// Appends a complete credit row and returns the stored row itself, so a test can change single
// columns with Define. Finish with it before adding another: nothing here promises that the
// reference outlives the next push_back.
TLinhaValores& TCenarioCnab240::Adiciona(const QString& modalidade, const QString& finalidade, const QString& valor)
{
    // Numbers follow the order of adding: the first row is item 1001 with title 6001, the second
    // 1002 with 6002.
    const int item = int(Linhas.size()) + 1001;
    TLinhaValores l{{"TIPO", "D"},
                    {"SEQUENCIAL_ITEM_PAGAMENTO", item},
                    {"SEQUENCIAL_TITULO_PAGAR", item + 5000},
                    {"CODIGO_FORNECEDOR", 300},
                    {"MODALIDADE_PAGAMENTO", modalidade},
                    {"FINALIDADE_DOC", finalidade},
                    {"VALOR_BRUTO", valor},
                    {"VALOR_DOCUMENTO", valor},
                    {"RAZAO_SOCIAL_FAVORECIDO", "Fornecedora Ação Ltda"},
                    {"TIPO_PESSOA_FAVORECIDO", "J"},
                    {"CNPJ_FAVORECIDO", "98.765.432/0001-10"},
                    {"CODIGO_BANCO_FORNECEDOR", "001"},
                    {"CODIGO_AGENCIA_FORNECEDOR", "4321"},
                    {"DIGITO_AGENCIA_FORNECEDOR", "0"},
                    {"CONTA_CORRENTE", "556677"},
                    {"DIGITO_CONTA_CORRENTE", "8"},
                    {"ENDERECO_FORNECEDOR", "Av. Brasil 500"},
                    {"BAIRRO_FORNECEDOR", "Centro"},
                    {"CIDADE_FORNECEDOR", "Campinas"},
                    {"CEP_FORNECEDOR", "13010-100"},
                    {"UF_FORNECEDOR", "SP"},
                    {"EMAIL_FORNECEDOR", "financeiro@fornecedora.com.br"},
                    {"DATA_PAGAMENTO_SEM_FORMATO", QDate(2026, 3, 12)},
                    {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 3, 20)},
                    {"DATA_VENCIMENTO_ORIGINAL", QDate(2026, 3, 20)},
                    {"CODIGO_INDICE", "9"},
                    {"TIPO_PESSOA_PAGADOR", "J"},
                    {"CNPJ_CPF_PAGADOR", "12.345.678/0001-95"},
                    {"RAZAO_SOCIAL_PAGADOR", "Korvu Indústria e Comércio Ltda"},
                    {"TIPO_PESSOA_SACADOR", "J"},
                    {"CNPJ_CPF_SACADOR", "98.765.432/0001-10"},
                    {"RAZAO_SOCIAL_SACADOR", "Fornecedora Ação Ltda"}};
    Linhas.push_back(l);
    return Linhas.back();
}

// A tax is an ordinary row under purpose 22 with the taxpayer's columns added, so it keeps the
// supplier and the account of Adiciona. All taxes of one form therefore share a batch.
TLinhaValores& TCenarioCnab240::AdicionaTributo(const QString& modalidade, const QString& valor, const QString& receita)
{
    return Adiciona(modalidade, QStringLiteral("22"), valor)
        .Define("NOME_CONTRIBUINTE", "Korvu Indústria")
        .Define("CODIGO_RECEITA_TRIBUTO", receita)
        .Define("TIPO_CONTRIBUINTE", "1")
        .Define("ID_CONTRIBUINTE", "12.345.678/0001-95")
        .Define("EXERCICIO", "022026")
        .Define("MULTA", "1.00")
        .Define("VALOR_MORA", "2.00")
        .Define("VALOR_OUTRAS_ENTIDADES", "0.50");
}

// One batch for each distinct pair of purpose and form, numbered from 1 as the pairs first appear.
// Rows of forms 01, 41 and 01 with the same purpose give two batches: 1 for 01 and 2 for 41.
std::vector<TLoteCnab240> TCenarioCnab240::Lotes() const
{
    std::vector<TLoteCnab240> lotes;
    for (const TLinhaValores& l : Linhas) {
        const QString f = l.Texto("FINALIDADE_DOC"), m = l.Texto("MODALIDADE_PAGAMENTO");
        bool existe = false;
        for (const TLoteCnab240& lote : lotes)
            existe = existe || (lote.Finalidade == f && lote.Modalidade == m);
        if (!existe)
            lotes.push_back({int(lotes.size()) + 1, f, m});
    }
    return lotes;
}

// The frame asks for the rows of each batch through the visitor, which selects by the same pair as
// Lotes, so each row lands in exactly one batch even when its companions were added apart. Records
// are appended to the list, which is not cleared first.
TResultadoCnab240 TCenarioCnab240::Grava(const TDialetoCnab240& dialeto, QStringList& registros) const
{
    TFrameCnab240 frame(dialeto, Contexto);
    return frame.Grava(
        Lotes(),
        [&](const TLoteCnab240& lote, const TFrameCnab240::TVisitaLinha& visita) {
            for (const TLinhaValores& l : Linhas)
                if (l.Texto("FINALIDADE_DOC") == lote.Finalidade && l.Texto("MODALIDADE_PAGAMENTO") == lote.Modalidade)
                    visita(l);
        },
        [&](const QString& r) { registros << r; });
}

QStringList TCenarioCnab240::Registros(const TDialetoCnab240& dialeto) const
{
    QStringList r;
    Grava(dialeto, r);
    return r;
}

QStringList Segmentos(const QStringList& registros, const QString& segmento)
{
    QStringList r;
    for (const QString& l : registros) {
        // Offsets count from 0: 7 is the record type, position 8 of the layout, where 3 marks a
        // detail; 13 is the segment letter and 17 the optional record's code.
        if (l.mid(7, 1) != u"3")
            continue;
        // J-52 records also carry the letter J, so asking for "J" must leave them out, and they
        // are obtained only as "J52".
        const bool j52 = l.mid(13, 1) == u"J" && l.mid(17, 2) == u"52";
        if (segmento == u"J52" ? j52 : (l.mid(13, 1) == segmento && !j52))
            r << l;
    }
    return r;
}

QByteArray Bytes(const QStringList& registros)
{
    QByteArray b;
    // Windows-1252 gives an accented letter one byte, so a record keeps its width in the file; in
    // UTF-8 the "ã" of "São" would take two.
    for (const QString& r : registros)
        b += ToWindows1252(r) + "\r\n";
    return b;
}

QStringList VerificaRegistros(const QStringList& registros, const TDialetoCnab240& dialeto)
{
    return VerificaArquivoRemessa(Bytes(registros), dialeto.LeiauteArquivo());
}

// Compares the records byte by byte with a stored file. The ASSERTs leave only this function, so
// the calling test goes on after a failure here.
void ConfereGolden(const QStringList& registros, const QString& nome)
{
    const QString caminho = QStringLiteral(KORVU_TEST_DATA_DIR "/") + nome;
    // With the variable set to 1 the stored file is overwritten and nothing is compared, so such a
    // run proves nothing about the records.
    if (qEnvironmentVariableIntValue("KORVU_REGRAVA_GOLDEN") == 1) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes(registros));
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray esperado = f.readAll();
    const QByteArray obtido = Bytes(registros);
    if (esperado == obtido)
        return;
    const QList<QByteArray> e = esperado.split('\n'), o = obtido.split('\n');
    // Runs to the longer of the two; value() gives an empty line past the end, so a missing or
    // extra record shows up as a difference.
    for (int i = 0; i < qMax(e.size(), o.size()); ++i)
        if (e.value(i) != o.value(i)) {
            ADD_FAILURE() << nome.toStdString() << ", linha " << (i + 1) << ":\n esperado: " << e.value(i).toStdString()
                          << "\n obtido:   " << o.value(i).toStdString();
            // Only the first difference is reported, since one record too many would shift all
            // those after it.
            return;
        }
}
