/*
 * Splits one stored payable into a series of installments, in two layers. The form gathers the
 * count, the due-date rule and the origin, saves pending edits of the title in the detail and
 * packs the choices into a TParcelamentoPagar. GeraParcelasPagar, which handles no widget itself,
 * reads the title back from the database, refuses or computes everything in memory, and then
 * writes the series in one transaction. Its own refusals arrive as EParcelamentoPagarRecusado,
 * whose Campo tells the form which box gets the focus. Detalhe must be set before OK is pressed,
 * and v_new_sequencial stays 0 unless a series was written.
 */
#include "payables/register/U_GerarParcelasContasPagar.h"

#include "framework/C_PesquisaGlobal2.h"
#include "payables/register/RegrasParcelasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "shared/CicloTituloPagar.h"
#include "shared/ParcelasTitulo.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// Has to agree with the input mask of the date boxes, because DataDigitada parses their text with
// it.
const char* const kFormatoDataParcelas = "dd/MM/yyyy";
// Shared by the form and GeraParcelasPagar, which both refuse fewer than two installments.
const char* const kMinimoParcelas = "A quantidade de parcelas deve ser maior que 1 !";

QLineEdit* editParcelas(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// The columns an installment takes from the title as stored.
const char* const kColunasCopiadasParcela[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA", "ID_CONTRATO",
    "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_DOCUMENTO", "FINALIDADE_DOC",
    "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO"};

// The insert of an installment: the shared amounts (rateadas) come as parameters :P_<column>,
// the other columns are copied from the title as stored.
QString sqlInsereParcela(const QStringList& rateadas)
{
    // A shared column is left out of the copied list; naming it in both lists would repeat it in
    // the INSERT and make the statement fail.
    QStringList colunas;
    for (const char* c : kColunasCopiadasParcela)
        if (!rateadas.contains(QString::fromLatin1(c)))
            colunas << QString::fromLatin1(c);
    QString nomes, parametros;
    // The P_ names have to match those that comEncargos binds. For DESCONTO this adds ", DESCONTO"
    // to the columns and ", :P_DESCONTO" to the values.
    for (const QString& c : rateadas) {
        nomes += QStringLiteral(", ") + c;
        parametros += QStringLiteral(", :P_") + c;
    }
    const QString lista = colunas.join(QStringLiteral(", "));
    // The SELECT runs after the title itself was reduced to the first share, so shared amounts
    // cannot be copied from the row and come as parameters. Both due dates take the same
    // VENCIMENTO. A null EMISSAO or LOCAL falls back to the title's own value through NVL. The
    // three-argument arg fills %1, which appears twice, with the copied columns, %2 with the
    // shared names and %3 with their parameters.
    return QStringLiteral("/*PRG #6123*/ INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,"
                          " VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL%2, %1)\n"
                          " SELECT :CHAVE, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, :CODIGO_USUARIO, :USUARIO,"
                          " NVL(:EMISSAO, T.DATA_EMISSAO), NVL(:LOCAL, T.CODIGO_EMPRESA_LOCAL)%3, %1\n"
                          "   FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO")
        .arg(lista, nomes, parametros);
}

// One cost row of the title: the key its copies are made from and the amount to be divided.
struct TCustoParcela {
    QVariant Id;
    Currency Valor;
};

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    // Inserted before the toolbar's first action, so the base form must already have put at least
    // one there.
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"),
                     ToolBar1->actions().constFirst());

    auto* g = new QGridLayout(Panel_Client);
    auto* rotuloParcelas = new QLabel(QStringLiteral("&Parcelas"), Panel_Client);
    Edit1 = editParcelas(Panel_Client, "Edit1", 60);
    // Lets 0 and 1 be typed; the minimum of two is enforced later, in B_OKClick and again in
    // GeraParcelasPagar.
    Edit1->setValidator(new QIntValidator(0, 9999, Edit1));
    rotuloParcelas->setBuddy(Edit1);
    Label4 = new QLabel(QStringLiteral("Valor Parcela"), Panel_Client);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label7 = new QLabel(Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("color: #00306e; font-weight: bold;"));
    Label7->setMinimumWidth(110);
    g->addWidget(rotuloParcelas, 0, 0);
    g->addWidget(Edit1, 0, 1);
    auto* valorParcela = new QHBoxLayout;
    valorParcela->addWidget(Label4);
    valorParcela->addWidget(Label7, 1);
    g->addLayout(valorParcela, 0, 2, 1, 2);

    DuvuviRadioGroup1 = new QGroupBox(QStringLiteral("Vencimentos"), Panel_Client);
    DuvuviRadioGroup1->setObjectName(QStringLiteral("DuvuviRadioGroup1"));
    auto* lr = new QVBoxLayout(DuvuviRadioGroup1);
    // The order matters: a button's position in RegrasVencimento is used directly as the rule's
    // value, so the captions must follow the order of the rv constants.
    for (const char* legenda : {"Data Fixa", "Dia Fixo", "Projeção Dias"}) {
        auto* r = new QRadioButton(QString::fromUtf8(legenda), DuvuviRadioGroup1);
        r->setObjectName(QStringLiteral("DuvuviRadioGroup1_%1").arg(RegrasVencimento.size()));
        lr->addWidget(r);
        RegrasVencimento << r;
        // clicked fires for the user only, not for setChecked, so SetRegraVencimento can check a
        // button without coming back here.
        connect(r, &QRadioButton::clicked, this, Guarded([this] { DuvuviRadioGroup1Click(); }));
    }
    g->addWidget(DuvuviRadioGroup1, 1, 0, 3, 2);
    Label2 = new QLabel(QStringLiteral("Início"), Panel_Client);
    cxDateEdit1 = editParcelas(Panel_Client, "cxDateEdit1", 100);
    // With a mask, an untouched box returns its slashes rather than an empty text. Test the parsed
    // date for validity, not the text for emptiness.
    cxDateEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    Label3 = new QLabel(QStringLiteral("Dia do Mês"), Panel_Client);
    edtDiaFixo = editParcelas(Panel_Client, "edtDiaFixo", 50);
    // A validator still lets an empty box through, so the range 1 to 31 is checked again before
    // the split.
    edtDiaFixo->setValidator(new QIntValidator(1, 31, edtDiaFixo));
    Label9 = new QLabel(QStringLiteral("Dias"), Panel_Client);
    Edit2 = editParcelas(Panel_Client, "Edit2", 60);
    Edit2->setValidator(new QIntValidator(0, 9999, Edit2));
    Edit2->setText(QStringLiteral("30"));
    g->addWidget(Label2, 1, 2);
    g->addWidget(cxDateEdit1, 1, 3);
    g->addWidget(Label3, 2, 2);
    g->addWidget(edtDiaFixo, 2, 3);
    g->addWidget(Label9, 3, 2);
    g->addWidget(Edit2, 3, 3);

    cxRadioGroup1 = new QGroupBox(QStringLiteral("Origem"), Panel_Client);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* lo = new QHBoxLayout(cxRadioGroup1);
    rbManterOrigem = new QRadioButton(QStringLiteral("Manter Origem"), cxRadioGroup1);
    rbManterOrigem->setObjectName(QStringLiteral("cxRadioGroup1_0"));
    rbPrevisao = new QRadioButton(QStringLiteral("Previsão"), cxRadioGroup1);
    rbPrevisao->setObjectName(QStringLiteral("cxRadioGroup1_1"));
    lo->addWidget(rbManterOrigem);
    lo->addWidget(rbPrevisao);
    g->addWidget(cxRadioGroup1, 4, 0, 1, 4);
    for (QRadioButton* r : {rbManterOrigem, rbPrevisao})
        connect(r, &QRadioButton::clicked, this, Guarded([this] { cxRadioGroup1Click(); }));

    Panel2 = new QFrame(Panel_Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* lp = new QGridLayout(Panel2);
    lp->setContentsMargins(0, 0, 0, 0);
    EditEmpresaLocal = editParcelas(Panel2, "EditEmpresaLocal", 60);
    B_Local = new QToolButton(Panel2);
    B_Local->setObjectName(QStringLiteral("B_Local"));
    B_Local->setText(QStringLiteral("..."));
    B_Local->setToolTip(QStringLiteral("Pesquisa (F3)"));
    Label10 = new QLabel(Panel2);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setStyleSheet(QStringLiteral("color: #00306e;"));
    cxDateEdit2 = editParcelas(Panel2, "cxDateEdit2", 100);
    cxDateEdit2->setInputMask(QStringLiteral("99/99/9999;_"));
    lp->addWidget(new QLabel(QStringLiteral("Local"), Panel2), 0, 0);
    lp->addWidget(EditEmpresaLocal, 0, 1);
    lp->addWidget(B_Local, 0, 2);
    lp->addWidget(Label10, 0, 3);
    lp->addWidget(new QLabel(QStringLiteral("Emissão"), Panel2), 1, 0);
    lp->addWidget(cxDateEdit2, 1, 1, 1, 2);
    lp->setColumnStretch(3, 1);
    g->addWidget(Panel2, 5, 0, 1, 4);

    // The contract-value block (a contract's own installments); the detail hides it.
    Label5 = new QLabel(QStringLiteral("Valor Contrato"), Panel_Client);
    Label5->setObjectName(QStringLiteral("Label5"));
    DBText1 = new QLabel(Panel_Client);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    Label6 = new QLabel(QStringLiteral("Saldo Contrato"), Panel_Client);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label8 = new QLabel(Panel_Client);
    Label8->setObjectName(QStringLiteral("Label8"));
    g->addWidget(Label5, 6, 0);
    g->addWidget(DBText1, 6, 1);
    g->addWidget(Label6, 6, 2);
    g->addWidget(Label8, 6, 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(3, 1);
    resize(560, 330);

    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Local, &QToolButton::clicked, this, Guarded([this] { B_LocalClick(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, Guarded([this] { Edit1Exit(); }));
    // Follows each change of the text, also those made by code, so the value shown keeps up while
    // the count is typed.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { MostraValorParcela(); });
    connect(EditEmpresaLocal, &QLineEdit::editingFinished, this, Guarded([this] { EditEmpresaLocalExit(); }));
    auto* f3 = new QAction(EditEmpresaLocal);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // Limits F3 to the moment this box has the focus, leaving the key free in the rest of the
    // form.
    f3->setShortcutContext(Qt::WidgetShortcut);
    EditEmpresaLocal->addAction(f3);
    connect(f3, &QAction::triggered, this, Guarded([this] { B_LocalClick(); }));
    // Checks a first rule and hides the inputs of the other two, which were all created visible.
    SetRegraVencimento(rvProjecaoDias);
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() = default;

// The position of the checked button is the rule; with none checked, the projection in days
// applies.
int TF_GerarParcelasContasPagar::RegraVencimento() const
{
    for (int i = 0; i < RegrasVencimento.size(); ++i)
        if (RegrasVencimento[i]->isChecked())
            return i;
    return rvProjecaoDias;
}

// Keeps the checked button and the visible inputs in step, so a rule should be changed through
// here. A value outside the list checks the last button. Checking one button unchecks its
// siblings, since radio buttons with the same parent are exclusive.
void TF_GerarParcelasContasPagar::SetRegraVencimento(int regra)
{
    RegrasVencimento.value(regra, RegrasVencimento.constLast())->setChecked(true);
    const bool fixa = regra == rvDataFixa;
    const bool dia = regra == rvDiaFixo;
    const bool projecao = regra == rvProjecaoDias;
    Label2->setVisible(fixa);
    cxDateEdit1->setVisible(fixa);
    Label3->setVisible(dia);
    edtDiaFixo->setVisible(dia);
    Label9->setVisible(projecao);
    Edit2->setVisible(projecao);
}

// An incomplete or impossible date, such as 31/02/2024, gives an invalid QDate; callers have to
// test it with isValid.
QDate TF_GerarParcelasContasPagar::DataDigitada(QLineEdit* edit) const
{
    return QDate::fromString(edit->text(), QString::fromLatin1(kFormatoDataParcelas));
}

void TF_GerarParcelasContasPagar::FormShow()
{
    TF_Single_Form::FormShow();
    bool ok = false;
    const int n = Edit1->text().toInt(&ok);
    // Keeps the count of an earlier showing and puts 1 where there is no number.
    Edit1->setText(QString::number(ok ? n : 1));
    // Cleared on each showing, so a key from an earlier series is not taken for a new one.
    v_new_sequencial = 0;
    rbManterOrigem->setChecked(true);
    // setChecked above does not emit clicked, so cxRadioGroup1Click does not run and the panel has
    // to be hidden here.
    Panel2->setVisible(false);
    // The day of the month starts as the start date's.
    const QDate inicio = DataDigitada(cxDateEdit1);
    // Only an empty box is filled, so a day typed earlier survives. A start of 15/03/2024 gives
    // 15.
    if (edtDiaFixo->text().isEmpty() && inicio.isValid())
        edtDiaFixo->setText(QString::number(inicio.day()));
    SetRegraVencimento(RegraVencimento());
    Edit1->setFocus();
}

// What the entry invoice still lacks: its total less the sum of all titles tied to it, the one
// being split included. An invoice of 3.000,00 whose only title is 1.000,00 leaves 2.000,00. The
// result is negative when the titles exceed the invoice, and callers take only a positive one as a
// reason to make copies.
Currency TF_GerarParcelasContasPagar::RestoNotaEntrada(const QVariant& nota)
{
    // A title without an invoice has nothing left to cover; the zero leads to an ordinary split of
    // its value.
    if (nota.isNull() || TField::VariantToDouble(nota) <= 0)
        return Currency();
    const QVariant resto = TQuery::Valor(
        QStringLiteral("/*PRG #6123*/ SELECT N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM KORVU_FIN.TITULO_PAGAR T"
                       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVU_MAT.NOTA_ENTRADA N"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{QStringLiteral("NOTA"), nota}});
    // No such invoice, or one without a total, also counts as nothing left.
    return resto.isNull() ? Currency() : TField::VariantToCurrency(resto);
}

// A preview only. It works from the value in the detail's table, unsaved edits included, while
// GeraParcelasPagar reads the stored one. With no usable count, no open title or no possible
// division, the label keeps its earlier text.
void TF_GerarParcelasContasPagar::MostraValorParcela()
{
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (!ok || n < 1 || !Detalhe || !Detalhe->MainTable || !Detalhe->MainTable->Active())
        return;
    TQuery* t = Detalhe->MainTable;
    // A forecast ignores the invoice, as in GeraParcelasPagar; the two must choose the same way or
    // the preview would differ from the result.
    const Currency resto = rbPrevisao->isChecked() ? Currency() : RestoNotaEntrada(t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value());
    const QList<Currency> partes = ValoresParcelasPagar(t->FieldByName(QStringLiteral("VALOR")).AsCurrency(), n, resto);
    if (partes.isEmpty())
        return;
    QString texto = partes.constFirst().ToBR(2);
    // Shares of 33,33, 33,33 and 33,34 show as "33,33 (última 33,34)"; equal shares show one
    // amount.
    if (partes.constLast() != partes.constFirst())
        texto += QStringLiteral(" (última %1)").arg(partes.constLast().ToBR(2));
    Label7->setText(texto);
}

void TF_GerarParcelasContasPagar::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        throw Exception(QStringLiteral("Digite a quantidade de parcelas !"));
    }
    Label4->setVisible(true);
}

void TF_GerarParcelasContasPagar::DuvuviRadioGroup1Click()
{
    const int regra = RegraVencimento();
    SetRegraVencimento(regra);
    // Each click on the fixed-date rule puts the title's original due date back in the box,
    // replacing a date typed before.
    if (regra == rvDataFixa && Detalhe && Detalhe->MainTable && Detalhe->MainTable->Active()) {
        const QDate original = Detalhe->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate();
        cxDateEdit1->setText(original.toString(QString::fromLatin1(kFormatoDataParcelas)));
    }
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click()
{
    const bool previsao = rbPrevisao->isChecked();
    // Taken before the panel is shown, because afterwards it would be false each time. It makes
    // the fields load only when the panel appears, so a second click on the forecast button keeps
    // what the user typed.
    const bool aparece = previsao && !Panel2->isVisible();
    Panel2->setVisible(previsao);
    if (aparece && Detalhe && Detalhe->MainTable && Detalhe->MainTable->Active()) {
        TQuery* t = Detalhe->MainTable;
        EditEmpresaLocal->setText(t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsString());
        Label10->setText(t->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).AsString());
        cxDateEdit2->setText(t->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate().toString(QString::fromLatin1(kFormatoDataParcelas)));
    }
}

void TF_GerarParcelasContasPagar::B_LocalClick()
{
    EditEmpresaLocal->setFocus();
    // Offers only the companies permitted to the user.
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("/*PRG #6123*/ SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"
                       " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS)"),
        1, 2, 1, pgWordSearch);
    // Nothing was chosen; the code and name already there stay.
    if (codigo.isNull())
        return;
    EditEmpresaLocal->setText(TField::VariantToString(codigo, ftInteger));
    // setText does not emit editingFinished, so the name lookup is called by hand.
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit()
{
    if (EditEmpresaLocal->text().trimmed().isEmpty())
        return;
    Label10->setText(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("Razao_social"), QStringLiteral("CODIGO_EMPRESA"), QString(),
                                EditEmpresaLocal->text().trimmed())
                         .toString());
}

// The order counts: the count is parsed, the user confirms, the minimum is checked, and only then
// is the title saved and the split requested. A refusal before the save leaves the detail's edits
// pending.
void TF_GerarParcelasContasPagar::B_OKClick()
{
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um número inteiro válido").arg(Edit1->text().trimmed()));
    if (MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), mtInformation, mbYesNo) != mrYes) {
        Edit1->setFocus();
        return;
    }
    // The code below dereferences both, so the method must end here without them.
    if (!Detalhe || !Detalhe->MainTable)
        Abort();
    TF_Titulo_Pagar_Detalhe* d = Detalhe;
    TQuery* t = d->MainTable;
    v_new_sequencial = 0;
    // Told before the title is saved.
    if (n < 2) {
        MessageDlg(QString::fromUtf8(kMinimoParcelas), mtError, mbOK);
        Edit1->setFocus();
        Abort();
    }

    // The title as it is saved.
    const bool editando = t->State() == dsEdit || t->State() == dsInsert;
    if (d->AtivaOuDesativa && t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editando)
        d->Grava_Titulo_Aberto();
    TParcelamentoPagar pedido;
    // Read after the save, so that the request names the row as it was stored.
    pedido.Titulo = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    pedido.Parcelas = n;
    pedido.Regra = TRegraVencimentoPagar(RegraVencimento());
    // Only the fixed-date rule uses the typed date; the other two count from the title's original
    // due date.
    pedido.Inicio = pedido.Regra == rvDataFixa ? DataDigitada(cxDateEdit1) : t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate();
    // A box that holds no number is taken as 0, which the split refuses.
    pedido.Intervalo = Edit2->text().trimmed().toInt();
    pedido.Dia = edtDiaFixo->text().trimmed().toInt();
    pedido.Previsao = rbPrevisao->isChecked();
    // Local and Emissao are passed whatever the origin; the split looks at them only for a
    // forecast.
    pedido.Local = EditEmpresaLocal->text().trimmed();
    pedido.Emissao = DataDigitada(cxDateEdit2);
    // Lets the split have the detail's cost distribution checked without knowing the form. d is
    // captured as a plain pointer, which holds because the callback is used only during the call
    // below.
    pedido.ConfereDistribuicao = [d] { d->Distribuicao->Verifica_Rateio(); };
    TParcelasPagarGeradas geradas;
    try {
        geradas = GeraParcelasPagar(pedido);
    } catch (const EParcelamentoPagarRecusado& recusa) {
        // The refusal brings its own severity: errors for missing or bad input, warnings for a
        // title that may not be split.
        MessageDlg(recusa.Message, recusa.Tipo, mbOK);
        // Refusals that concern no particular input carry Parcelas and end on the count box.
        QWidget* foco = Edit1;
        switch (recusa.Campo) {
        case TCampoParcelamentoPagar::Local: foco = EditEmpresaLocal; break;
        case TCampoParcelamentoPagar::Emissao: foco = cxDateEdit2; break;
        case TCampoParcelamentoPagar::Inicio: foco = cxDateEdit1; break;
        case TCampoParcelamentoPagar::Intervalo: foco = Edit2; break;
        case TCampoParcelamentoPagar::Dia: foco = edtDiaFixo; break;
        case TCampoParcelamentoPagar::Parcelas: break;
        }
        // A hidden box cannot usefully take the focus; the inputs of the rules not chosen are
        // hidden.
        if (foco->isVisible())
            foco->setFocus();
        // Leaves by exception so that the success steps below are skipped. The catch-all beside
        // this handler does not see it, and v_new_sequencial is still 0 from the reset above.
        Abort();
    } catch (...) {
        // Any other failure, a database error for instance, goes on to the guard with the key
        // cleared.
        v_new_sequencial = 0;
        throw;
    }
    // Set only after GeraParcelasPagar returned, that is, after its commit.
    v_new_sequencial = geradas.Ultima;
    v_numero_titulo = geradas.UltimoNumero;
    Label7->setText(geradas.Primeira.ToBR(2));
    MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), mtInformation, mbOK);
    Edit1->setFocus();
}

// Besides the text, keeps the dialog type and the input at fault, so the split can refuse without
// touching a window.
EParcelamentoPagarRecusado::EParcelamentoPagarRecusado(const QString& texto, TMsgDlgType tipo, TCampoParcelamentoPagar campo)
    : Exception(texto), Tipo(tipo), Campo(campo)
{
}

// Turns the title into installment 1 and adds n - 1 new titles. All reading, checking and
// arithmetic is done before the transaction opens, so a refusal up to there has written nothing
// and the title is locked only for the writes. In every per-installment list except numeros, index
// 0 is the title itself. Returns the first value and the key and number of the last installment.
TParcelasPagarGeradas GeraParcelasPagar(const TParcelamentoPagar& pedido)
{
    // Throws, so the code after each call can rely on the refused condition being false.
    const auto recusa = [](const QString& texto, TMsgDlgType tipo, TCampoParcelamentoPagar campo = TCampoParcelamentoPagar::Parcelas) {
        throw EParcelamentoPagarRecusado(texto, tipo, campo);
    };
    // Repeated here for callers other than the form. The rest depends on it: with at least two,
    // the insert loop runs and fills Ultima and UltimoNumero.
    if (pedido.Parcelas < 2)
        recusa(QString::fromUtf8(kMinimoParcelas), mtError);
    const QVariant chave = pedido.Titulo;
    const int n = pedido.Parcelas;
    auto titulo = std::make_unique<TQuery>();
    // Columns shared by ColunasRateadasPagar are read from this row by name further down, so a
    // column added there has to be selected here too.
    titulo->SetSQLText(QStringLiteral(
        "/*PRG #6123*/ SELECT T.VALOR, T.NUMERO_TITULO, T.ORIGEM, T.CODIGO_EMPRESA, T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_FORNECEDOR,"
        " T.TIPO_DESCONTO, T.MULTA, T.MORA_DIARIA, T.VALOR_JUROS, T.ABATIMENTO, T.DESPESAS, T.DESCONTO_DIARIO, T.DESCONTO, T.SEQUENCIAL_NOTA_ENTRADA,"
        " (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) MODALIDADES"
        "  FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    titulo->ParamByName(QStringLiteral("CHAVE")).Value = chave;
    titulo->Open();
    // A title not yet stored has no row under its key.
    if (titulo->IsEmpty())
        recusa(QStringLiteral("O título precisa ser gravado antes de gerar as parcelas !"), mtError);
    // Returns references into titulo, which therefore has to stay open until the last use of
    // campo.
    const auto campo = [&titulo](const char* nome) -> TField& { return titulo->FieldByName(QString::fromLatin1(nome)); };
    // A title whose states refuse the split (paid, in an electronic payment, compensated...) is
    // told here; the series asks again with the title locked, before its first write.
    const QString recusaEstado =
        CicloTituloPagar::Recusa(CicloTituloPagar::Le(chave.toLongLong()), CicloTituloPagar::TOperacao::Divide);
    if (!recusaEstado.isEmpty())
        recusa(recusaEstado, mtWarning);
    // A title with payment modalities keeps its value: its installments would pay it twice.
    if (campo("MODALIDADES").AsInteger() > 0)
        recusa(QStringLiteral("Operação não permitida! O título possui modalidades de pagamento. Exclua-as antes de gerar as parcelas."),
               mtWarning);
    const Currency valor = campo("VALOR").AsCurrency();
    // Zero and negative values are refused, since there is nothing to divide.
    if (valor <= Currency())
        recusa(QStringLiteral("Valor deve ser digitado !"), mtError);
    // Optional. Its result is not looked at, so a bad distribution has to be reported by throwing.
    if (pedido.ConfereDistribuicao)
        pedido.ConfereDistribuicao();

    const bool previsao = pedido.Previsao;
    const QDate emissaoPrevisao = pedido.Emissao;
    if (previsao) {
        if (pedido.Local.trimmed().isEmpty())
            recusa(QStringLiteral("É necessário informar a Empresa Local!  "), mtError, TCampoParcelamentoPagar::Local);
        if (!emissaoPrevisao.isValid())
            recusa(QStringLiteral("É necessário informar data de Emissão!  "), mtError, TCampoParcelamentoPagar::Emissao);
    }
    const TRegraVencimentoPagar regra = pedido.Regra;
    const QDate inicio = pedido.Inicio;
    // Only the fixed-date rule has a start box to return to; for the others the date came from the
    // title, so the focus goes to the count.
    if (!inicio.isValid())
        recusa(QStringLiteral("Informe uma data válida !"), mtError,
               regra == rvDataFixa ? TCampoParcelamentoPagar::Inicio : TCampoParcelamentoPagar::Parcelas);
    // Whichever of the two the rule does not use stays 0 and is passed on unchecked to
    // VencimentoParcelaPagar.
    int intervalo = 0;
    int dia = 0;
    if (regra == rvProjecaoDias) {
        intervalo = pedido.Intervalo;
        if (intervalo < 1)
            recusa(QStringLiteral("Informe o intervalo em dias entre as parcelas !"), mtError, TCampoParcelamentoPagar::Intervalo);
    } else if (regra == rvDiaFixo) {
        dia = pedido.Dia;
        if (dia < 1 || dia > 31)
            recusa(QStringLiteral("Informe o dia do vencimento, de 1 a 31 !"), mtError, TCampoParcelamentoPagar::Dia);
    }

    // The numbers: none of them may exist for the same company, species and supplier.
    const TNumeroTituloPagar numero = SeparaNumeroTituloPagar(campo("NUMERO_TITULO").AsString());
    // The title keeps its number, so one number fewer than the installments is needed. With n = 4
    // the list holds primeira, primeira + 1 and primeira + 2, and installment k takes numeros[k -
    // 1].
    const int primeira = PrimeiraParcelaPagar(numero);
    QStringList numeros;
    for (int k = 0; k < n - 1; ++k)
        numeros << NumeroParcelaPagar(numero, primeira + k);
    // All numbers are tested before anything is written, so a clash on the last one does not leave
    // a partial series.
    for (const QString& nr : numeros) {
        auto existe = std::make_unique<TQuery>();
        existe->SetSQLText(QStringLiteral(
            "/*PRG #6123*/ SELECT COUNT(*) QTDE FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"
            "   AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND CODIGO_FORNECEDOR = :FORNECEDOR"));
        existe->ParamByName(QStringLiteral("NUMERO")).SetAsString(nr);
        existe->ParamByName(QStringLiteral("EMPRESA")).Value = campo("CODIGO_EMPRESA").Value();
        existe->ParamByName(QStringLiteral("ESPECIE")).Value = campo("SEQUENCIAL_ESPECIE_TITULO").Value();
        existe->ParamByName(QStringLiteral("FORNECEDOR")).Value = campo("CODIGO_FORNECEDOR").Value();
        existe->Open();
        if (existe->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0)
            recusa(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"),
                   mtWarning);
    }

    // The values: shares of the title's, or copies of it up to what its invoice still lacks.
    const Currency resto = previsao ? Currency() : TF_GerarParcelasContasPagar::RestoNotaEntrada(campo("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Chooses between two modes: with something left on the invoice each installment is a copy
    // carrying full charges; otherwise value, costs and charges are divided. An invoice of
    // 3.000,00 with this title of 1.000,00 leaves 2.000,00, so copies are made.
    const bool copias = resto > Currency();
    const QList<Currency> partes = ValoresParcelasPagar(valor, n, resto);
    // An empty list means the request cannot be met; it must stop here because partes[0] is read
    // below.
    if (partes.isEmpty())
        recusa(QStringLiteral("Operação não permitida! As parcelas passam do valor da nota de entrada (faltam %1).").arg(resto.ToBR(2)),
               mtWarning);
    QList<TCustoParcela> custos;
    {
        // The order by key fixes each row's position: index j means the same cost row in custos,
        // in valoresCusto and in every list of custosParcelas.
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(QStringLiteral("/*PRG #6123*/ SELECT ID_CUSTO_TITULO_PAGAR, NVL(VALOR, 0) VALOR FROM KORVU_FIN.CUSTO_TITULO_PAGAR"
                                     " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE ORDER BY ID_CUSTO_TITULO_PAGAR"));
        q->ParamByName(QStringLiteral("CHAVE")).Value = chave;
        for (q->Open(); !q->Eof(); q->Next())
            custos.append({q->FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).Value(), q->FieldByName(QStringLiteral("VALOR")).AsCurrency()});
    }
    QList<Currency> valoresCusto;
    Currency somaCustos;
    for (const TCustoParcela& c : custos) {
        valoresCusto << c.Valor;
        somaCustos += c.Valor;
    }
    QList<QList<Currency>> custosParcelas;
    if (copias) {
        // The title keeps its rows; each copy's rows in their proportions, adding up to its value.
        custosParcelas << valoresCusto;
        for (int k = 1; k < n; ++k)
            custosParcelas << PartesCustoPagar(valoresCusto, partes[k]);
    } else {
        // The amounts to reach are shares of the cost rows' own sum, not of the title's value.
        custosParcelas = RateioCustosParcelasPagar(valoresCusto, PartesValorPagar(somaCustos, n));
    }

    // The charges that are amounts are shared like the value; rates and percentages are copied.
    const QList<TColunaRateada> rateadas = ColunasRateadasPagar(campo("TIPO_DESCONTO").AsString());
    QMap<QString, Currency> valoresRateados;
    QStringList nomesRateados, atribuicoes;
    for (const TColunaRateada& c : rateadas) {
        valoresRateados.insert(c.Coluna, titulo->FieldByName(c.Coluna).AsCurrency());
        nomesRateados << c.Coluna;
        // Becomes ", DESCONTO = :P_DESCONTO", ready to follow VALOR in the title's UPDATE.
        atribuicoes << QStringLiteral(", %1 = :P_%1").arg(c.Coluna);
    }
    // One map of charges per installment: the full amounts repeated for copies, the divided ones
    // otherwise.
    const QList<QMap<QString, Currency>> encargos =
        copias ? QList<QMap<QString, Currency>>(n, valoresRateados) : RateiaColunasParcelas(valoresRateados, rateadas, n);
    // Takes the list by value and returns it with one P_ parameter per shared column, for the
    // UPDATE with installment 0 and for each INSERT with its own k.
    const auto comEncargos = [&](QList<QPair<QString, QVariant>> parametros, int parcela) {
        for (const TColunaRateada& c : rateadas)
            parametros.append({QStringLiteral("P_") + c.Coluna, QVariant::fromValue(encargos.at(parcela).value(c.Coluna))});
        return parametros;
    };

    // The abatement's shares as occurrences, so that a later save of any installment, which sums
    // its occurrences into its abatement, keeps its share (the title's own would come back whole).
    QList<Currency> ocorrenciasAbatimento;
    QVariant tipoAbatimento;
    {
        // An aggregate without GROUP BY returns one row even when nothing matches, so the fields
        // are read without testing for an empty result; the count then tells whether there were
        // occurrences.
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(QStringLiteral(
            "/*PRG #6123*/ SELECT COUNT(*) QTDE, NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) ABATIMENTO, MAX(H.ID_OCORRENCIA_PAGAR) TIPO"
            "  FROM KORVU_FIN.HISTORICO_OCORRENCIA H JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
            " WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'"
            "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"));
        q->ParamByName(QStringLiteral("CHAVE")).Value = chave;
        q->Open();
        QList<Currency> partesAbatimento;
        for (const QMap<QString, Currency>& e : encargos)
            partesAbatimento << e.value(QStringLiteral("ABATIMENTO"));
        tipoAbatimento = q->FieldByName(QStringLiteral("TIPO")).Value();
        ocorrenciasAbatimento = OcorrenciasAbatimentoParcelas(q->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0,
                                                              q->FieldByName(QStringLiteral("ABATIMENTO")).AsCurrency(), partesAbatimento);
    }
    const auto gravaOcorrenciaAbatimento = [&](const QVariant& parcela, int k) {
        // The list may be shorter than the series, and a zero share needs no row.
        if (k >= ocorrenciasAbatimento.size() || ocorrenciasAbatimento.at(k) == Currency())
            return;
        // For k 0 the row joins the occurrences the title already has; for the others it goes to
        // the new title. The observation tells the two apart.
        TQuery::Executa(QStringLiteral(
                            "/*PRG #6123*/ INSERT INTO KORVU_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
                            " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"
                            " VALUES (:ID, :TIPO, :TITULO, TRUNC(SYSDATE), :USUARIO, :COMPLEMENTO, :OBSERVACAO, SYSDATE)"),
                        {{QStringLiteral("ID"), ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_HISTORICO_OCORRENCIA"))},
                         {QStringLiteral("TIPO"), tipoAbatimento},
                         {QStringLiteral("TITULO"), parcela},
                         {QStringLiteral("USUARIO"), UsuarioBanco()},
                         {QStringLiteral("COMPLEMENTO"), ocorrenciasAbatimento.at(k).ToPlain(2)},
                         {QStringLiteral("OBSERVACAO"), k == 0 ? QStringLiteral("Abatimento repartido entre as %1 parcelas.").arg(n)
                                                               : QStringLiteral("Parte do abatimento do título parcelado.")}});
    };

    // Only the new titles receive this origin; the title being split keeps its own. Without a
    // forecast local and emissao stay null, which makes the INSERT take the title's values.
    const QString origem = previsao ? QStringLiteral("P") : campo("ORIGEM").AsString();
    const QVariant local = previsao ? QVariant(pedido.Local.trimmed().toLongLong()) : QVariant();
    const QVariant emissao = previsao ? QVariant(emissaoPrevisao) : QVariant();
    TParcelasPagarGeradas geradas;
    geradas.Primeira = partes[0];
    {
        // Holds the state check, the title's update, its costs and all the inserts, which stand or
        // fall together with the Commit at the end.
        TTransactionGuard transacao(*titulo->Database());
        const CicloTituloPagar::TTitulo travado = CicloTituloPagar::Confere(chave.toLongLong(), {CicloTituloPagar::TOperacao::Divide});
        // The shares were computed from the value read before the lock. Had it gone from 900,00 to
        // 1.000,00 in between, three shares of 300,00 would lose 100,00, so the series is refused.
        if (travado.Valor != valor)
            throw ERecusaMovimento(QStringLiteral("Operação não permitida! %1 teve o valor alterado por outro usuário (de %2 para %3) e não"
                                                  " pode ser dividido em parcelas com o valor lido. Nada foi gravado.")
                                       .arg(travado.Nome(), valor.ToBR(), travado.Valor.ToBR()));
        // The title is the first installment.
        TQuery::Executa(QStringLiteral("/*PRG #6123*/ UPDATE KORVU_FIN.TITULO_PAGAR SET VALOR = :VALOR%1 WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE")
                            .arg(atribuicoes.join(QString())),
                        comEncargos({{QStringLiteral("VALOR"), QVariant::fromValue(partes[0])}, {QStringLiteral("CHAVE"), chave}}, 0));
        gravaOcorrenciaAbatimento(chave, 0);
        // The title's own cost rows are updated in place; with copies they are written back with
        // the amounts they had.
        const QList<Currency>& custosPrimeira = custosParcelas.constFirst();
        for (int j = 0; j < custos.size(); ++j)
            TQuery::Executa(QStringLiteral("/*PRG #6123*/ UPDATE KORVU_FIN.CUSTO_TITULO_PAGAR SET VALOR = :VALOR WHERE ID_CUSTO_TITULO_PAGAR = :ID"),
                            {{QStringLiteral("VALOR"), QVariant::fromValue(custosPrimeira[j])}, {QStringLiteral("ID"), custos[j].Id}});
        // Starts at 1 because the title already is installment 0.
        for (int k = 1; k < n; ++k) {
            const QString numeroParcela = numeros[k - 1];
            // Drawn before the INSERT, as the occurrence and the cost rows of this installment
            // need the same key.
            const double nova = ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_PAGAR"));
            TQuery::Executa(sqlInsereParcela(nomesRateados), comEncargos({{QStringLiteral("CHAVE"), nova},
                                                 {QStringLiteral("VENCIMENTO"), VencimentoParcelaPagar(regra, inicio, k, intervalo, dia)},
                                                 {QStringLiteral("VALOR"), QVariant::fromValue(partes[k])},
                                                 {QStringLiteral("NUMERO"), numeroParcela},
                                                 {QStringLiteral("ORIGEM"), origem},
                                                 {QStringLiteral("CODIGO_USUARIO"), CodigoUsuarioBanco()},
                                                 {QStringLiteral("USUARIO"), UsuarioBanco()},
                                                 {QStringLiteral("EMISSAO"), emissao},
                                                 {QStringLiteral("LOCAL"), local},
                                                 {QStringLiteral("TITULO"), chave}}, k));
            gravaOcorrenciaAbatimento(nova, k);
            const QList<Currency>& custosParcela = custosParcelas[k];
            // Each new row copies the cost object, commitment, origin and history from the title's
            // row j and takes only its key, title and value from here.
            for (int j = 0; j < custos.size(); ++j)
                TQuery::Executa(QStringLiteral(
                                    "/*PRG #6123*/ INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                                    " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)"
                                    " SELECT :NOVO, :TITULO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, :VALOR"
                                    "   FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :ID"),
                                {{QStringLiteral("NOVO"), ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_CUSTO_TITULO_PAGAR"))},
                                 {QStringLiteral("TITULO"), nova},
                                 {QStringLiteral("VALOR"), QVariant::fromValue(custosParcela[j])},
                                 {QStringLiteral("ID"), custos[j].Id}});
            // Overwritten on each pass, so after the loop both fields describe the last
            // installment.
            geradas.Ultima = nova;
            geradas.UltimoNumero = numeroParcela;
        }
        // Reached only when every statement succeeded; an exception before it leaves the block
        // without committing.
        transacao.Commit();
    }
    return geradas;
}
