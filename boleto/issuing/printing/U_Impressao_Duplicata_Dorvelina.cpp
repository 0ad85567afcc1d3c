/*
 * Prints one duplicata per open title on a fixed row and column layout, each title as a print job
 * of its own. The titles come from the keys held in KORVU.CLAUSULA_IN under CHAVE 2, so these must
 * be in place before the call. For each title the code opens the job, runs the lookup queries,
 * places the texts, asks for the printer set-up, closes the job and only then moves the title from
 * 'G' to 'I'. Queries, printer and amount-in-words state belong to the form passed in, while the
 * lookup queries for agreement and producer are local.
 */
#include "boleto/issuing/printing/U_Impressao_Duplicata_Dorvelina.h"

#include "boleto/issuing/printing/ImpressaoDuplicata.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "platform/ui/Dialogs.h"
#include "shared/Rotinas.h"

namespace {

// Keeps the last digitos digits of the text, pads them with zeros on the left and puts one in
// place of each '9' of the mask, copying the other mask characters. The mask must hold no more
// '9's than digitos, or n is read past its end. Text without digits gives an empty string rather
// than a row of zeros.
QString formata(const QString& texto, int digitos, const QString& mascara)
{
    const QString d = SomenteDigitos(texto);
    if (d.isEmpty())
        return QString();
    const QString n = d.right(digitos).rightJustified(digitos, u'0');
    QString r;
    int i = 0;
    for (const QChar c : mascara)
        r += c == u'9' ? n[i++] : c;
    return r;
}

// Accents removed, then upper-cased: the form's printer set has no accented capitals.
QString maiusculaSemAcento(const QString& s) { return RemoveAcentos(s).toUpper(); }

// The due date is the original one when impressao_vencimento_fat is 'O', otherwise the current
// one. Settled titles (data_baixa filled) are left out even when their key is listed. The left
// joins keep titles that have no representative, bank or outgoing note. The billing district falls
// back to the customer's district and then to ' - '.
const char* const sqlDuplicata =
    "/*PRG #4122*/\n"
    "SELECT t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao,\n"
    "       CASE WHEN cfg.impressao_vencimento_fat = 'O' THEN t.data_vencimento_original ELSE t.data_vencimento END data_vencimento,\n"
    "       t.valor, t.desconto, t.data_desconto, ec.descricao descricao_especie_cobranca,\n"
    "       c.razao_social, c.endereco || ' ' || NVL(c.numero, '') endereco, c.cep, c.cgc, c.tipo_pessoa, c.inscricao_estadual,\n"
    "       NVL(c.endereco_cobranca, '') || ' ' || NVL(c.numero_cobranca, '')\n"
    "         || CASE WHEN LENGTH(TRIM(c.cep_cobranca)) > 0 THEN ' - CEP.' || c.cep_cobranca ELSE '' END\n"
    "         || CASE WHEN LENGTH(TRIM(c.cidade_cobranca)) > 0 THEN ' - ' || c.cidade_cobranca ELSE '' END\n"
    "         || CASE WHEN LENGTH(TRIM(c.uf_cobranca)) > 0 THEN '-' || c.uf_cobranca ELSE '' END praca_pagamento,\n"
    "       NVL(NULLIF(c.bairro_cobranca, ''), NVL(NULLIF(c.bairro, ''), ' - ')) bairro_cobranca,\n"
    "       c.cidade descricao, c.uf,\n"
    "       CASE WHEN rp.codigo_representante IS NULL THEN '' ELSE rp.codigo_representante || ' - ' || rp.nome END representante,\n"
    "       CASE WHEN b.codigo_banco IS NULL THEN '' ELSE b.codigo_banco || ' - ' || b.nome END banco,\n"
    "       t.abatimento, TO_CHAR(nf.data_saida, 'DD') nota_dia_saida\n"
    "  FROM KORVU_FIN.TITULO_RECEBER t\n"
    "  JOIN KORVU_FIN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente\n"
    "  JOIN KORVU_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = t.id_especie_cobranca\n"
    "  CROSS JOIN KORVU.CONFIG_KORVU cfg\n"
    "  LEFT JOIN KORVU_FIN.REPRESENTANTE rp ON rp.codigo_representante = t.codigo_representante\n"
    "  LEFT JOIN KORVU_FIN.BANCO b ON b.codigo_banco = t.codigo_banco\n"
    "  LEFT JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "                                                      AND r.sequencial_nota_saida IS NOT NULL\n"
    "  LEFT JOIN KORVU_MAT.NOTA_SAIDA nf ON nf.sequencial_nota_saida = r.sequencial_nota_saida\n"
    " WHERE t.sequencial_titulo_receber IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 2)\n"
    "   AND t.data_baixa IS NULL\n"
    " ORDER BY t.sequencial_titulo_receber";

}  // namespace

// With 14 digits, "1234567000189" is padded to "01234567000189" and becomes "01.234.567/0001-89".
QString FormatarCNPJ(const QString& texto) { return formata(texto, 14, QStringLiteral("99.999.999/9999-99")); }

// With 11 digits, "1234567890" is padded to "01234567890" and becomes "012.345.678-90".
QString FormatarCPF(const QString& texto) { return formata(texto, 11, QStringLiteral("999.999.999-99")); }

// The form must exist with its queries and RDprint1 created, since the pointers are followed
// without a test. An exception ends the run, but titles whose jobs were closed before it have
// already had their update executed.
void ImpressaoDuplicataDorvelina(TImpressaoDuplicata** form)
{
    TImpressaoDuplicata& f = **form;
    if (!f.CondicoesEspeciaisInformadas) {
        const QString resposta = InputBox(QStringLiteral("Condições Especiais"), QStringLiteral("Condições Especiais"),
                                          QStringLiteral("5,00%"));
        // A blank answer leaves the line off the form; "5,00%" gives "APOS VCTO COBRAR COMIS.DE
        // PERMANEN.DE 5,00% AO MES".
        if (RemoveEspacos(resposta).isEmpty())
            f.CondicoesEspeciais.clear();
        else
            f.CondicoesEspeciais = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
        // Set after a blank answer too, so the question is not repeated while the form keeps this
        // flag.
        f.CondicoesEspeciaisInformadas = true;
    }

    TQuery& q = *f.Q_Duplicata;
    q.Close();
    q.SetSQLText(QString::fromUtf8(sqlDuplicata));
    q.Open();

    TQuery& obs = *f.Q_Observacao;
    obs.Close();
    obs.SetSQLText(QStringLiteral(
        "/*PRG #4122*/ SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3,"
        " OBSERVACAO4 FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        " ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));

    TQuery acordo;
    // Counts the title's instructions of type 'A', provided one of its orders has an item with a
    // contractual discount. A count returns one row even when nothing matches, so the result is
    // read below without an Eof test.
    acordo.SetSQLText(QStringLiteral(
        "/*PRG #4122*/ SELECT COUNT(*) N FROM KORVU_FIN.INSTRUCAO_TITULO IT\n"
        "  JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO\n"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber AND IC.CAMPO_MODIFICACAO = 'A'\n"
        "   AND EXISTS (SELECT 1 FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                 JOIN KORVU_VEN.PEDIDO P ON P.NUMERO_PEDIDO = R.NUMERO_PEDIDO\n"
        "                 JOIN KORVU_VEN.ITEM_PEDIDO I ON I.NUMERO_PEDIDO = P.NUMERO_PEDIDO\n"
        "                WHERE R.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER AND I.DESCONTO_CONTRATUAL > 0)"));
    // The rural property of the point-of-sale sale of the title: its address and producer
    // registration take the place of the customer's.
    TQuery produtor;
    produtor.SetSQLText(QStringLiteral(
        "/*PRG #4122*/ SELECT PR.INSCRICAO_PRODUTOR, PR.ENDERECO, PR.CIDADE, PR.CEP, PR.UF\n"
        "  FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "  JOIN KORVU_FIN.VENDA_PDV V ON V.ID_VENDA_PDV = R.ID_VENDA_PDV\n"
        "  JOIN KORVU_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
        " ORDER BY V.ID_VENDA_PDV"));
    TQuery marca;
    // The test on 'G' makes the update touch nothing when the title is in another state, so
    // printing an 'I' title again leaves it as it is.
    marca.SetSQLText(QStringLiteral("/*PRG #4122*/ UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber AND SITUACAO_DUPLICATA = 'G'"));

    TRDprint& rd = *f.RDprint1;
    auto s = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    // The fallback works field by field: a property with an address but a blank CEP prints its own
    // address with the customer's CEP. With several sales, the row used is the one with the lowest
    // ID_VENDA_PDV, because of the query's order.
    auto p = [&produtor, &s](const char* campoProdutor, const char* campo) {
        const QString valor = produtor.Eof() ? QString() : produtor.FieldByName(QString::fromLatin1(campoProdutor)).AsString();
        return valor.trimmed().isEmpty() ? s(campo) : valor;
    };
    auto v = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
    for (q.First(); !q.Eof(); q.Next()) {
        const int titulo = q.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsInteger();
        rd.Abrir();
        try {
            acordo.Close();
            acordo.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsInteger(titulo);
            acordo.Open();
            const QString marcaAcordo = acordo.FieldByName(QStringLiteral("N")).AsInteger() > 0
                                            ? QStringLiteral("REF. ACORDO COMERCIAL")
                                            : QString();
            produtor.Close();
            produtor.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsInteger(titulo);
            produtor.Open();
            const QDate emissao = q.FieldByName(QStringLiteral("data_emissao")).AsDate();
            const TDataHoraDecodificada d = DecodificaDataHora(QDateTime(emissao, QTime()));
            const QString mes = maiusculaSemAcento(NomeMes(d.Mes));
            rd.Imp(7, 56, QStringLiteral("%1 DE %2 DE %3").arg(d.Dia, 2, 10, QChar(u'0')).arg(mes).arg(d.Ano, 4, 10, QChar(u'0')));
            rd.Imp(9, 7, mes);
            rd.Imp(9, 22, QString::number(d.Ano));
            rd.ImpF(11, 29, s("numero_titulo"), comp17);
            rd.Imp(11, 38, QStringLiteral("R$"));
            // Ten characters from column 41 end at column 50, clear of the title number that
            // starts at 53.
            rd.Imp(11, 41, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v("valor")), 10));
            rd.ImpF(11, 53, s("numero_titulo"), comp17);
            const QDate vencimento = q.FieldByName(QStringLiteral("data_vencimento")).AsDate();
            // A title due on its issue date shows "C/Apresen." instead of the date.
            rd.ImpF(11, 62, vencimento == emissao ? QStringLiteral("C/Apresen.") : s("data_vencimento"), comp12);
            // Row 13 takes one or the other: an abatimento of 50 with a desconto of 20 prints only
            // the 50. The agreement mark goes with the abatimento, so it is not printed for a
            // title without one.
            if (v("abatimento") > 0) {
                rd.ImpF(13, 36, QStringLiteral("R$ ") + FormatFloat(QStringLiteral(",0.00"), v("abatimento")) + u' ' + marcaAcordo, comp17);
            } else if (v("desconto") > 0) {
                rd.Imp(13, 38, FormatFloat(QStringLiteral(",0.00"), v("desconto")));
                rd.Imp(13, 60, s("data_desconto"));
            }
            if (!f.CondicoesEspeciais.isEmpty())
                rd.ImpF(14, 38, f.CondicoesEspeciais, comp17);
            rd.Imp(15, 39, s("razao_social"));
            rd.Imp(16, 39, p("ENDERECO", "endereco"));
            rd.Imp(17, 39, p("CIDADE", "descricao"));
            rd.ImpF(17, 66, p("CEP", "cep"), comp17);
            rd.ImpF(17, 77, p("UF", "uf") + u' ', comp17);
            rd.ImpF(18, 39, s("praca_pagamento").left(70), comp17);
            rd.ImpF(19, 39, s("bairro_cobranca").left(50), comp17);
            // Person type 'J' takes the 14-digit mask; other values are formatted with the
            // 11-digit one.
            rd.ImpF(20, 39, s("tipo_pessoa") == u"J" ? FormatarCNPJ(s("cgc")) : FormatarCPF(s("cgc")), comp17);
            rd.ImpF(20, 66, p("INSCRICAO_PRODUTOR", "inscricao_estadual"), comp17);

            f.Extenso1.SetValor(q.FieldByName(QStringLiteral("valor")).AsCurrency());
            // Three lines of 43 cut between words (a cut at every 43rd character printed
            // "...QUARE" / "NTA..."), each filled with "*" after its words.
            f.ValorExtenso = RemoveEspacos(f.Extenso1.Texto());
            // Accents and case change only in the printed lines; f.ValorExtenso keeps the text
            // before that conversion. The at() calls below need three entries in the list.
            const QStringList extenso = QuebraEmLinhas(maiusculaSemAcento(f.ValorExtenso), 43, 3, u'*');
            f.ValorExtenso1 = extenso.at(0);
            f.ValorExtenso2 = extenso.at(1);
            f.ValorExtenso3 = extenso.at(2);
            rd.Imp(22, 38, f.ValorExtenso1);
            rd.Imp(23, 38, f.ValorExtenso2);
            rd.Imp(24, 38, f.ValorExtenso3);
            if (!s("nota_dia_saida").trimmed().isEmpty())
                rd.Imp(31, 29, s("nota_dia_saida"));
            rd.Imp(32, 29, s("descricao_especie_cobranca"));
            // The label takes 16 of the 52 characters, which leaves 36 for the representative's
            // code and name.
            rd.Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + s("representante")).left(52));

            obs.Close();
            obs.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsInteger(titulo);
            obs.Open();
            // Observations go down the left side from row 13, one row each, next to the title's
            // data. Their last column is ten wide from 17, so it ends at 26, before the fields
            // that start at 29.
            int linha = 13;
            for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
                rd.Imp(linha, 2, obs.FieldByName(QStringLiteral("OBSERVACAO1")).AsString());
                rd.Imp(linha, 5, obs.FieldByName(QStringLiteral("OBSERVACAO2")).AsString());
                rd.Imp(linha, 13, obs.FieldByName(QStringLiteral("OBSERVACAO3")).AsString());
                rd.Imp(linha, 17, AlinhaDireita(FormatFloat(QStringLiteral("0.00"), obs.FieldByName(QStringLiteral("OBSERVACAO4")).AsFloat()), 10));
            }
        } catch (...) {
            // The opened job is dropped before the exception goes on, so a half-filled page is not
            // left pending.
            rd.Abandona();
            throw;
        }
        // A refused set-up prints nothing: the title stays 'G' and the next one is printed.
        if (!rd.Setup()) {
            rd.Abandona();
            continue;
        }
        // Must come before the update: when it throws, the title has not been marked and stays
        // 'G', still to be printed.
        rd.Fechar();  // throws when the printer refuses the job
        marca.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsInteger(titulo);
        marca.ExecSQL();
    }
}
