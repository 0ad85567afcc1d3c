/*
 * Lays out the inconsistency report of a remittance job and feeds it from the log table. The
 * constructor sets the query text, wraps the query in a data source the report can walk, and
 * builds the title, heading and detail bands from one column table. It does not open the query:
 * the caller fills the three title captions, binds SEQUENCIAL_PAGAMENTO and SESSAO, opens it and
 * only then previews.
 */
#include "payments/remittance/U_Relatorio_Log_Remessa_Pagfor.h"

#include "platform/data/TQuery.h"
#include "platform/report/TReportDataSource.h"

namespace {

// The report walks the log query through this.
class TFonteConsulta : public TReportDataSource {
public:
    explicit TFonteConsulta(TQuery* q) : q_(q) {}
    void First() override { q_->First(); }
    void Next() override { q_->Next(); }
    // A closed query counts as finished, so a report run before Open finds no rows to walk.
    bool Eof() const override { return !q_->Active() || q_->Eof(); }
    QVariant FieldValue(const QString& name) const override
    {
        // A name the query lacks yields a null value instead of an error.
        TField* f = q_->FindField(name);
        return f ? f->Value() : QVariant();
    }
    QStringList FieldNames() const override { return q_->FieldNames(); }
    bool IsEmpty() override { return !q_->Active() || q_->IsEmpty(); }

private:
    // Borrowed, not deleted here.
    TQuery* q_;
};

struct TColuna {
    const char* titulo;
    const char* campo;
    double esquerda;  // mm
    double largura;
};

// Each column starts 1 mm after the previous one ends (19 + 28 = 47, next at 48); the last ends at
// 190 mm. The supplier's name has no title, standing beside the code under "Fornecedor".
const TColuna kColunas[] = {
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 0, 18},
    {"Título", "NUMERO_TITULO", 19, 28},
    {"Fornecedor", "CODIGO_FORNECEDOR", 48, 16},
    {"", "RAZAO_SOCIAL", 65, 50},
    {"Observação", "OBSERVACAO", 116, 74},
};

}  // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(QObject* owner)
    : TF_Relatorio_Default(owner), Q_Relatorio(new TQuery(this))
{
    QRLabel1->Caption = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
    ReportTitle = QRLabel1->Caption;
    // ORDEM comes from a sequence at insertion, so rows print in the order they were logged.
    Q_Relatorio->SetSQLText(QStringLiteral(
        "/*PRG #7326*/\n"
        "SELECT L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, L.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, L.OBSERVACAO\n"
        "  FROM KORVU_FIN.LOG_REMESSA_PAGFOR L\n"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = L.CODIGO_FORNECEDOR\n"
        " WHERE L.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND L.SESSAO = :SESSAO\n"
        " ORDER BY L.ORDEM"));
    fonte_ = std::make_unique<TFonteConsulta>(Q_Relatorio);
    DataSet = fonte_.get();

    TitleBand1 = AddBand(rbTitle, 18, QStringLiteral("TitleBand1"));
    auto cabecalho = [this](const QString& nome, double topo) {
        auto* l = TitleBand1->Add<TQRLabel>(nome);
        l->Left = 0;
        l->Top = topo;
        l->AutoSize = true;
        l->Font.Size = 9;
        return l;
    };
    QRLabelCabecalho1 = cabecalho(QStringLiteral("QRLabelCabecalho1"), 1);
    QRLabelCabecalho2 = cabecalho(QStringLiteral("QRLabelCabecalho2"), 6.5);
    QRLabelCabecalho3 = cabecalho(QStringLiteral("QRLabelCabecalho3"), 12);

    ColumnHeaderBand1 = AddBand(rbColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = AddBand(rbDetail, 5, QStringLiteral("DetailBand1"));
    // Counts untitled columns too, so label and field numbers match: there is a QRDBText4 but no
    // QRLabelColuna4.
    int n = 0;
    for (const TColuna& c : kColunas) {
        ++n;
        if (*c.titulo) {
            auto* t = ColumnHeaderBand1->Add<TQRLabel>(QStringLiteral("QRLabelColuna%1").arg(n));
            t->Caption = QString::fromUtf8(c.titulo);
            t->Left = c.esquerda;
            t->Top = 1;
            t->Width = c.largura;
            t->AutoSize = true;
            t->Font.Size = 8;
            t->Font.Bold = true;
        }
        auto* d = DetailBand1->Add<TQRDBText>(QStringLiteral("QRDBText%1").arg(n));
        d->DataField = QLatin1String(c.campo);
        d->Left = c.esquerda;
        d->Top = 0.5;
        d->Width = c.largura;
        d->Font.Size = 8;
        d->AutoStretch = true;
    }
}

// Defined here because the header only forward-declares TReportDataSource, and unique_ptr needs
// the complete type to delete it.
TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor() = default;
