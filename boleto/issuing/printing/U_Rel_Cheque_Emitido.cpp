/*
 * Lists issued cheques title by title, with a subtotal per creditor group and a grand total. The
 * constructor builds the bands on the base report, and Abre sets the bank name, runs the query and
 * connects it before printing. The totals are not computed by the query: they are added up in
 * members as detail bands print, and the group and summary bands read them, so they depend on the
 * bands' printing order.
 */
#include "boleto/issuing/printing/U_Rel_Cheque_Emitido.h"

#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/report/TDataSetSource.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

TQRLabel* rotulo(TQRBand* b, double left, double top, const QString& texto, double width = 40)
{
    return RotuloLinha(b, left, top, width, 4, texto, 8);
}

// Every field sits at the same height in its band, so only the left edge and width vary. A money
// format is left to the caller.
TQRDBText* campo(TQRBand* b, double left, double width, const QString& nome, bool direita = false)
{
    TQRDBText* t = b->Add<TQRDBText>();
    t->Left = left;
    t->Top = 0.5;
    t->Width = width;
    t->Height = 4;
    t->Font.Size = 8;
    t->WordWrap = false;
    t->DataField = nome;
    if (direita)
        t->Alignment = taRightJustify;
    return t;
}

}  // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(QObject* owner) : TF_Relatorio_Default(owner), Q_Cheque(new TQuery(this))
{
    ReportTitle = QStringLiteral("Relação Cheques Emitidos");
    QRLabel1->Caption = QStringLiteral("Relação Cheques Emitidos");
    Page.PaperSize = QPageSize::Letter;
    QRBand4->Enabled = false;  // no page footer

    TQRBand* cabecalho = AddBand(rbColumnHeader, 11, QStringLiteral("ColumnHeaderBand1"));
    QRLabelBanco = rotulo(cabecalho, 0.5, 0.5, QString(), 190);
    // The left edges repeat those of the detail fields below; move a column in both places.
    const struct { double left; const char* texto; } titulos[] = {{0.5, "Cta. Contabil"}, {17.7, "No. Título"}, {38.9, "No. Tit. Banco"},
                                                                 {69.6, "Data"}, {91.0, "Cheque"}, {110.1, "Favorecido"}};
    for (const auto& t : titulos) {
        TQRLabel* r = rotulo(cabecalho, t.left, 6, QString::fromUtf8(t.texto), 30);
        r->Font.Bold = true;
        r->Font.Size = 7;
    }
    TQRLabel* v = rotulo(cabecalho, 173.3, 6, QStringLiteral("Valor"), 22);
    v->Alignment = taRightJustify;
    v->Font.Bold = true;

    // A group is a run of rows with the same creditor code. The query sorts by date before
    // creditor, so a creditor can come up again on a later date with a subtotal of its own.
    TQRGroup* grupo = AddGroup(QStringLiteral("CODIGO_FORNECEDOR"), 5, 6, QStringLiteral("QRGroup1"));
    TQRDBText* fornecedor = campo(grupo->Header, 0.5, 190, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    fornecedor->Font.Bold = true;
    fornecedor->OnPrint = [](TQRCustomLabel*, QString& t) { t = QStringLiteral("Fornecedor ") + t; };
    // Clears the subtotal before the first row of the group is added.
    grupo->Header->BeforePrint = [this](TQRBand*, bool&) { totalGrupo_ = 0; };
    QRLabelTotalGrupo = rotulo(grupo->Footer, 167.7, 0.5, QString(), 27.5);
    QRLabelTotalGrupo->Alignment = taRightJustify;
    QRLabelTotalGrupo->Font.Bold = true;
    // By the time the footer prints, all rows of its group have been added. The text is trimmed so
    // that stray blanks do not spoil the right alignment.
    grupo->Footer->BeforePrint = [this](TQRBand*, bool&) { QRLabelTotalGrupo->Caption = FormatFloat(kValor, totalGrupo_).trimmed(); };

    TQRBand* detalhe = AddBand(rbDetail, 5, QStringLiteral("DetailBand1"));
    campo(detalhe, 0.5, 16.7, QStringLiteral("CODIGO_CONTA_CONTABIL"), true);
    campo(detalhe, 17.7, 20, QStringLiteral("NUMERO_TITULO"));
    campo(detalhe, 38.9, 30, QStringLiteral("NUMERO_TITULO_BANCO"));
    campo(detalhe, 69.6, 20, QStringLiteral("DATA"));
    campo(detalhe, 91.0, 18, QStringLiteral("DOCUMENTO"));
    campo(detalhe, 110.1, 62, QStringLiteral("NOMINAL"));
    campo(detalhe, 173.3, 22.0, QStringLiteral("VALOR"), true)->DisplayFormat = kValor;
    // Both totals grow together, and only the subtotal is reset: rows of 100.00 and 50.00 in one
    // group and 30.00 in the next give subtotals of 150.00 and 30.00, and a total of 180.00.
    detalhe->BeforePrint = [this](TQRBand*, bool&) {
        const double valor = Q_Cheque->FieldByName(QStringLiteral("VALOR")).AsFloat();
        totalGrupo_ += valor;
        total_ += valor;
    };

    TQRBand* resumo = AddBand(rbSummary, 7, QStringLiteral("SummaryBand1"));
    rotulo(resumo, 110.1, 1, QStringLiteral("Total"))->Font.Bold = true;
    QRLabelTotal = rotulo(resumo, 167.7, 1, QString(), 27.5);
    QRLabelTotal->Alignment = taRightJustify;
    QRLabelTotal->Font.Bold = true;
    resumo->BeforePrint = [this](TQRBand*, bool&) { QRLabelTotal->Caption = FormatFloat(kValor, total_).trimmed(); };
    // Starts each run from zero, so running the same report again does not add to the earlier
    // totals. The base report's handler is called from here to keep its own preparation.
    BeforePrint = [this](TQuickRep* s, bool& imprime) {
        totalGrupo_ = total_ = 0;
        F_Relatorio_DefaultBeforePrint(s, imprime);
    };
}

TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido() = default;

void TF_Rel_Cheque_Emitido::Abre(const QString& chaves, const QString& nomeBanco)
{
    QRLabelBanco->Caption = QStringLiteral("Banco: ") + nomeBanco;
    // The keys are numbers the form collected; an empty list lists nothing. Each column is of one
    // type in both branches (the account code a text, as the server's UNION needs), and the title
    // breaks a tie of one creditor's cheque: a server has no row order of its own.
    const QString lista = chaves.isEmpty() ? QStringLiteral("NULL") : chaves;
    // The first half gives a row per paid title, with the supplier's name and code taken before
    // the client's. The second gives one row per cheque without a paid title: account '0', code 0,
    // the payee as creditor and the cheque's full amount. The sort is by position: date, creditor
    // code, cheque number, then title key. A column inserted before these changes the order, and
    // with it the groups.
    Q_Cheque->SetSQLText(QStringLiteral(
        "/*PRG #4383*/\n"
        "SELECT M.DOCUMENTO, M.DATA,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL.CODIGO_CONTA_CONTABIL ELSE F.CODIGO_CONTA_CONTABIL END CODIGO_CONTA_CONTABIL,\n"
        "       NVL(F.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR, NVL(F.CODIGO_FORNECEDOR, CL.CODIGO_CLIENTE) CODIGO_FORNECEDOR,\n"
        "       M.NOMINAL, P.VALOR_LIQUIDO VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO\n"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M\n"
        "  JOIN KORVU_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVU_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
        "UNION ALL\n"
        "SELECT M.DOCUMENTO, M.DATA, '0', M.NOMINAL, 0, M.NOMINAL, M.VALOR, 0, '', '', NULL\n"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M\n"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P2\n"
        "                    WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND P2.SEQUENCIAL_TITULO_PAGAR > 0)\n"
        " ORDER BY 2, 5, 1, 8")
                             .arg(lista));
    Q_Cheque->Open();
    // Set after Open, when the result's fields exist.
    Q_Cheque->FieldByName(QStringLiteral("DATA")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The report only points to the source, so fonte_ must keep it alive until printing is over.
    fonte_ = std::make_unique<TDataSetSource>(Q_Cheque);
    DataSet = fonte_.get();
}
