/*
 * Builds a cheque receipt as a report with a single detail band, printed once per row of the
 * query. The constructor lays out the band and ties its fields to column names; Abre then checks
 * the keys, runs the query and connects it, so it must be called before printing. Texts that no
 * column holds, the amount in words and the place and date, are filled in just before each band
 * prints.
 */
#include "boleto/issuing/printing/U_Recibo_Cheque.h"

#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/report/TDataSetSource.h"
#include "shared/TExtenso.h"
#include "shared/U_KORVU.h"

#include <QRegularExpression>

namespace {

// Stored as UTF-8 because of "MARÇO", so read it with fromUtf8; index 0 is January.
const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO",
                             "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

const QString kValor = QStringLiteral("##,###,##0.00");

// Shared base for the labels and fields: positions are in millimetres on the band, and the height
// follows the font size, so size 10 gives 4.5 and size 16 gives 7.2. The control is returned so
// that the caller can change it further.
template <class T>
T* controle(TQRBand* banda, double left, double top, double width, double size = 10)
{
    T* c = banda->Add<T>();
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = size * 0.45;
    c->Font.Size = size;
    c->WordWrap = false;
    return c;
}

// The width of 60 is only a start value, as AutoSize fits the label to its caption.
TQRLabel* rotulo(TQRBand* banda, double left, double top, const QString& texto, double size = 10)
{
    TQRLabel* l = controle<TQRLabel>(banda, left, top, 60, size);
    l->Caption = texto;
    l->AutoSize = true;
    return l;
}

// With valor set, the field gets the money format and is right-aligned; otherwise it prints as
// plain text from the left.
TQRDBText* campo(TQRBand* banda, double left, double top, double width, const QString& nome, bool valor = false, double size = 10)
{
    TQRDBText* t = controle<TQRDBText>(banda, left, top, width, size);
    t->DataField = nome;
    if (valor) {
        t->DisplayFormat = kValor;
        t->Alignment = taRightJustify;
    }
    return t;
}

void regua(TQRBand* banda, double left, double top, double width)
{
    TQRShape* s = banda->Add<TQRShape>();
    s->Shape = qrsHorLine;
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = 0.5;
}

}  // namespace

// The month is clamped before it indexes the table: 12 gives entry 11, DEZEMBRO. A null date has
// month 0, which becomes 1, so the text reads "0 de JANEIRO de 0" instead of reading outside the
// array.
QString LocalDataRecibo(const QString& cidade, const QDate& data)
{
    // Upper-cased with the accented letters too ("SÃO PAULO").
    return cidade.toUpper() + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ")
           + QString::fromUtf8(meses[std::clamp(data.month(), 1, 12) - 1]) + QStringLiteral(" de ") + QString::number(data.year());
}

TF_Recibo_Cheque::TF_Recibo_Cheque(QObject* owner) : TQuickRep(owner), Q_Recibo(new TQuery(this))
{
    ReportTitle = QStringLiteral("Recibos de Cheques");
    Page.PaperSize = QPageSize::A4;
    // With no margins, the band's coordinates count from the edge of the paper.
    Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = 0;
    // A query without rows prints no blank receipt.
    PrintIfEmpty = false;

    // Two bands of 133.6 take 267.2 of the 297 mm of an A4 page, and a third no longer fits; a
    // taller band must stay under half the page.
    TQRBand* b = DetailBand1 = AddBand(rbDetail, 133.6, QStringLiteral("DetailBand1"));
    rotulo(b, 8.7, 10.6, QStringLiteral("R E C I B O"), 16)->Font.Bold = true;
    rotulo(b, 50.8, 13.0, QStringLiteral("NUMERO DO CHEQUE:"));
    campo(b, 88.9, 13.0, 19.3, QStringLiteral("DOCUMENTO"))->Alignment = taRightJustify;
    rotulo(b, 121.2, 13.0, QStringLiteral("Banco: "), 9);
    campo(b, 135.5, 13.0, 70, QStringLiteral("NOME_BANCO"), false, 9);
    regua(b, 2.1, 18.3, 204.5);
    // Each row pairs a caption with a query column, so the names must match the aliases in Abre.
    const struct { double top; const char* texto; const char* campo; double left; double largura; } linhas[] = {
        {23.5, "VALOR............... R$", "VALOR_BRUTO", 65.4, 21.4},
        {29.9, "ACRÉSCIMOS.......... R$", "ACRESCIMO1", 65.1, 21.7},
        {35.5, ".....................R$", "ACRESCIMO2", 65.1, 21.7},
        {41.0, "DESCONTOS........... R$", "DESCONTO1", 65.1, 21.7},
        {46.6, ".....................R$", "DESCONTO2", 65.1, 21.7},
        {52.7, "LÍQUIDO............. R$", "VALOR_LIQUIDO", 65.4, 21.4}};
    for (const auto& l : linhas) {
        TQRLabel* r = rotulo(b, 12.7, l.top, QString::fromUtf8(l.texto));
        // The captions are padded with dots to 23 characters each, so only a fixed-width font
        // lines up the "R$".
        r->Font.Name = QStringLiteral("DejaVu Sans Mono");
        campo(b, l.left, l.top, l.largura, QString::fromLatin1(l.campo), true);
    }
    regua(b, 2.1, 59.3, 203.2);
    TQRDBText* empresa = campo(b, 6.9, 63.8, 200, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    empresa->OnPrint = [](TQRCustomLabel*, QString& v) { v = QStringLiteral("Recebemos de ") + v.toUpper(); };
    rotulo(b, 6.9, 69.8, QStringLiteral("A Importância de :"));
    QRLabelExtenso = controle<TQRLabel>(b, 48.9, 69.8, 161.1);
    // Room for an amount that wraps: the label ends at 84.1, just above the next text at 86.5.
    QRLabelExtenso->Height = 14.3;
    QRLabelExtenso->WordWrap = true;
    rotulo(b, 6.9, 86.5, QStringLiteral("Referente a:"));
    campo(b, 35.5, 86.5, 170, QStringLiteral("RELACAO_TITULOS"));
    QRLabelData = controle<TQRLabel>(b, 93.4, 92.6, 115);
    regua(b, 93.9, 104.8, 111.7);
    campo(b, 100.5, 109.5, 105, QStringLiteral("RAZAO_SOCIAL"));
    campo(b, 100.8, 115.4, 105, QStringLiteral("ENDERECO"));
    campo(b, 100.8, 120.9, 65, QStringLiteral("CIDADE"));
    campo(b, 167.2, 120.9, 10, QStringLiteral("UF"));
    rotulo(b, 100.8, 126.7, QStringLiteral("CNPJ/CPF"));
    campo(b, 121.4, 126.7, 60, QStringLiteral("CGC"));

    // Runs for each receipt with the query on its row. The words come from LIQUIDO, the cheque's
    // own amount, while the figure on the band is VALOR_LIQUIDO, the sum of the payments in the
    // group.
    b->BeforePrint = [this](TQRBand*, bool&) {
        TExtenso extenso;
        extenso.SetValor(Q_Recibo->FieldByName(QStringLiteral("LIQUIDO")).AsCurrency());
        // Upper-cased with the accented letters too ("TRÊS REAIS").
        QRLabelExtenso->Caption = extenso.Texto().toUpper();
        QRLabelData->Caption = LocalDataRecibo(Q_Recibo->FieldByName(QStringLiteral("CIDADE_EMPRESA")).AsString(),
                                               Q_Recibo->FieldByName(QStringLiteral("DATA")).AsDate());
    };
}

// Defined here because the header only forward-declares TDataSetSource, and the unique_ptr needs
// the full type to delete it.
TF_Recibo_Cheque::~TF_Recibo_Cheque() = default;

void TF_Recibo_Cheque::Abre(const QString& chaves, int empresa, double sequencialContaCorrente)
{
    // The keys go into the SQL as text, so only digits parted by single commas pass: "12,34" does,
    // while an empty text, "12," or "12, 34" throws before the query is touched.
    static const QRegularExpression soNumeros(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    if (!soNumeros.match(chaves).hasMatch())
        throw Exception(QStringLiteral("Nenhum cheque válido foi escolhido para o recibo."));
    // When the setting is 1, titles without a bank are left out, but only in the first half of the
    // UNION.
    const bool obrigaBanco = LeConfiguracao(QStringLiteral("OBRIGATORIO_BANCO_PAGAR")).toInt() == 1;
    // The first half gives one row per cheque and creditor, summing the payments. The second takes
    // cheques with no payment of a title: one of 500.00 shows 500.00 gross and net, zero
    // adjustments, the cheque's payee and no address. Columns pair by position, so both halves
    // must change together. A cheque whose paid titles are all filtered out of the first half is
    // not caught by the second and gets no receipt.
    Q_Recibo->SetSQLText(QStringLiteral(
        "/*PRG #4382*/\n"
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
        "       SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,\n"
        "       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO, M.VALOR LIQUIDO,\n"
        "       KORVU_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,\n"
        "       F.ENDERECO || ' ' || NVL(F.NUMERO, '') ENDERECO, F.UF, F.CIDADE, F.CGC,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
        "       KORVU_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO\n"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M\n"
        "  JOIN KORVU_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN KORVU_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1) AND M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente\n"
        "   AND T.CODIGO_EMPRESA = :empresa\n"
        "   AND (ET.CODIGO_ESPECIE <> 'REC' OR T.ORIGEM = 'F')\n"
        "%2"
        " GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA, M.VALOR,\n"
        "          KORVU_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO, F.NUMERO, F.UF, F.CIDADE, F.CGC,\n"
        "          E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME\n"
        "UNION ALL\n"
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
        "       M.VALOR, 0, 0, 0, 0, M.VALOR, M.VALOR, M.NOMINAL, '', '', '', '',\n"
        "       E.RAZAO_SOCIAL, E.CIDADE, KORVU_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO),\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME\n"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M\n"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :empresa\n"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1) AND M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P2\n"
        "                    WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND P2.SEQUENCIAL_TITULO_PAGAR > 0)\n"
        " ORDER BY 3, 4")
                             .arg(chaves, obrigaBanco ? QStringLiteral("   AND T.CODIGO_BANCO IS NOT NULL\n") : QString()));
    Q_Recibo->ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    Q_Recibo->ParamByName(QStringLiteral("sequencial_conta_corrente")).SetAsFloat(sequencialContaCorrente);
    Q_Recibo->Open();
    // DataSet gets a plain pointer while fonte_ owns the source, so both must be replaced
    // together.
    fonte_ = std::make_unique<TDataSetSource>(Q_Recibo);
    DataSet = fonte_.get();
}
