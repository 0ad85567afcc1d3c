/*
 * Lays out the listing of receivables and fills in what has to be known before printing. The
 * constructor builds the bands from one column table without reading any row; Prepara then walks
 * the dataset for the totals, connects it to the detail band's report and writes the status marks.
 * The caller sets the ppCheck flags before Prepara, which copies them, and fills the company and
 * user labels itself. The dataset is borrowed and must outlive the report.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Relatorio.h"

#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/report/TDataSetSource.h"
#include "shared/U_KORVU.h"

namespace {

const QString kValorRelatorio = QStringLiteral("##,##0.00");

TQRLabel* rotuloRelatorio(TQRBand* b, double left, double top, const QString& texto, double width, double fonte = 7)
{
    return RotuloLinha(b, left, top, width, 3.6, texto, fonte);
}

// The field ends at 0.4 + 3.6 = 4.0 mm, just inside the 4.2 mm detail band; a taller field needs a
// taller band.
TQRDBText* campoRelatorio(TQRBand* b, double left, double width, const char* nome, const QString& formato = {}, bool direita = false)
{
    TQRDBText* t = b->Add<TQRDBText>();
    t->Left = left;
    t->Top = 0.4;
    t->Width = width;
    t->Height = 3.6;
    t->Font.Size = 7;
    t->WordWrap = false;
    t->DataField = QString::fromLatin1(nome);
    t->DisplayFormat = formato;
    if (direita)
        t->Alignment = taRightJustify;
    return t;
}

// One row drives both the header label and the detail field, so a caption cannot drift from its
// data. The valor flag right-aligns both and gives the field the money format. Keep left + width
// below the next left: "Vr. Original" ends at 125 + 21 = 146 and the next column starts at 147.
struct TColunaRelatorio {
    const char* titulo;
    const char* campo;
    double left;
    double width;
    bool valor;
};

// Columns of the listing (mm on an A4 page in portrait).
const TColunaRelatorio kColunasRelatorio[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8, false},           {"Chave", "CHAVE", 9, 10, false},
    {"Esp.", "CODIGO_ESPECIE", 20, 8, false},          {"Número", "NUMERO_TITULO", 29, 17, false},
    {"Favorecido", "DESCRICAO_TITULO", 47, 44, false}, {"Emissão", "DATA_EMISSAO", 92, 15, false},
    {"Vencimento", "DATA_VENCIMENTO", 108, 16, false}, {"Vr. Original", "VALOR", 125, 21, true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 147, 21, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 169, 21, true},
};

}  // namespace

TppRelatorioTitulosReceber::TppRelatorioTitulosReceber(TDataSet* titulos, QObject* owner) : TQuickRep(owner), titulos_(titulos)
{
    ReportTitle = QStringLiteral("Listagem de Títulos a Receber");

    TQRBand* titulo = AddBand(rbTitle, 20, QStringLiteral("ppTitleBand1"));
    ppLblTitulo = rotuloRelatorio(titulo, 0, 0.5, QStringLiteral("Listagem de Títulos a Receber"), 190, 12);
    ppLblTitulo->Font.Bold = true;
    ppLblTitulo->Height = 6;
    ppLblTitulo->Alignment = taCenter;
    const char* caixas[] = {"Abertos", "Liquidados", "Vencidos"};
    // The boxes stand 30 mm apart: for i = 2 the frame is at 61, its mark at 61.55 and its caption
    // at 65.5. The marks stay blank until Prepara, whose array of flags must keep the order of
    // these captions.
    for (int i = 0; i < 3; ++i) {
        TQRShape* caixa = titulo->Add<TQRShape>();
        caixa->Left = 1 + i * 30;
        caixa->Top = 9;
        caixa->Width = 3.2;
        caixa->Height = 3.2;
        marcas_[i] = rotuloRelatorio(titulo, 1.55 + i * 30, 8.9, QString(), 3, 7);
        marcas_[i]->Font.Bold = true;
        rotuloRelatorio(titulo, 5.5 + i * 30, 8.9, QString::fromLatin1(caixas[i]), 22, 8);
    }
    TQRLabel* empresa = rotuloRelatorio(titulo, 1, 14, QStringLiteral("Empresa:"), 18, 8);
    empresa->Font.Bold = true;
    ppLblEmpresa = rotuloRelatorio(titulo, 19, 14, QString(), 171, 8);

    TQRBand* cabecalho = AddBand(rbColumnHeader, 5.5, QStringLiteral("ppHeaderBand1"));
    cabecalho->Frame.DrawBottom = true;
    for (const TColunaRelatorio& c : kColunasRelatorio) {
        TQRLabel* l = rotuloRelatorio(cabecalho, c.left, 1, QString::fromUtf8(c.titulo), c.width);
        l->Font.Bold = true;
        if (c.valor)
            l->Alignment = taRightJustify;
    }

    TQRBand* detalhe = AddBand(rbDetail, 4.2, QStringLiteral("ppDetailBand1"));
    for (const TColunaRelatorio& c : kColunasRelatorio) {
        TQRDBText* t = campoRelatorio(detalhe, c.left, c.width, c.campo, c.valor ? kValorRelatorio : QString(), c.valor);
        // A long customer name goes on a second line of its row instead of losing its end.
        if (qstrcmp(c.campo, "DESCRICAO_TITULO") == 0) {
            t->WordWrap = true;
            t->AutoStretch = true;
        }
    }

    TQRBand* resumo = AddBand(rbSummary, 11, QStringLiteral("ppSummaryBand1"));
    resumo->Frame.DrawTop = true;
    rotuloRelatorio(resumo, 100, 1.5, QStringLiteral("Total"), 20, 8)->Font.Bold = true;
    // The two later totals repeat the left and width of their columns. This one starts 4 mm before
    // its column to hold a longer sum, yet 121 + 25 = 146 is the same right edge, so the
    // right-aligned figures still line up.
    ppTotalOriginal = rotuloRelatorio(resumo, 121, 1.5, QString(), 25, 7);
    ppTotalRecebido = rotuloRelatorio(resumo, 147, 1.5, QString(), 21, 7);
    ppTotalAtualizado = rotuloRelatorio(resumo, 169, 1.5, QString(), 21, 7);
    for (TQRLabel* l : {ppTotalOriginal, ppTotalRecebido, ppTotalAtualizado}) {
        l->Alignment = taRightJustify;
        l->Font.Bold = true;
    }
    // Titles of several currencies: their face values summed above mean little alone, so the
    // sum of each currency follows.
    ppTotaisMoeda = rotuloRelatorio(resumo, 1, 6, QString(), 189, 7);
    ppTotaisMoeda->Alignment = taRightJustify;

    TQRBand* rodape = AddBand(rbPageFooter, 6, QStringLiteral("ppFooterBand1"));
    rodape->Frame.DrawTop = true;
    rotuloRelatorio(rodape, 0, 1.5, QStringLiteral("Korvu - Sistemas Corporativos"), 50);
    TQRLabel* emissao = rotuloRelatorio(rodape, 60, 1.5, QString(), 50);
    // The time is asked for when the label prints, because this constructor runs before Prepara
    // sets PrintDateTime.
    emissao->OnPrint = [this](TQRCustomLabel*, QString& texto) {
        texto = QStringLiteral("Emissão: ") + FormatDateTime(QStringLiteral("dd/mm/yyyy h:nn:ss"), PrintTimestamp());
    };
    TQRSysData* pagina = rodape->Add<TQRSysData>();
    pagina->Data = qrsPageNumber;
    pagina->Text = QStringLiteral("Página ");
    pagina->Left = 115;
    pagina->Top = 1.5;
    pagina->Width = 25;
    pagina->Height = 3.6;
    pagina->Font.Size = 7;
    TQRLabel* usuario = rotuloRelatorio(rodape, 145, 1.5, QStringLiteral("Usuário:"), 14);
    usuario->Alignment = taRightJustify;
    ppNomeUsuario = rotuloRelatorio(rodape, 160, 1.5, QString(), 30);
}

// Defined here because the header only forward-declares TDataSetSource, and unique_ptr needs the
// complete type to delete it.
TppRelatorioTitulosReceber::~TppRelatorioTitulosReceber() = default;

void TppRelatorioTitulosReceber::Prepara()
{
    // Clearing the sums first lets Prepara run again on the same object without adding the rows
    // twice. With no open dataset they stay at zero.
    TotalOriginal = TotalRecebido = TotalAtualizado = Currency();
    TotaisOriginaisPorMoeda.clear();
    if (titulos_ && titulos_->Active()) {
        // The loop moves the dataset's own cursor, so the current row is remembered and put back
        // afterwards; otherwise whoever shares the dataset would be left at its end.
        const int atual = titulos_->RecNo();
        const TField* cifra = titulos_->FindField(QStringLiteral("CIFRA"));
        const TField* nacional = titulos_->FindField(QStringLiteral("CIFRA_MOEDA_NACIONAL"));
        for (titulos_->First(); !titulos_->Eof(); titulos_->Next()) {
            TotalOriginal += titulos_->FieldByName(QStringLiteral("VALOR")).AsCurrency();
            // A row without its own sign counts under the national one, and under an empty key if
            // that is missing too. Both fields are optional, hence FindField. Rows of US$ 100, US$
            // 100 and an unsigned 50 with national sign R$ give US$ 200 and R$ 50.
            QString moeda = cifra ? cifra->AsString().trimmed() : QString();
            if (moeda.isEmpty() && nacional)
                moeda = nacional->AsString().trimmed();
            TotaisOriginaisPorMoeda[moeda] += titulos_->FieldByName(QStringLiteral("VALOR")).AsCurrency();
            TotalRecebido += titulos_->FieldByName(QStringLiteral("VALOR_RECEBIDO_GRID")).AsCurrency();
            TotalAtualizado += titulos_->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency();
        }
        if (atual > 0)
            titulos_->SetRecNo(atual);
        // DataSet gets a raw pointer, so fonte_ has to keep the source alive while pages are made,
        // and DataSet must be reassigned whenever fonte_ is replaced.
        fonte_ = std::make_unique<TDataSetSource>(titulos_);
        DataSet = fonte_.get();
    }
    ppTotalOriginal->Caption = FormatFloat(kValorRelatorio, TotalOriginal.ToDouble()).trimmed();
    ppTotalRecebido->Caption = FormatFloat(kValorRelatorio, TotalRecebido.ToDouble()).trimmed();
    ppTotalAtualizado->Caption = FormatFloat(kValorRelatorio, TotalAtualizado.ToDouble()).trimmed();
    QStringList porMoeda;
    // With a single currency this line would repeat the total above it, so it stays blank. QMap
    // iterates in key order, which puts R$ before US$ whatever the order of the rows.
    if (TotaisOriginaisPorMoeda.size() > 1)
        for (auto i = TotaisOriginaisPorMoeda.cbegin(); i != TotaisOriginaisPorMoeda.cend(); ++i)
            porMoeda << (i.key().isEmpty() ? QString() : i.key() + QStringLiteral(" ")) + FormatFloat(kValorRelatorio, i.value().ToDouble()).trimmed();
    ppTotaisMoeda->Caption = porMoeda.isEmpty() ? QString() : QStringLiteral("Vr. Original por moeda: ") + porMoeda.join(QStringLiteral("   "));
    const bool marcas[] = {ppCheckAbertos, ppCheckLiquidados, ppCheckVencidos};
    for (int i = 0; i < 3; ++i)
        marcas_[i]->Caption = marcas[i] ? QStringLiteral("X") : QString();
    PrintDateTime = DataServidor();
}
