/*
 * Prints duplicatas in three stages: it opens the form's query, builds one text with a fixed block
 * of lines per row, then sends the text and updates the titles. The query, its SQL and the amount
 * in words live on the form passed in, so they stay changed after the call. The order matters:
 * title keys are only collected while the text is built, and the updates start after the port call
 * has returned.
 */
#include "boleto/issuing/printing/U_Impressao_Duplicata_Mulvarenta.h"

#include "boleto/issuing/printing/ImpressaoDuplicata.h"
#include "platform/core/Ansi.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/PortaImpressora.h"
#include "shared/Rotinas.h"

#include <QList>

namespace {

const char ESC = 27;

// The base SQL must end inside a WHERE clause, because the filter is appended as a further "and".
// Closing first lets the same query be opened again with other SQL.
void abreDuplicatas(TImpressaoDuplicata& f)
{
    f.Q_Duplicata->Close();
    f.Q_Duplicata->SetSQLText(f.SQLDuplicata);
    f.Q_Duplicata->AddSQL(QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 0) "));
    f.Q_Duplicata->AddSQL(QStringLiteral("order by nf.nota_saida"));
    f.Q_Duplicata->Open();
}

}  // namespace

void ImpressaoDuplicataMulvarenta(TImpressaoDuplicata** form)
{
    TImpressaoDuplicata& f = **form;
    abreDuplicatas(f);
    if (f.Q_Duplicata->IsEmpty()) {
        f.Q_QuantidadeRomaneio->Close();
        f.Q_QuantidadeRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            .SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger());
        f.Q_QuantidadeRomaneio->Open();
        if (f.Q_QuantidadeRomaneio->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0) {
            // The second try replaces the form's base SQL for good, so a later call starts from
            // the alternative. It must return the same field names, as the same loop reads them.
            f.SQLDuplicata = f.Q_DuplicataAlternativa->SQLText();
            abreDuplicatas(f);
        }
    }

    QString texto;
    auto linha = [&texto](const QString& l = QString()) { texto += l + QStringLiteral("\r\n"); };
    auto b = [](int n) { return Espacos(n); };
    QList<int> titulos;
    TQuery& q = *f.Q_Duplicata;
    auto s = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    for (q.First(); !q.Eof(); q.Next()) {
        linha(QString(QChar(ESC)) + QChar(15));  // ESC SI: condensed
        for (int i = 2; i <= 5; ++i)
            linha();
        linha(b(90) + s("data_emissao"));
        for (int i = 7; i <= 9; ++i)
            linha();
        // Gaps count from the end of the previous text, so a longer value pushes the title number
        // and due date right. Invoice 123 prints as 000123.
        linha(b(38) + FormatFloat(QStringLiteral("000000"), q.FieldByName(QStringLiteral("nota_saida")).AsFloat()) + b(17)
              + FormatFloat(QStringLiteral("###,###,##0.00"), q.FieldByName(QStringLiteral("valor")).AsFloat()) + b(17)
              + s("numero_titulo") + b(9) + s("data_vencimento"));
        for (int i = 11; i <= 16; ++i)
            linha();
        linha(b(47) + s("razao_social"));
        linha(b(47) + s("endereco"));
        linha(b(47) + RemoveEspacos(s("descricao")) + b(54) + s("uf"));
        linha(b(47) + s("descricao") + QStringLiteral(" - ") + s("uf") + b(43) + s("cep"));
        linha(b(47) + s("endereco"));
        linha(b(47) + s("cgc") + b(43) + s("inscricao_estadual"));
        linha();
        linha();
        f.Extenso1.SetValor(q.FieldByName(QStringLiteral("valor")).AsCurrency());
        // Upper-cased with the accented letters too ("TRÊS").
        f.ValorExtenso = f.Extenso1.Texto().toUpper();
        // The at() calls below need three entries in the list, however short the amount is.
        const QStringList extenso = QuebraEmLinhas(f.ValorExtenso, 90, 3);  // cut between words
        f.ValorExtenso1 = extenso.at(0);
        f.ValorExtenso2 = extenso.at(1);
        f.ValorExtenso3 = extenso.at(2);
        linha(b(47) + f.ValorExtenso1);
        linha(b(47) + f.ValorExtenso2);
        linha(b(47) + f.ValorExtenso3);
        for (int i = 28; i <= 36; ++i)
            linha();
        titulos << q.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsInteger();
    }
    linha(QString(QChar(ESC)) + QChar(18));  // ESC DC2: back to normal width

    const QByteArray dados = ToWindows1252(texto);
    f.ArquivoDuplicata = GravaArquivoImpressao(QStringLiteral("Dup.txt"), dados);
    EnviaPortaImpressora(dados);  // throws when the port refuses: nothing is marked

    TQuery upd;
    // Only titles still in state 'G' change, so printing one already marked 'I' leaves it as it
    // is.
    upd.SetSQLText(QStringLiteral("/*PRG #4121*/ UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'"
                                  " WHERE SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber AND SITUACAO_DUPLICATA = 'G'"));
    TTransactionGuard transacao(*upd.Database());
    for (int titulo : titulos) {
        upd.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsInteger(titulo);
        upd.ExecSQL();
    }
    // Reached only when every update has run; an exception in the loop skips the commit for all
    // the titles.
    transacao.Commit();
}
