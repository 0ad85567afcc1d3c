/*
 * Prints one receivable as a single detail band of captions and fields, fed by a query that
 * returns one row for the title. The constructor sets the SQL, the field types and the whole
 * layout. Abre binds the title and the day, opens the query and picks the symbols beside the fine
 * and the interest. Prepara then connects the open query to the report and hands the report back,
 * and NomeArquivo reads the key from the same row, so both come after a successful Abre.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Relatorio_Titulo.h"

#include "framework/RodapeVorlanza.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "shared/U_KORVU.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <tuple>
#include <utility>

namespace {

// The second section is for negative values, which keep a leading minus sign and the same two
// decimals.
const QString kValorRelatorioTitulo = QStringLiteral("#,0.00;-#,0.00");

// Captions are bold unless the caller says otherwise; the symbols beside the charges and the
// user's name pass false. The height of 4.6 mm fits within the 6.2 mm step between lines.
TQRLabel* rotuloRelatorioTitulo(TQRBand* b, double left, double top, const QString& texto, double width, double fonte = 9, bool negrito = true)
{
    return RotuloLinha(b, left, top, width, 4.6, texto, fonte, negrito);
}

TQRDBText* campoRelatorioTitulo(TQRBand* b, double left, double top, double width, const char* campo, const QString& formato = {},
                                bool alinhaDireitaTitulo = false)
{
    TQRDBText* t = b->Add<TQRDBText>();
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->Height = 4.6;
    t->Font.Size = 9;
    t->WordWrap = false;
    t->DataField = QString::fromLatin1(campo);
    t->DisplayFormat = formato;
    if (alinhaDireitaTitulo)
        t->Alignment = taRightJustify;
    return t;
}

}  // namespace

// In the SQL, the optional tables are left-joined so that a title without a bank or agent still
// prints, while the join to the permitted companies can drop the row. CONFIG_KORVU joins on 1 = 1
// and so must hold at most one row, or the title would repeat. For a title in a foreign currency,
// VALOR_ATUALIZADO is the unpaid part, rounded, times the rate of :HOJE: 100 less 40 paid, at a
// rate of 5, gives 300. NVL to -1 makes two missing currency codes count as equal.
TppReport_Ocorrencia::TppReport_Ocorrencia(QObject* parent)
    : QObject(parent), Q_RelatorioTituloReceber(new TQuery(this)), ppReport(std::make_unique<TQuickRep>())
{
    setObjectName(QStringLiteral("ppReport_Ocorrencia"));
    Q_RelatorioTituloReceber->setObjectName(QStringLiteral("Q_RelatorioTituloReceber"));
    // The title as the list shows it: only companies the user works with.
    Q_RelatorioTituloReceber->SetSQLText(QStringLiteral(
        "/*PRG #4049*/ SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,"
        " '(' || LPAD(T.CODIGO_EMPRESA_LOCAL, 2, '0') || ') ' || EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,"
        " '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"
        " ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE,"
        " R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,"
        " CASE WHEN T.CODIGO_EMPENHO IS NULL THEN NULL ELSE T.CODIGO_EMPENHO || ' - ' || EP.DESCRICAO END DESCRICAO_EMPENHO,"
        " CASE WHEN T.CODIGO_BANCO IS NULL THEN NULL ELSE T.CODIGO_BANCO || ' - ' || B.NOME END NOME_BANCO,"
        " CASE WHEN CC.NUMERO_CONTA IS NULL THEN NULL ELSE CC.NUMERO_CONTA || ' - ' || CC.NOME END NOME_CONTA_CORRENTE,"
        " T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, I.DESCRICAO DESCRICAO_INDICE, T.VALOR, T.MULTA, T.MORA_DIARIA,"
        " T.DESCONTO, T.DATA_DESCONTO, INA.CIFRA CIFRA_MOEDA_NACIONAL, I.CIFRA CIFRA_TITULO, T.ABATIMENTO,"
        " CASE WHEN NVL(T.CODIGO_INDICE, -1) <> NVL(CFG.MOEDA_NACIONAL, -1)"
        "      THEN ROUND(T.VALOR - KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)"
        "           * KORVU_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)"
        "      ELSE KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,"
        " T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO, T.OBSERVACAO"
        "  FROM KORVU_FIN.TITULO_RECEBER T"
        "  JOIN KORVU.EMPRESAS_PERMITIDAS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        "  LEFT JOIN KORVU_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        "  LEFT JOIN KORVU_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE"
        "  LEFT JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
        "  LEFT JOIN KORVU_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        "  LEFT JOIN KORVU_FIN.INDICE INA ON INA.CODIGO_INDICE = CFG.MOEDA_NACIONAL"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    for (const char* campo : {"VALOR", "MULTA", "DESCONTO", "ABATIMENTO", "VALOR_ATUALIZADO"})
        Q_RelatorioTituloReceber->DefineField(QString::fromLatin1(campo), ftCurrency);
    // The daily interest is a float printed with four decimals, unlike the money fields above,
    // which are printed with two.
    Q_RelatorioTituloReceber->DefineField(QStringLiteral("MORA_DIARIA"), ftFloat);
    for (const char* campo : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"})
        Q_RelatorioTituloReceber->DefineField(QString::fromLatin1(campo), ftDate);

    TQuickRep& r = *ppReport;
    r.ReportTitle = QStringLiteral("Título a Receber Manual");
    TQRBand* cabecalho = r.AddBand(rbPageHeader, 22, QStringLiteral("ppHeaderBand1"));
    cabecalho->Frame.DrawBottom = true;
    ppImageLogo = cabecalho->Add<TQRImage>();
    ppImageLogo->Left = 0;
    ppImageLogo->Top = 1;
    ppImageLogo->Width = 45;
    ppImageLogo->Height = 18;
    // Stretch with Proportional fits the logo into the 45 by 18 mm box without distorting it. The
    // heading starts at 50 mm, clear of the box.
    ppImageLogo->Stretch = true;
    ppImageLogo->Proportional = true;
    TQRLabel* titulo = rotuloRelatorioTitulo(cabecalho, 50, 7, QStringLiteral("Título a Receber Manual"), 140, 14);
    titulo->Height = 7;
    titulo->Alignment = taCenter;

    // The lines are placed by a running top, so inserting one moves all that follow. With the
    // present lines the remark starts at 125.8 mm, which leaves 24.2 mm of the band's 150 before
    // it has to stretch; added lines use up that room.
    TQRBand* d = r.AddBand(rbDetail, 150, QStringLiteral("ppDetailBand1"));
    const double rotulo = 0, valor = 38, passo = 6.2;
    double top = 2;
    // Captures top by reference and moves it down after placing the pair, so the order of the
    // calls is the order on paper. "Local:" stands at 2 mm and the next line at 8.2. The captions
    // hold accents and are decoded as UTF-8; the field names are plain ASCII.
    const auto linha = [&](const char* legenda, const char* campo, const QString& formato = {}) {
        rotuloRelatorioTitulo(d, rotulo, top, QString::fromUtf8(legenda), 36);
        campoRelatorioTitulo(d, valor, top, 150, campo, formato);
        top += passo;
    };
    linha("Local:", "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    // Two pairs share this line, so they are placed by hand and top moves once, after both. The
    // date lines below work the same way.
    rotuloRelatorioTitulo(d, rotulo, top, QStringLiteral("Chave:"), 36);
    campoRelatorioTitulo(d, valor, top, 30, "CHAVE");
    rotuloRelatorioTitulo(d, 80, top, QStringLiteral("Número:"), 20);
    campoRelatorioTitulo(d, 100, top, 60, "NUMERO_TITULO");
    top += passo;
    linha("Empresa:", "RAZAO_SOCIAL_EMPRESA");
    linha("Espécie:", "DESCRICAO_ESPECIE_TITULO");
    linha("Cliente:", "RAZAO_SOCIAL_CLIENTE");
    linha("Emitente:", "RAZAO_SOCIAL_EMITENTE");
    linha("Agente:", "RAZAO_SOCIAL_REPRESENTANTE");
    linha("Conta Contábil:", "DESCRICAO_EMPENHO");
    linha("Banco:", "NOME_BANCO");
    linha("Conta Corrente:", "NOME_CONTA_CORRENTE");
    top += 2;
    const QString data = QStringLiteral("dd/mm/yyyy");
    rotuloRelatorioTitulo(d, rotulo, top, QStringLiteral("Movimento:"), 36);
    campoRelatorioTitulo(d, valor, top, 25, "DATA_EMISSAO", data);
    rotuloRelatorioTitulo(d, 70, top, QStringLiteral("Vencimento Original:"), 40);
    campoRelatorioTitulo(d, 110, top, 25, "DATA_VENCIMENTO_ORIGINAL", data);
    top += passo;
    rotuloRelatorioTitulo(d, rotulo, top, QStringLiteral("Vencimento:"), 36);
    campoRelatorioTitulo(d, valor, top, 25, "DATA_VENCIMENTO", data);
    rotuloRelatorioTitulo(d, 70, top, QStringLiteral("Moeda:"), 40);
    campoRelatorioTitulo(d, 110, top, 60, "DESCRICAO_INDICE");
    top += passo + 2;
    // The national currency symbol comes from the row itself, at 38 mm. The amount is
    // right-aligned in a box from 46 to 78 mm, so the amounts of all these lines end at the same
    // edge.
    const auto valorLinha = [&](const char* legenda, const char* campo, const QString& formato) {
        rotuloRelatorioTitulo(d, rotulo, top, QString::fromUtf8(legenda), 36);
        campoRelatorioTitulo(d, valor, top, 10, "CIFRA_MOEDA_NACIONAL");
        campoRelatorioTitulo(d, valor + 8, top, 32, campo, formato, true);
        top += passo;
    };
    valorLinha("Valor:", "VALOR", kValorRelatorioTitulo);
    // The fine and the daily interest are a percentage or an amount in the title's currency, as
    // the configuration has them read (Abre sets the symbols).
    const auto encargoLinha = [&](const char* legenda, const char* campo, const QString& formato) {
        // The amount uses the same box as in valorLinha, ending at 78 mm, and the percent label
        // begins at 79. Both labels are created empty and returned, because which of them gets
        // text is known only when Abre has read the configuration.
        rotuloRelatorioTitulo(d, rotulo, top, QString::fromUtf8(legenda), 36);
        TQRLabel* cifra = rotuloRelatorioTitulo(d, valor, top, QString(), 10, 9, false);
        campoRelatorioTitulo(d, valor + 8, top, 32, campo, formato, true);
        TQRLabel* percentual = rotuloRelatorioTitulo(d, valor + 41, top, QString(), 10, 9, false);
        top += passo;
        return std::make_pair(cifra, percentual);
    };
    // The pair is returned as symbol first, percent second, and std::tie must name the members in
    // that order, or the marks would swap sides.
    std::tie(ppLabelCifraMulta, ppLabelPercentualMulta) = encargoLinha("Multa:", "MULTA", kValorRelatorioTitulo);
    std::tie(ppLabelCifraMora, ppLabelPercentualMora) = encargoLinha("Mora Diária:", "MORA_DIARIA", QStringLiteral("#,0.0000;-#,0.0000"));
    // The discount has its percent sign fixed in the layout, so Abre has nothing to set for it.
    // The date after "Até" is the last day given for the discount.
    rotuloRelatorioTitulo(d, rotulo, top, QStringLiteral("Desconto:"), 36);
    campoRelatorioTitulo(d, valor + 8, top, 32, "DESCONTO", kValorRelatorioTitulo, true);
    rotuloRelatorioTitulo(d, valor + 41, top, QStringLiteral("%        Até"), 24);
    campoRelatorioTitulo(d, valor + 66, top, 25, "DATA_DESCONTO", data);
    top += passo;
    valorLinha("Abatimento:", "ABATIMENTO", kValorRelatorioTitulo);
    valorLinha("Valor Atualizado:", "VALOR_ATUALIZADO", kValorRelatorioTitulo);
    top += 2;
    linha("Criação:", "CRIACAO");
    rotuloRelatorioTitulo(d, rotulo, top, QStringLiteral("Observação:"), 36);
    TQRDBText* obs = campoRelatorioTitulo(d, valor, top, 150, "OBSERVACAO");
    // The remark may be long, so it wraps and grows downwards instead of being cut at one line
    // like the other fields. It has to stay last in the band, since anything placed below it could
    // be overrun.
    obs->WordWrap = true;
    obs->AutoStretch = true;

    TRodapeVorlanza rodape = RodapeVorlanza(r, 7, QStringLiteral("dd/mm/yyyy hh:nn"), QStringLiteral("Página: "));
    ppLabelUsuario = rotuloRelatorioTitulo(rodape.Banda, 45, 1.5, QString(), 55, 7, false);
}

// Defined here because the header only forward-declares the types held by unique_ptr. Members are
// destroyed in reverse order and before the QObject base, so the data source goes first, then the
// report, and the query, a child of this object, last.
TppReport_Ocorrencia::~TppReport_Ocorrencia() = default;

bool TppReport_Ocorrencia::Abre(double chave, const QDate& hoje)
{
    // Closing first lets the same object be opened again for another title, with the new
    // parameters used by the next Open.
    Q_RelatorioTituloReceber->Close();
    Q_RelatorioTituloReceber->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    // The day enters both the amount already paid and the currency rate, so the updated value is
    // the one valid on that day, which need not be the current date.
    Q_RelatorioTituloReceber->ParamByName(QStringLiteral("HOJE")).Value = hoje;
    Q_RelatorioTituloReceber->Open();
    const QString cifra = Q_RelatorioTituloReceber->FieldByName(QStringLiteral("CIFRA_TITULO")).AsString();
    // The two charges are configured separately, so one can be a percentage and the other an
    // amount. A fine of 2 on a dollar title prints as 2 followed by "%" in the first reading, and
    // as the title's symbol followed by 2 in the second. Both labels are written on each call, so
    // nothing remains from the title opened before.
    const bool multaPercentual = suitedb::MultaReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MULTA")).toString());
    const bool moraPercentual = suitedb::MoraReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MORA")).toString());
    ppLabelCifraMulta->Caption = multaPercentual ? QString() : cifra;
    ppLabelPercentualMulta->Caption = multaPercentual ? QStringLiteral("%") : QString();
    ppLabelCifraMora->Caption = moraPercentual ? QString() : cifra;
    ppLabelPercentualMora->Caption = moraPercentual ? QStringLiteral("%") : QString();
    // The query stays open even when the result is false; the caller has to test it before
    // preparing the report.
    return !Q_RelatorioTituloReceber->IsEmpty();
}

// Needs the query opened by Abre. The returned report still belongs to this object and must not be
// used after it is destroyed.
TQuickRep& TppReport_Ocorrencia::Prepara()
{
    ppLabelUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco().trimmed();
    // The company's logo once per report object; a logo that cannot be read is left out.
    if (!logoCarregado_ && ppImageLogo->Enabled) {
        try {
            ppImageLogo->Picture = LogotipoEmpresa();
        } catch (const std::exception&) {
        }
        // Set even after a failed read, so a missing logo is not tried again for each title. When
        // ppImageLogo is disabled the flag stays false, and a later call with the image enabled
        // still loads it.
        logoCarregado_ = true;
    }
    // The report keeps a raw pointer to the source, so the new one is assigned to DataSet at once,
    // and fonte_ holds it for as long as the report may be printed.
    fonte_ = std::make_unique<TDataSetSource>(Q_RelatorioTituloReceber);
    ppReport->DataSet = fonte_.get();
    ppReport->PrintDateTime = DataServidor();
    return *ppReport;
}

// Returns a bare name without folder or extension. The time goes down to the second, so files made
// for one title in different seconds get different names.
QString TppReport_Ocorrencia::NomeArquivo() const
{
    return QStringLiteral("TR") + Q_RelatorioTituloReceber->FieldByName(QStringLiteral("CHAVE")).AsString() + QStringLiteral("_")
           + DataServidor().toString(QStringLiteral("ddMMyyyy_HHmmss"));
}
