/*
 * Prints a promissory note for each title whose key is in KORVU.CLAUSULA_IN under CHAVE 0,
 * followed by a listing of the titles converted into it. The constructor sets the SQL and lays out
 * the bands but opens no query. Abre runs the main query; before each note the detail band runs
 * the second query for the current title and writes the due date and the amount in words. Those
 * two texts are broken over pairs of labels by the labels' own font and widths, so moving or
 * resizing a label also changes where its text wraps.
 */
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"

#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/TDataSetSource.h"
#include "shared/Rotinas.h"
#include "shared/TExtenso.h"
#include "shared/U_KORVU.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {

// Without a width the label starts at 60 mm and sizes itself to its text. With one, AutoSize stays
// off and Width keeps the value given, which DetailBand1BeforePrint relies on when it uses the
// widths as wrapping limits.
TQRLabel* rotuloNota(TQRBand* b, double left, double top, const QString& texto, double width = 0, double size = 9)
{
    TQRLabel* l = RotuloLinha(b, left, top, width > 0 ? width : 60, 4.5, texto, size);
    l->AutoSize = width <= 0;
    return l;
}

TQRDBText* campoNota(TQRBand* b, double left, double top, double width, const QString& campo, TQRAlignment alinhamento = taLeftJustify,
                     double size = 9)
{
    TQRDBText* t = b->Add<TQRDBText>();
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->Height = 4.5;
    t->Font.Size = size;
    t->WordWrap = false;
    t->DataField = campo;
    t->Alignment = alinhamento;
    return t;
}

// The height of 0.5 mm suits a horizontal rule; a caller asking for a rectangle has to set Height
// itself, as the note's frame does.
TQRShape* linhaNota(TQRBand* b, double left, double top, double width, TQRShapeType tipo = qrsHorLine)
{
    TQRShape* s = b->Add<TQRShape>();
    s->Shape = tipo;
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = 0.5;
    return s;
}

}  // namespace

// Breaks a text at its spaces into two lines of different widths, filling what is left of both
// with asterisks. If the first line holds "dez reais * *" and no more, the second is asterisks
// alone; an empty text gives two lines of asterisks. Whatever does not fit the second line is not
// returned, which is how the surplus asterisks drop out.
std::pair<QString, QString> DuasLinhasComAsteriscos(const QString& texto, const TQRFont& fonte, double largura1Mm, double largura2Mm)
{
    // The text has to be measured in the font the labels print with, or the lines would break too
    // early or run past the label. A width of 171.7 mm becomes 17170 in the units of this font.
    const QFontMetricsF fm(ReportQFont(fonte));
    // The font is sized in hundredths of a millimetre.
    const double larguras[2] = {largura1Mm * 100, largura2Mm * 100};
    int l = 0;
    // Captures l by reference, so the same test applies the first width while l is 0 and the
    // second once the loop moves to 1.
    const auto cabe = [&](const QString& t) { return fm.horizontalAdvance(t) <= larguras[l]; };
    QString completo = texto.simplified();
    // Each asterisk brings its own leading space, so the split below makes it a separate word that
    // wraps like the others. The count has to exceed what both lines can hold, or the second would
    // end in blank space.
    completo += RepeteTexto(QStringLiteral(" *"), 300);
    const QStringList palavras = completo.split(u' ', Qt::SkipEmptyParts);
    QStringList linhas{QString(), QString()};
    int i = 0;
    for (; l < 2; ++l) {
        QString& linha = linhas[l];
        while (i < palavras.size()) {
            const QString tentativa = linha.isEmpty() ? palavras[i] : linha + u' ' + palavras[i];
            // A word wider than the whole line is still accepted when the line is empty; without
            // that second condition it would leave the line blank. The index i is not advanced on
            // the break, so the word that did not fit opens the next line.
            if (!cabe(tentativa) && !linha.isEmpty())
                break;
            linha = tentativa;
            ++i;
        }
    }
    return {linhas[0], linhas[1]};
}

// Day and year go through TExtenso::Inteiro, while the month arrives already as a name. The fixed
// "dia(s)" serves day 1 and the other days alike.
QString DataPorExtensoNota(int dia, const QString& mes, int ano)
{
    return TExtenso::Inteiro(dia) + QStringLiteral(" dia(s) do mês de ") + mes + QStringLiteral(" do ano de ") + TExtenso::Inteiro(ano);
}

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(QObject* owner)
    : TF_Relatorio_Default(owner), Q_Relatorio(new TQuery(this)), Q_Titulos(new TQuery(this))
{
    ReportTitle = QStringLiteral("Nota Promissória");
    QRLabel1->Caption = QStringLiteral("Nota Promissória");
    Page.PaperSize = QPageSize::Custom;
    // 210,1 × 137,6 mm as printed: the sheet is given standing and printed lying, so that the
    // bands (and their frames) take the whole width.
    Page.PaperWidth = 137.6;
    Page.PaperHeight = 210.1;
    Page.Orientation = poLandscape;
    // Lying down, the sheet leaves 210.1 − 20 = 190.1 mm across and 137.6 − 20 = 117.6 mm down
    // between the margins. The frame (1.1 + 187.6 = 188.7) and the closing rule of 190.0 are sized
    // to stay within that width.
    Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = 10;
    PrintIfEmpty = true;
    QRBand2->Enabled = false;  // no logo and title
    QRBand4->Enabled = false;  // no printing date and page number

    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    // Both joins are inner, so a title without its customer or company row gets no note. Day and
    // year come as text, while the month is taken from the full date when printed. The column
    // DATA_EMISSAO is not a date here but a text of the company's city, state and the issue date.
    Q_Relatorio->SetSQLText(QStringLiteral(
        "/*PRG# 8005*/ SELECT T.SEQUENCIAL_TITULO_RECEBER, TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,"
        " T.DATA_VENCIMENTO, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,"
        " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CNPJ CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,"
        " C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.RG RG,"
        " C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE,"
        " E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO"
        " FROM KORVU_FIN.TITULO_RECEBER T"
        " JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 0)"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    // The titles a note settles: those converted into its title, with what their settlement by
    // the conversion received (the conversion settles through RECEBIMENTO_FATURA).
    Q_Titulos->setObjectName(QStringLiteral("Q_Titulos"));
    // D finds the conversion that created the note's title and O the titles that went into it, so
    // when one conversion creates several titles, each of their notes lists all the origins. Only
    // settlements of kind 'V' are summed: a title of 1,000.00 with 300.00 received in cash and
    // 700.00 by conversion shows 700.00 as settled. NVL gives 0 when there is none.
    Q_Titulos->SetSQLText(QStringLiteral(
        "/*PRG# 8005*/ SELECT T.NUMERO_TITULO, T.VALOR,"
        " (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_FATURA R JOIN KORVU_FIN.TIPO_BAIXA B"
        "   ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND B.TIPO = 'V') VALOR_LIQUIDO"
        " FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER D"
        " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER O ON O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO AND O.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL"
        " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM"
        " WHERE D.SEQUENCIAL_TITULO_DESTINO = :sequencial_titulo_receber ORDER BY T.NUMERO_TITULO"));

    // The report and the listing's band and fields take raw pointers to these sources, so they are
    // created before the bands and must live as long as the report.
    fonte_ = std::make_unique<TDataSetSource>(Q_Relatorio);
    fonteTitulos_ = std::make_unique<TDataSetSource>(Q_Titulos);
    DataSet = fonte_.get();

    DetailBand1 = AddBand(rbDetail, 79.1, QStringLiteral("DetailBand1"));
    TQRBand* b = DetailBand1;
    TQRShape* moldura = linhaNota(b, 1.1, 1.1, 187.6, qrsRectangle);
    moldura->Height = 76.7;
    rotuloNota(b, 106.9, 3.2, QStringLiteral("Vencimento"));
    campoNota(b, 126.2, 3.2, 5.8, QStringLiteral("DIA_VENCIMENTO"), taCenter);
    rotuloNota(b, 132.8, 3.2, QStringLiteral("de"));
    TQRDBText* mes = campoNota(b, 138.4, 3.2, 33.3, QStringLiteral("DATA_VENCIMENTO"), taCenter);
    // The handler receives the date as text and parses it again, so this field must keep a format
    // StrToDate can read.
    mes->OnPrint = [](TQRCustomLabel*, QString& t) { t = NomeMes(StrToDate(t).month()); };
    rotuloNota(b, 172.0, 3.2, QStringLiteral("de"));
    campoNota(b, 176.7, 3.2, 9.8, QStringLiteral("ANO_VENCIMENTO"), taRightJustify);
    TQRLabel* numero = rotuloNota(b, 3.7, 11.9, QStringLiteral("Nº"), 0, 11);
    numero->Font.Bold = true;
    // A little right of the designed 9,3 mm: at 11 pt bold the number touched "Nº".
    campoNota(b, 11.5, 11.9, 78, QStringLiteral("NUMERO_TITULO"), taLeftJustify, 11)->Font.Bold = true;
    TQRDBText* valor = campoNota(b, 150.3, 11.9, 36.2, QStringLiteral("VALOR"), taRightJustify, 11);
    valor->Font.Bold = true;
    valor->DisplayFormat = QStringLiteral("#,##0.00");
    // The currency sign apart from the amount, as the note's other amounts are written.
    valor->OnPrint = [](TQRCustomLabel*, QString& t) { t = QStringLiteral("R$ ") + t; };
    rotuloNota(b, 3.7, 19.8, QStringLiteral("Ao (s)"));
    Linha1ExtensoData = rotuloNota(b, 14.3, 19.8, QString(), 171.7);
    Linha1ExtensoData->Name = QStringLiteral("Linha1ExtensoData");
    // Shorter than the first line because "pagarei..." follows on the same row: this label ends at
    // 3.7 + 100.5 = 104.2 mm and that text starts at 105.8.
    Linha2ExtensoData = rotuloNota(b, 3.7, 25.4, QString(), 100.5);
    Linha2ExtensoData->Name = QStringLiteral("Linha2ExtensoData");
    TQRLabel* pagarei = rotuloNota(b, 105.8, 25.7, QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"), 80.7);
    pagarei->Alignment = taRightJustify;
    rotuloNota(b, 3.7, 31.0, QStringLiteral("ao"));
    campoNota(b, 9.0, 31.0, 97.6, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    rotuloNota(b, 109.5, 31.0, QStringLiteral("CPF/CNPJ"));
    // The company's CNPJ is kept as digits; the note shows it as written on documents.
    campoNota(b, 129.1, 31.0, 53.2, QStringLiteral("CGC_EMPRESA"))->OnPrint = [](TQRCustomLabel*, QString& t) { t = FormataCnpjCpf(t); };
    rotuloNota(b, 3.7, 38.1, QStringLiteral("ou à sua ordem, a quantia de"));
    Linha1ValorExtenso = rotuloNota(b, 52.3, 38.1, QString(), 134.2);
    Linha1ValorExtenso->Name = QStringLiteral("Linha1ValorExtenso");
    Linha2ValorExtenso = rotuloNota(b, 3.7, 43.7, QString(), 182.8);
    Linha2ValorExtenso->Name = QStringLiteral("Linha2ValorExtenso");
    for (TQRLabel* l : {Linha1ValorExtenso, Linha2ValorExtenso}) {
        l->Transparent = false;
        l->Color = QColor(0xE4, 0xE4, 0xE4);
    }
    rotuloNota(b, 3.7, 50.0, QStringLiteral("em moeda corrente deste país, pagável em "));
    campoNota(b, 74.3, 50.0, 111.5, QStringLiteral("CIDADE_UF"));
    rotuloNota(b, 3.7, 59.5, QStringLiteral("Emitente:"));
    campoNota(b, 19.6, 59.5, 90.2, QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    campoNota(b, 115.1, 59.0, 70.4, QStringLiteral("DATA_EMISSAO"), taCenter);
    rotuloNota(b, 3.7, 64.6, QStringLiteral("CPF/CNPJ:"));
    campoNota(b, 23.3, 64.6, 41.0, QStringLiteral("CGC_CLIENTE"));
    // The identity document where the customer has one; nothing else stands in for it.
    campoNota(b, 65.6, 64.6, 44.5, QStringLiteral("RG"))->OnPrint = [](TQRCustomLabel*, QString& t) {
        t = t.trimmed().isEmpty() ? QString() : QStringLiteral("RG: ") + t.trimmed();
    };
    rotuloNota(b, 3.7, 70.1, QStringLiteral("Endereço:"));
    campoNota(b, 20.4, 70.1, 89.7, QStringLiteral("ENDERECO_CLIENTE"));
    linhaNota(b, 115.4, 69.6, 70.1);
    // This must run before the listing's lines print, since it opens the query they read for the
    // current note.
    b->BeforePrint = [this](TQRBand*, bool& imprime) { DetailBand1BeforePrint(imprime); };

    // The listing of the settled titles, after each note.
    TQRBand* cabecalho = AddBand(rbSubDetail, 5.6, QStringLiteral("ChildBand1"));
    cabecalho->Master = DetailBand1;
    cabecalho->Frame.DrawTop = cabecalho->Frame.DrawBottom = cabecalho->Frame.DrawLeft = cabecalho->Frame.DrawRight = true;
    rotuloNota(cabecalho, 76.2, 0.8, QStringLiteral("Número Título"), 0, 8)->Font.Bold = true;
    TQRLabel* vt = rotuloNota(cabecalho, 116.4, 0.8, QStringLiteral("Valor Título"), 30.7, 8);
    vt->Alignment = taRightJustify;
    vt->Font.Bold = true;
    TQRLabel* vl = rotuloNota(cabecalho, 154.5, 0.8, QStringLiteral("Valor Liquidado"), 30.7, 8);
    vl->Alignment = taRightJustify;
    vl->Font.Bold = true;
    // Switches the caption back on for each note, because the lines band turns it off. The label
    // is created further down, but the handler only runs at printing, when it exists.
    cabecalho->BeforePrint = [this](TQRBand*, bool&) { QRLabelReferente->Enabled = true; };

    TQRBand* linhas = AddBand(rbSubDetail, 4.8, QStringLiteral("SubDetailBand1"));
    linhas->Master = DetailBand1;
    linhas->DataSet = fonteTitulos_.get();
    // The lines draw only their sides; the header's frame closes the box at the top and the rule
    // in ChildBand2 closes it at the bottom.
    linhas->Frame.DrawLeft = linhas->Frame.DrawRight = true;
    QRLabelReferente = rotuloNota(linhas, 5.3, 0.4, QStringLiteral("Nota Promissória referente ao(s) Título(s) :"), 0, 8);
    // Both queries have a NUMERO_TITULO and a VALOR, so the listing's fields must name their
    // source to show the converted title and not the note's own.
    campoNota(linhas, 76.2, 0.4, 38, QStringLiteral("NUMERO_TITULO"), taLeftJustify, 8)->DataSet = fonteTitulos_.get();
    TQRDBText* valorTitulo = campoNota(linhas, 116.4, 0.4, 30.7, QStringLiteral("VALOR"), taRightJustify, 8);
    valorTitulo->DataSet = fonteTitulos_.get();
    valorTitulo->DisplayFormat = QStringLiteral("#,##0.00");
    TQRDBText* liquidado = campoNota(linhas, 154.5, 0.4, 30.7, QStringLiteral("VALOR_LIQUIDO"), taRightJustify, 8);
    liquidado->DataSet = fonteTitulos_.get();
    liquidado->DisplayFormat = QStringLiteral("#,##0.00");
    // With three converted titles the caption stands beside the first and is left out of the other
    // two. A line that was not printed does not use it up.
    linhas->AfterPrint = [this](TQRBand*, bool impresso) {
        if (impresso)
            QRLabelReferente->Enabled = false;
    };

    TQRBand* rodape = AddBand(rbSubDetail, 1.6, QStringLiteral("ChildBand2"));
    rodape->Master = DetailBand1;
    linhaNota(rodape, 0, 0, 190.0);

    BeforePrint = [this](TQuickRep* s, bool& imprime) { F_Relatorio_DefaultBeforePrint(s, imprime); };
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

// CLAUSULA_IN must hold the chosen keys before this call. Closing first makes the query run again,
// so a second call picks up a changed selection.
void TF_RRelatorioNotaPromissoria::Abre()
{
    Q_Relatorio->Close();
    Q_Relatorio->Open();
}

// Works on the current row of Q_Relatorio and leaves the print flag untouched, so no note is
// suppressed here.
void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint(bool&)
{
    // Closed before the parameter changes, so that Open runs the query for this note's title and
    // does not keep the previous note's rows.
    Q_Titulos->Close();
    Q_Titulos->ParamByName(QStringLiteral("sequencial_titulo_receber"))
        .SetAsInteger(Q_Relatorio->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    Q_Titulos->Open();
    const QDate vencimento = Q_Relatorio->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    // Only the first label's font is passed, yet it measures both lines. The two labels share the
    // default size of 9, so a font change on one has to be made on the other; the same holds for
    // the amount below.
    const auto data = DuasLinhasComAsteriscos(DataPorExtensoNota(vencimento.day(), NomeMes(vencimento.month()), vencimento.year()),
                                              Linha1ExtensoData->Font, Linha1ExtensoData->Width, Linha2ExtensoData->Width);
    Linha1ExtensoData->Caption = data.first;
    Linha2ExtensoData->Caption = data.second;
    TExtenso extenso = TExtenso::Reais();
    extenso.SetValor(Q_Relatorio->FieldByName(QStringLiteral("VALOR")).AsCurrency());
    const auto valor = DuasLinhasComAsteriscos(extenso.Texto(), Linha1ValorExtenso->Font, Linha1ValorExtenso->Width, Linha2ValorExtenso->Width);
    Linha1ValorExtenso->Caption = valor.first;
    Linha2ValorExtenso->Caption = valor.second;
}
