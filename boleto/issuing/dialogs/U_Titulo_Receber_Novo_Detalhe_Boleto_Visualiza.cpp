/*
 * Shows one title read-only, driven by a single table of captions and columns. The constructor
 * walks Campos() to build one disabled text field per column and remembers each under its column
 * name in textos_; the remark gets a multi-line box of its own. FormShow then copies the current
 * row of the dataset into those fields, so the dataset must be open and placed on the wanted row
 * before the form is shown. The form reads from the dataset and writes nothing back to it.
 */
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "framework/FormLook.h"
#include "platform/data/TDataSet.h"
#include "shared/U_KORVU.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kObservacao = QStringLiteral("OBSERVACAO");

}  // namespace

const QList<QPair<QString, QString>>& TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Campos()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order matters: the constructor splits the list by position, so inserting an
    // entry among the first 13 pushes the last one of them into the right-hand column pair.
    static const QList<QPair<QString, QString>> campos{
        {QStringLiteral("Chave"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER")},
        {QStringLiteral("Local"), QStringLiteral("EMPRESA_LOCAL")},
        {QStringLiteral("Empresa"), QStringLiteral("EMPRESA")},
        {QStringLiteral("Espécie"), QStringLiteral("ESPECIE_TITULO")},
        {QStringLiteral("Número"), QStringLiteral("NUMERO_TITULO")},
        {QStringLiteral("Cliente"), QStringLiteral("CLIENTE")},
        {QStringLiteral("Emitente"), QStringLiteral("EMITENTE")},
        {QStringLiteral("Agente"), QStringLiteral("AGENTE")},
        {QStringLiteral("Empenho"), QStringLiteral("EMPENHO")},
        {QStringLiteral("Objeto Custo"), QStringLiteral("OBJETO_CUSTO")},
        {QStringLiteral("Espécie Cobrança"), QStringLiteral("ESPECIE_COBRANCA")},
        {QStringLiteral("Banco"), QStringLiteral("BANCO")},
        {QStringLiteral("Conta Corrente"), QStringLiteral("CONTA_CORRENTE")},
        {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
        {QStringLiteral("Vencimento Original"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL")},
        {QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO")},
        {QStringLiteral("Moeda"), QStringLiteral("INDICE")},
        {QStringLiteral("Valor"), QStringLiteral("VALOR")},
        {QStringLiteral("Multa"), QStringLiteral("MULTA")},
        {QStringLiteral("Mora Diária"), QStringLiteral("MORA_DIARIA")},
        {QStringLiteral("Desconto"), QStringLiteral("DESCONTO")},
        {QStringLiteral("Abatimento"), QStringLiteral("ABATIMENTO")},
        {QStringLiteral("Valor Atualizado"), QStringLiteral("VALOR_ATUALIZADO")},
        {QStringLiteral("Nº Título Banco"), QStringLiteral("NUMERO_TITULO_BANCO")},
        {QStringLiteral("Observação"), kObservacao},
    };
    return campos;
}

// The dataset is only borrowed: it must outlive the form, and its fields are not read until
// FormShow.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(TDataSet* tituloGerado, QWidget* parent)
    : TF_Consult_Form5(parent), titulo_(tituloGerado)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setWindowTitle(QStringLiteral("Detalhes Título Receber"));
    // Nothing to search, detail or print here: only "&Sair" stays.
    for (QToolButton* b : {B_Localiza, b_detalhe, b_imprime})
        MostraBotao(b, false);
    ToolButton1->setVisible(false);

    auto* corpo = new QVBoxLayout(Panel_Client);
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    const auto& campos = Campos();
    // Names and codes in the first column pair, dates and amounts in the second.
    const int metade = 13;
    // With 13 as the split, entries 0 to 12 fill rows 0 to 12 on the left, and entry 13
    // (DATA_EMISSAO) starts again at row 0 on the right. The remark is skipped here; being last in
    // the list, it leaves no empty grid row.
    for (int i = 0; i < campos.size(); ++i) {
        const auto& [rotulo, campo] = campos[i];
        if (campo == kObservacao)
            continue;
        const int linha = i < metade ? i : i - metade;
        const int coluna = i < metade ? 0 : 2;
        auto* texto = new QLineEdit(Panel_Client);
        texto->setObjectName(QStringLiteral("txt_") + campo);
        texto->setReadOnly(true);
        texto->setFocusPolicy(Qt::ClickFocus);
        HabilitaCampo(texto, false);
        if (i >= metade && campo != u"INDICE")  // dates and amounts
            texto->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(rotulo, Panel_Client);
        l->setBuddy(texto);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(texto, linha, coluna + 1);
        textos_.append({campo, texto});
    }
    grade->setColumnStretch(1, 3);
    grade->setColumnStretch(3, 1);
    corpo->addLayout(grade);
    corpo->addWidget(new QLabel(QStringLiteral("Observação"), Panel_Client));
    observacao_ = new QPlainTextEdit(Panel_Client);
    observacao_->setObjectName(QStringLiteral("txt_") + kObservacao);
    observacao_->setReadOnly(true);
    observacao_->setFixedHeight(64);
    HabilitaCampo(observacao_, false);
    corpo->addWidget(observacao_);
    resize(820, 470);
}

// Looks the column up among the widgets, not in the dataset, so before FormShow the answer is an
// empty text.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Texto(const QString& campo) const
{
    if (campo == kObservacao)
        return observacao_->toPlainText();
    for (const auto& [nome, texto] : textos_)
        if (nome == campo)
            return texto->text();
    return {};
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::FormShow()
{
    TF_Consult_Form5::FormShow();
    // A null, closed or empty dataset shows blank fields, as does a column the dataset lacks.
    const bool temTitulo = titulo_ && titulo_->Active() && !titulo_->IsEmpty();
    const auto valor = [&](const QString& campo) {
        const TField* f = temTitulo ? titulo_->FindField(campo) : nullptr;
        return f ? f->DisplayText() : QString();
    };
    for (const auto& [campo, texto] : textos_) {
        texto->setText(valor(campo));
        // setText leaves the cursor at the end, which would scroll a long name so that its
        // beginning is hidden.
        texto->setCursorPosition(0);
    }
    observacao_->setPlainText(valor(kObservacao));
}
