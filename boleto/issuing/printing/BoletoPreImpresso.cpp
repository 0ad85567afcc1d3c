/*
 * Runs a print job of boletos on pre-printed forms and records the result in the database. The
 * caller supplies the rows, the printer and a layout whose callbacks draw the fields; the loop
 * here handles paging and numbering. Title and number pairs are held in memory while pages are
 * built, and titles are updated only after the printer has accepted the job. The text helpers and
 * the invoice note serve those layout callbacks.
 */
#include "boleto/issuing/printing/BoletoPreImpresso.h"

#include "boleto/engine/BolRotinas.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "shared/U_KORVU.h"

#include <QList>
#include <QPair>
#include <memory>

QString TextoNumero(double valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

QString TextoMoeda(double valor) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), valor); }

QString TextoNumeroBoleto(double numero) { return FormatFloat(QStringLiteral("#,##0"), numero); }

QString TextoDocumento(const QString& numero) { return MascaraDocumento(numero); }

QString NotaFiscalBoleto(const TDataSet& titulos)
{
    const QVariant cooperativa = LeConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    // A null, zero or negative setting turns the note off before any query runs.
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return QString();
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG #4412*/ SELECT OBSERVACAO2 FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO"
                                " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .SetAsInteger(titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    q.Open();
    if (q.IsEmpty())
        return QString();
    QString nota = QStringLiteral("Nota Fiscal: ");
    for (q.First(); !q.Eof(); q.Next()) {
        // RecNo counts from 1, so the slash goes before every row but the first: rows 123 and 124
        // give "Nota Fiscal: 123/124".
        if (q.RecNo() > 1)
            nota += u'/';
        nota += q.FieldByName(QStringLiteral("OBSERVACAO2")).AsString();
    }
    return nota;
}

void ImprimeNotaFiscalBoleto(TRDprint& rd, int linha, const QString& nota)
{
    if (nota.isEmpty())
        return;
    // The cut is by position, not by word, so an invoice number can be split across the lines. The
    // 13-character prefix leaves 42 characters for numbers on the first line, and text past
    // character 166 is not printed.
    rd.ImpF(linha, 1, nota.left(55), comp20);
    rd.ImpF(linha + 1, 1, nota.mid(55, 111), comp20);
}

void ImprimeBoletosPreImpressos(TDataSet& titulos, TRDprint& impressora, const LeiauteBoletoPreImpresso& leiaute)
{
    if (!titulos.Active())
        titulos.Open();
    // Read once, before the loop: starting at 500, three titles get 500, 501 and 502, whatever the
    // later rows hold in this column.
    double numero = titulos.FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).AsFloat();
    titulos.First();
    // Configura may be left empty, but Imprime is called unchecked for each row, so a layout must
    // set it.
    if (leiaute.Configura)
        leiaute.Configura(impressora);
    impressora.Abrir();
    QList<QPair<int, double>> impressos;  // title, boleto number
    try {
        while (!titulos.Eof()) {
            leiaute.Imprime(impressora, titulos, numero);
            impressos.append({titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger(), numero});
            titulos.Next();
            numero += 1;
            // Breaking only when another row follows avoids a blank form at the end: three titles
            // make two breaks.
            if (!titulos.Eof())
                impressora.Novapagina();
        }
    } catch (...) {
        // Rethrowing skips the update below, so a failure on one page leaves all titles of the run
        // unmarked.
        impressora.Abandona();
        throw;
    }
    // A cancelled set-up prints nothing, so nothing is marked.
    if (!impressora.Setup()) {
        // This is a normal return: the caller gets no exception and no sign that the set-up was
        // cancelled.
        impressora.Abandona();
        return;
    }
    impressora.Fechar();  // throws when the printer refuses the job

    TQuery upd;
    upd.SetSQLText(QStringLiteral("/*PRG #4412*/ UPDATE KORVU_FIN.TITULO_RECEBER"
                                  "    SET NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"
                                  "  WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // In the caller's transaction when one is open; otherwise in one of its own.
    TTransactionGuard transacao(*upd.Database());
    for (const auto& [titulo, boleto] : impressos) {
        // Pattern "0" stores the number without thousands separators or decimals: 12345 becomes
        // "12345", while TextoNumeroBoleto would give "12.345".
        upd.ParamByName(QStringLiteral("numero_titulo_banco")).SetAsString(FormatFloat(QStringLiteral("0"), boleto));
        upd.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsInteger(titulo);
        upd.ExecSQL();
    }
    transacao.Commit();
}
