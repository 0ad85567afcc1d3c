/*
 * Lays out and previews a grouped report of changed boleto settings. The constructor sets the
 * query text and builds the bands once, without touching the data. Prepara then runs the query,
 * fills the captions, logo and print date, and binds the rows to the report.
 * Pr_ImprimeDivergenciaHomologacao calls it before showing the preview, and closes the query
 * afterwards. The object can be previewed again, each time with freshly read rows.
 */
#include "boleto/issuing/edoc/U_Rel_DivergenciaHomologacao.h"

#include "framework/RodapeVorlanza.h"
#include "framework/U_Preview.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "shared/U_KORVU.h"

#include <QWidget>

namespace {

// The height is fixed at 4, which suits the small fonts; a larger text needs its Height raised
// afterwards, as the title does.
TQRLabel* rotuloDivergencia(TQRBand* b, double left, double top, const QString& texto, double width, double fonte = 8, bool negrito = false)
{
    return RotuloLinha(b, left, top, width, 4, texto, fonte, negrito);
}

// With memo the text wraps and the field grows in height, so a long value is not held to one line.
// The detail columns use it; the group header's fields keep a fixed height because the rows below
// them have fixed positions.
TQRDBText* campoDivergencia(TQRBand* b, double left, double top, double width, const char* campo, bool memo = false)
{
    TQRDBText* t = b->Add<TQRDBText>();
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->Height = 4;
    t->Font.Size = 8;
    t->DataField = QString::fromLatin1(campo);
    t->WordWrap = memo;
    t->AutoStretch = memo;
    return t;
}

}  // namespace

// The query is a QObject child of this object and is freed with it, while the report is held by
// unique_ptr. The inner joins drop a divergence whose title, account, agency, bank, company or
// species row is missing.
TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* parent)
    : QObject(parent), Q_DivergenciaHomologacaoBoleto(new TQuery(this)), ppR_DivergenciaHomologacao(std::make_unique<TQuickRep>()),
      parent_(parent)
{
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    // The user's last check (each check replaces his rows; other users' stay theirs).
    Q_DivergenciaHomologacaoBoleto->SetSQL({
        QStringLiteral("/*PRG #4049*/ SELECT D.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("       D.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,"),
        QStringLiteral("       D.SEQUENCIAL_TITULO_RECEBER,"),
        QStringLiteral("       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,"),
        QStringLiteral("       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,"),
        QStringLiteral("       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO,"),
        QStringLiteral("       C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || ' - ' || C.NOME CONTA_DESCRICAO,"),
        QStringLiteral("       D.SEQUENCIAL_CONTA_CORRENTE || '-' || D.ID_ESPECIE_COBRANCA || '-' || D.SEQUENCIAL_TITULO_RECEBER GRUPO,"),
        QStringLiteral("       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO"),
        QStringLiteral("  FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D"),
        QStringLiteral("  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral("  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("  JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA"),
        QStringLiteral("  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"),
        QStringLiteral("  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"),
        QStringLiteral(" WHERE D.USUARIO = USER"),
        QStringLiteral(" ORDER BY D.SEQUENCIAL_CONTA_CORRENTE, D.ID_ESPECIE_COBRANCA, D.SEQUENCIAL_TITULO_RECEBER, D.CAMPO_ALTERADO")});

    TQuickRep& r = *ppR_DivergenciaHomologacao;
    r.ReportTitle = QStringLiteral("Divergências Homologação Boleto");
    TQRBand* cabecalho = r.AddBand(rbPageHeader, 18, QStringLiteral("ppHeaderBand1"));
    cabecalho->Frame.DrawBottom = true;
    ppImage_Logo = cabecalho->Add<TQRImage>();
    ppImage_Logo->Left = 0;
    ppImage_Logo->Top = 1;
    ppImage_Logo->Width = 45;
    ppImage_Logo->Height = 15;
    ppImage_Logo->Stretch = true;
    ppImage_Logo->Proportional = true;
    ppLabel_Titulo = rotuloDivergencia(cabecalho, 50, 6, QString(), 140, 13, true);
    ppLabel_Titulo->Height = 6;

    // GRUPO joins account, species and title, for example "12-3-4567", and a new header starts
    // when it changes. The query's ORDER BY must keep these three columns first, or the rows of
    // one title would be split over several groups.
    TQRGroup* grupo = r.AddGroup(QStringLiteral("GRUPO"), 31, 0, QStringLiteral("ppGroup1"));
    const struct { const char* rotulo; const char* campo; } linhas[] = {
        {"Empresa:", "RAZAO_SOCIAL"}, {"Banco:", "BANCO_DESCRICAO"}, {"Agência:", "AGENCIA_DESCRICAO"},
        {"Conta Corrente:", "CONTA_DESCRICAO"}, {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // The five rows start at 1.5, 6.1, 10.7, 15.3 and 19.9. The last ends at 23.9, above the
    // column headings at 26, which end at 30 inside the band's 31. Another row would need the
    // headings moved and the band made taller.
    double top = 1.5;
    for (const auto& l : linhas) {
        rotuloDivergencia(grupo->Header, 0, top, QString::fromUtf8(l.rotulo), 30, 8, true);
        campoDivergencia(grupo->Header, 31, top, 159, l.campo);
        top += 4.6;
    }
    // The left positions 0, 70 and 130 must match those of the detail fields below.
    for (const auto& c : {std::pair{0.0, "Campo Alterado"}, std::pair{70.0, "Valor Antigo"}, std::pair{130.0, "Valor Novo"}})
        rotuloDivergencia(grupo->Header, c.first, 26, QString::fromUtf8(c.second), 55, 8, true);
    grupo->Header->Frame.DrawBottom = true;

    TQRBand* detalhe = r.AddBand(rbDetail, 5, QStringLiteral("ppDetailBand1"));
    // The widths leave a gap of 2 between columns: 0 to 68, 70 to 128, 130 to 190.
    campoDivergencia(detalhe, 0, 0.5, 68, "CAMPO_ALTERADO", true);
    campoDivergencia(detalhe, 70, 0.5, 58, "VALOR_ANTIGO", true);
    campoDivergencia(detalhe, 130, 0.5, 60, "VALOR_NOVO", true);

    TRodapeVorlanza rodape = RodapeVorlanza(r, 6, QStringLiteral("dd/mm/yyyy h:nn"), QStringLiteral("Página "));
    rotuloDivergencia(rodape.Banda, 45, 1.5, QStringLiteral("Usuário:"), 14, 7);
    // Left empty here; Prepara writes the database user into it before each preview.
    ppabl_USUARIO = rotuloDivergencia(rodape.Banda, 59, 1.5, QString(), 40, 7);
}

// Defined here because the header only forward-declares TQuickRep and TDataSetSource, and
// unique_ptr needs their full definitions to delete them.
TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

void TF_Rel_DivergenciaHomologacao::Prepara()
{
    // Closing first makes Open run the query again, so a later call shows the rows of the newest
    // check.
    Q_DivergenciaHomologacaoBoleto->Close();
    Q_DivergenciaHomologacaoBoleto->Open();
    ppabl_USUARIO->Caption = UsuarioBanco();
    ppLabel_Titulo->Caption = QStringLiteral("Divergências Homologação Boleto");
    // The company's logo once per report; without one (or when it cannot be read) none.
    if (!logoCarregado_ && ppImage_Logo->Enabled) {
        ppImage_Logo->Picture = LogotipoEmpresa();
        // Set after the picture is assigned, so if LogotipoEmpresa raises, the next call tries
        // again.
        logoCarregado_ = true;
    }
    // Replacing the source frees the one of an earlier call, to which the report may still point;
    // the DataSet assignment must therefore follow before the report is used.
    fonte_ = std::make_unique<TDataSetSource>(Q_DivergenciaHomologacaoBoleto);
    ppR_DivergenciaHomologacao->DataSet = fonte_.get();
    ppR_DivergenciaHomologacao->PrintDateTime = DataServidor();
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    try {
        Prepara();
        TF_Preview preview(parent_);
        preview.Execute(ppR_DivergenciaHomologacao.get());
    } catch (...) {
        // Prepara may already have opened the query when the preview fails, so it is closed here
        // too before the exception goes on to the caller.
        Q_DivergenciaHomologacaoBoleto->Close();
        throw;
    }
    Q_DivergenciaHomologacaoBoleto->Close();
}
