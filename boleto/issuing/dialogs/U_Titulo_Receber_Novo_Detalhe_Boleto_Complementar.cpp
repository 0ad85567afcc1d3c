/*
 * Creates a complementary title from an existing receivable, undoes it, and shows or prints the
 * boleto of the new one. FormShow loads the origin title, proposes a free number and sets the
 * buttons by whether a generated title already exists. The fields check their codes when left, and
 * the account is held as typed text plus a resolved key that have to stay in step. Grava and
 * Desfaz run database procedures and then read the generated titles again to learn the outcome.
 * Printing takes one of three ways, depending on whether a boleto is stored and on the account's
 * remittance type.
 */
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "framework/DateEdit.h"
#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/ConsultasPlugBoleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/FormLook.h"
#include "framework/NumEdit.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/PadraoLike.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// How many numbers in use the proposal steps over before it gives up.
constexpr int kMaxTentativasNumero = 500;

// The company restriction of bank accounts (their company column): the company or one it is a
// branch of, bound as :EMPRESA.
QString RestricaoEmpresa(const QString& coluna)
{
    // arg() replaces both places of %1, so the column appears in the equality and in the branch
    // test. The text begins with AND and must follow an existing WHERE; whoever appends it must
    // also bind :EMPRESA.
    return QStringLiteral(" AND (%1 = :EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F"
                          " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))").arg(coluna);
}

// A field the form locks shows the panel's grey; an open one is white.
void Trava(QWidget* campo, QToolButton* botao, bool travado)
{
    campo->setEnabled(!travado);
    // Locking the button stops F3 too, because eventFilter looks at the button's state before it
    // starts a search.
    botao->setEnabled(!travado);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, travado ? QApplication::palette().color(QPalette::Window) : QColor(Qt::white));
    campo->setPalette(p);
}

QToolButton* BotaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    return b;
}

QLabel* Texto(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

// Builds the controls, signals and queries; the title's data is read in FormShow. Nothing here
// depends on the title existing.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(double sequencialTitulo,
                                                                                                       BoletoDialogHost* host,
                                                                                                       QWidget* parent)
    : TF_Consult_Form5(parent), titulo_(sequencialTitulo), host_(host)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    MostraBotao(B_Localiza, false);
    B_Gravar = new QToolButton(this);
    B_Gravar->setObjectName(QStringLiteral("B_Gravar"));
    B_Gravar->setText(QStringLiteral("&Gravar"));
    B_Gravar->setToolTip(QStringLiteral("Gravar boleto complementar"));
    B_Gravar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Gravar goes in front of the first action of the toolbar. An empty toolbar has no action to
    // insert before, so the button is simply added.
    if (auto* barra = findChild<QToolBar*>()) {
        const auto acoes = barra->actions();
        if (acoes.isEmpty())
            barra->addWidget(B_Gravar);
        else
            barra->insertWidget(acoes.constFirst(), B_Gravar);
    }
    connect(B_Gravar, &QToolButton::clicked, this, Guarded([this] { B_GravarClick(); }));

    auto* corpo = new QVBoxLayout(Panel_Client);
    auto* campos = new QFormLayout;
    txtCliente = Texto(Panel_Client, "txtCliente");
    campos->addRow(QStringLiteral("Cliente"), txtCliente);
    edtTitulo = new QLineEdit(Panel_Client);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    campos->addRow(QStringLiteral("Título"), edtTitulo);
    // Builds one row of code, search button and description. The pointers come by reference
    // because the members are assigned in here, and the event filter is what gives the field its
    // F3 search.
    const auto campoCodigo = [&](TNumEdit*& edit, QToolButton*& botao, QLabel*& texto, const char* nomeEdit, const char* nomeBotao,
                                 const char* nomeTexto, const QString& rotulo) {
        auto* linha = new QHBoxLayout;
        edit = new TNumEdit(Panel_Client);
        edit->setObjectName(QLatin1String(nomeEdit));
        edit->SetDecimals(0);
        edit->SetShowSeparator(false);
        edit->setMaximumWidth(110);
        botao = BotaoPesquisa(Panel_Client, nomeBotao);
        texto = Texto(Panel_Client, nomeTexto);
        linha->addWidget(edit);
        linha->addWidget(botao);
        linha->addWidget(texto, 1);
        campos->addRow(rotulo, linha);
        edit->installEventFilter(this);
    };
    campoCodigo(edtContaContabil, btnContaContabil, txtDescricaoContaContabil, "edtContaContabil", "btnContaContabil",
                "txtDescricaoContaContabil", QStringLiteral("Conta Contábil"));
    campoCodigo(edtEspecieCobranca, btnEspecieCobranca, txtDescricaoEspecieCobranca, "edtEspecieCobranca", "btnEspecieCobranca",
                "txtDescricaoEspecieCobranca", QStringLiteral("Espécie Cobrança"));
    campoCodigo(edtBanco, btnBanco, txtDescricaoBanco, "edtBanco", "btnBanco", "txtDescricaoBanco", QStringLiteral("Banco"));
    auto* linhaConta = new QHBoxLayout;
    // A plain text field, since the number is compared as a string: "0012" and "12" are different
    // accounts. Its leaving is caught in eventFilter instead of through an Exit signal.
    edtContaCorrente = new QLineEdit(Panel_Client);
    edtContaCorrente->setObjectName(QStringLiteral("edtContaCorrente"));
    edtContaCorrente->setMaximumWidth(110);
    edtContaCorrente->installEventFilter(this);
    btnContaCorrente = BotaoPesquisa(Panel_Client, "btnContaCorrente");
    txtDescricaoContaCorrente = Texto(Panel_Client, "txtDescricaoContaCorrente");
    linhaConta->addWidget(edtContaCorrente);
    linhaConta->addWidget(btnContaCorrente);
    linhaConta->addWidget(txtDescricaoContaCorrente, 1);
    campos->addRow(QStringLiteral("Conta Corrente"), linhaConta);
    connect(edtContaContabil, &TNumEdit::Exit, this, Guarded([this] { edtContaContabilExit(); }));
    connect(edtEspecieCobranca, &TNumEdit::Exit, this, Guarded([this] { edtEspecieCobrancaExit(); }));
    // The bank needs both signals: Enter notes the code before the edit, and Exit compares with it
    // to decide whether the account must be replaced.
    connect(edtBanco, &TNumEdit::Enter, this, Guarded([this] { edtBancoEnter(); }));
    connect(edtBanco, &TNumEdit::Exit, this, Guarded([this] { edtBancoExit(); }));
    // textEdited fires for typing and not for setText, so an account filled in by code is not
    // marked as typed and keeps the key set with it.
    connect(edtContaCorrente, &QLineEdit::textEdited, this, [this] { contaDigitada_ = true; });
    connect(btnContaContabil, &QToolButton::clicked, this, Guarded([this] { btnContaContabilClick(); }));
    connect(btnEspecieCobranca, &QToolButton::clicked, this, Guarded([this] { btnEspecieCobrancaClick(); }));
    connect(btnBanco, &QToolButton::clicked, this, Guarded([this] { btnBancoClick(); }));
    connect(btnContaCorrente, &QToolButton::clicked, this, Guarded([this] { btnContaCorrenteClick(); }));
    edtDataVencimento = new TDateEdit(Panel_Client);
    edtDataVencimento->setObjectName(QStringLiteral("edtDataVencimento"));
    edtDataVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataVencimento->setCalendarPopup(true);
    campos->addRow(QStringLiteral("Data Vencimento"), edtDataVencimento);
    corpo->addLayout(campos);

    auto* grupo = new QGroupBox(Panel_Client);
    grupo->setObjectName(QStringLiteral("cxRadioGroupValor"));
    auto* itens = new QHBoxLayout(grupo);
    cxRadioGroupValor = new QButtonGroup(this);
    const QStringList rotulos{QStringLiteral("Aberto"), QStringLiteral("Atualizado")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* r = new QRadioButton(rotulos[i], grupo);
        r->setObjectName(QStringLiteral("cxRadioGroupValor%1").arg(i));
        cxRadioGroupValor->addButton(r, i);
        itens->addWidget(r);
    }
    // setChecked does not emit idClicked, so the amount label stays empty until FormShow calls
    // cxRadioGroupValorClick.
    cxRadioGroupValor->button(1)->setChecked(true);
    connect(cxRadioGroupValor, &QButtonGroup::idClicked, this, Guarded([this](int) { cxRadioGroupValorClick(); }));
    txtValor = Texto(grupo, "txtValor");
    itens->addWidget(new QLabel(QStringLiteral("Valor"), grupo));
    itens->addWidget(txtValor);
    corpo->addWidget(grupo);
    corpo->addStretch();
    resize(560, 360);
    // The queries must exist before the first showing, because FormShow ends by reading the
    // generated titles.
    CriaConsultasImpressao();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

// Finds titles with this number for the same company, client and title species. A null species
// needs its own test, since in SQL null = null is not true: without it, a title lacking a species
// would never be found and its number would be proposed again.
QList<double> TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LocalizaTitulo(const QString& numero) const
{
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO_TITULO ESCAPE '\\'"
        " AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_CLIENTE = :CODIGO_CLIENTE"
        " AND (SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO"
        "      OR (SEQUENCIAL_ESPECIE_TITULO IS NULL AND :SEQUENCIAL_ESPECIE_TITULO IS NULL))"));
    // The number is escaped for LIKE, with the backslash named in the ESCAPE clause, so that a "%"
    // or "_" inside it does not act as a wildcard.
    q->ParamByName(QStringLiteral("NUMERO_TITULO")).SetAsString(PadraoLike::Escapa(numero));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa_);
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente_);
    // Bound through Value so that a null species stays null; a conversion to a number would lose
    // the difference.
    q->ParamByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value = especieTitulo_;
    q->Open();
    QList<double> r;
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    return r;
}

// Queries again on each call, which is how Grava and Desfaz see the effect of what they ran. The
// cursor is put back on the first row for the next reader of the query.
QList<double> TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TitulosGerados() const
{
    ReabreTituloGerado();
    QList<double> r;
    for (; !Q_TituloReceberGerado->Eof(); Q_TituloReceberGerado->Next())
        r << Q_TituloReceberGerado->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    Q_TituloReceberGerado->First();
    return r;
}

// Splits a title number into prefix, installment and suffix. With separator "/", "123-2/A" is
// searched as "123/2/A" and gives prefix "123", installment 2 and suffix "A".
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::NumeroPartes TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::DivideNumero(
    const QString& numero, const QString& separador)
{
    const QString sep = separador.isEmpty() ? QStringLiteral("/") : separador;
    const QString n = numero.trimmed();
    QString f = n;
    // Both marks are first made "-" and then the separator, so "/" and "-" divide alike. With a
    // one-character separator the length does not change, and positions found in the turned text
    // also fit the original.
    f.replace(u'/', u'-');
    f.replace(QStringLiteral("-"), sep);
    // Prefix and suffix keep the number's own characters; a separator of more than one
    // character moves the positions, and then they come from the turned text.
    const QString& texto = sep.size() == 1 ? n : f;
    NumeroPartes p;
    // A number without a separator is all prefix, and the installment keeps its default.
    const qsizetype i = f.indexOf(sep);
    if (i < 0) {
        p.Prefixo = n;
        return p;
    }
    p.Prefixo = texto.left(i);
    const qsizetype inicio = i + sep.size();
    // The suffix is everything after the second separator, later separators included: "123/2/A/B"
    // gives "A/B".
    const qsizetype j = f.indexOf(sep, inicio);
    const QString parcela = j < 0 ? f.mid(inicio) : f.mid(inicio, j - inicio);
    if (j >= 0)
        p.Sufixo = texto.mid(j + sep.size());
    // Letters around the installment are dropped, so "P02" is read as 2. With no digits, or with
    // more than an int can hold, the conversion fails and the installment is taken as 1.
    QString digitos;
    for (const QChar c : parcela)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    bool ok = false;
    const int valor = digitos.toInt(&ok);
    p.Parcela = ok ? valor : 1;
    return p;
}

// Starts from the origin title's number and tries the next installment until LocalizaTitulo finds
// no title with it. From "123/2/A" the first try is made of prefix "123", installment 3 and suffix
// "A". It needs the company, client, species and separator that FormShow has loaded.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PropoeNumeroTitulo() const
{
    const QString origem = BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                                      QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), QString::number(titulo_, 'f', 0))
                               .toString();
    NumeroPartes p = DivideNumero(origem, separador_);
    // The limit ends the search when the formatted numbers keep meeting existing titles; the user
    // is then asked for a number.
    for (int i = 0; i < kMaxTentativasNumero; ++i) {
        // A blank prefix would leave nothing to build on, so the next installment serves as base:
        // "/4" gives "5".
        const QString base = p.Prefixo.trimmed().isEmpty() ? QString::number(p.Parcela + 1) : p.Prefixo;
        QString numero = FormataNumeroTituloReceber(base, separador_, QString(), empresa_, p.Parcela + 1);
        // The suffix is joined with "/" whatever the separator is, and DivideNumero recognises "/"
        // when it splits the result.
        if (!p.Sufixo.isEmpty())
            numero += u'/' + p.Sufixo;
        if (LocalizaTitulo(numero).isEmpty())
            return numero;
        // The refused number becomes the new starting point, so the next try goes on from it and
        // not from the origin again.
        p = DivideNumero(numero, separador_);
    }
    throw Exception(QStringLiteral("Não foi possível propor um número livre para o novo título a partir de \"%1\". Informe o número.")
                        .arg(origem));
}

// Loads the origin title and resets what an earlier showing left. The order matters: the company,
// client, species and separator must be set before the number is proposed, and the amounts before
// the value option is shown.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    TF_Consult_Form5::FormShow();
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, C.RAZAO_SOCIAL AS NOME_CLIENTE, T.CODIGO_EMPENHO, EM.DESCRICAO AS DESCRICAO_EMPENHO,"
        " T.ID_ESPECIE_COBRANCA, EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA, T.DATA_VENCIMENTO,"
        " T.CODIGO_EMPRESA_LOCAL, T.SEQUENCIAL_ESPECIE_TITULO, T.BANCO_CORRESPONDENTE, P.SEPARADOR_SUFIXO_PARCELA,"
        " B.CODIGO_BANCO, CC.NUMERO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NOME AS NOME_CONTA_CORRENTE, B.NOME AS NOME_BANCO,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) AS VALOR_ABERTO,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) AS VALOR_ATUALIZADO"
        " FROM KORVU_FIN.TITULO_RECEBER T"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " LEFT JOIN KORVU_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        // Charged through a correspondent bank, the title keeps the bank and account chosen in
        // the correspondent columns.
        " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE ="
        "   CASE WHEN T.BANCO_CORRESPONDENTE IS NULL THEN T.SEQUENCIAL_CONTA_CORRENTE ELSE T.SEQ_CONTA_CORRESPONDENTE END"
        " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO)"
        " LEFT JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    // One server date serves the open value, the updated value and the due date, so they agree
    // with each other even if the workstation's clock differs.
    const QDate hoje = DataServidor().date();
    q->ParamByName(QStringLiteral("HOJE")).SetAsString(hoje.toString(Qt::ISODate));
    q->ParamByName(QStringLiteral("TITULO")).SetAsFloat(titulo_);
    q->Open();
    if (q->IsEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(titulo_, 0, 'f', 0));
    const auto f = [&](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
    empresa_ = q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    cliente_ = q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    // A title without a local company uses its own company when accounts are searched.
    empresaLocal_ = q->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).IsNull() ? empresa_
                                                                                    : q->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsFloat();
    // Kept as a variant because a null species is a valid case for LocalizaTitulo.
    especieTitulo_ = q->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value();
    bancoCorrespondente_ = !q->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).IsNull();
    // Without a separator of its own the company's numbers split at "/" ("-" is turned into it).
    separador_ = f("SEPARADOR_SUFIXO_PARCELA");
    if (separador_.isEmpty())
        separador_ = QStringLiteral("/");
    // With no bank remembered, the first species that brings its own bank counts as a change in
    // edtBancoExit, and the bank's account can be filled in.
    OldCodBanco = NewCodBanco = 0;
    mora = multa = 0;
    contaDigitada_ = false;
    Trava(edtBanco, btnBanco, false);
    txtCliente->setText(f("CODIGO_CLIENTE") + QStringLiteral(" - ") + f("NOME_CLIENTE"));
    edtContaContabil->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsFloat());
    txtDescricaoContaContabil->setText(f("DESCRICAO_EMPENHO"));
    edtEspecieCobranca->SetValue(q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat());
    txtDescricaoEspecieCobranca->setText(f("DESCRICAO_ESPECIE_COBRANCA"));
    edtBanco->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
    txtDescricaoBanco->setText(f("NOME_BANCO"));
    edtContaCorrente->setText(f("NUMERO_CONTA"));
    txtDescricaoContaCorrente->setText(f("NOME_CONTA_CORRENTE"));
    // The key is loaded together with the number and not looked up from it, so a number shared by
    // several accounts still points to the title's own.
    v_sequencial_conta_corrente = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    valorAberto_ = q->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
    valorAtualizado_ = q->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat();
    cxRadioGroupValor->button(1)->setChecked(true);
    cxRadioGroupValorClick();
    const QDate vencimento = q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    // The new title is not proposed as already overdue. With today on the 10th, a due date on the
    // 5th becomes the 10th and one on the 20th stays; a missing date also becomes today.
    edtDataVencimento->setDate(!vencimento.isValid() || hoje > vencimento ? hoje : vencimento);
    v_numero_titulo = PropoeNumeroTitulo();
    edtTitulo->setText(v_numero_titulo);
    // A title converted earlier opens with the undo caption and with view and print enabled.
    MostraGerado(!TitulosGerados().isEmpty());
}

// --- Field lookups ---

int TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PlanoContasUnificado() const
{
    // Opened by the receivables form, it uses the setting already held there; on its own it reads
    // the configuration.
    return host_ ? host_->plano_contas_unificado : LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
}

int TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::UtilizaEmpresaLocal() const
{
    return host_ ? host_->nUtilizaEmpresaLocal : LeConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
}

// Takes the user back to a refused field. It does not return, because Abort leaves by exception,
// so callers can go on as if the value were good. An empty message refuses silently, which
// edtBancoExit uses for code 0.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Recusa(QWidget* campo, const QString& mensagem)
{
    // The focus is taken back before the message: the control that was getting it never
    // enters, so its own exit does not run.
    devolvendoFoco_ = true;
    campo->setFocus(Qt::OtherFocusReason);
    devolvendoFoco_ = false;
    // Selects the content so that typing replaces the refused value; a control that is not a line
    // edit just gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        edit->selectAll();
    if (!mensagem.isEmpty())
        MessageDlg(mensagem, mtWarning, mbOK);
    Abort();
}

// Serves the four code fields: F3 without modifiers clicks the field's search button, and losing
// the focus resolves a typed account number.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        const std::pair<QObject*, QToolButton*> campos[] = {
            {edtContaContabil, btnContaContabil}, {edtEspecieCobranca, btnEspecieCobranca}, {edtBanco, btnBanco}, {edtContaCorrente, btnContaCorrente}};
        for (const auto& [campo, botao] : campos)
            if (watched == campo) {
                // On a locked field the key is still consumed, but no search opens.
                if (botao->isEnabled())
                    botao->click();
                return true;
            }
    }
    // The account number is resolved when its field is left; another window taking the focus
    // (a message, a search) is no leaving.
    if (watched == edtContaCorrente && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            GuardedCall([this] { edtContaCorrenteExit(); });
    }
    // A FocusOut is passed on after the account is resolved, since the control must still handle
    // its own loss of focus.
    return TF_Consult_Form5::eventFilter(watched, event);
}

// Checks the account in order: it belongs to the company (unified chart only), it is active, it is
// enabled for finance. Code 0 means no account and just clears the description. Each refusal
// leaves through Recusa, so the later checks run only for a code that passed the earlier ones.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit()
{
    if (devolvendoFoco_)
        return;
    const double codigo = edtContaContabil->Value();
    if (codigo == 0) {
        txtDescricaoContaContabil->clear();
        return;
    }
    // A null in either flag is read as 1, so only an explicit 0 refuses the account.
    auto q = TQuery::Consulta(QStringLiteral("SELECT DESCRICAO, NVL(ATIVO, 1) AS ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 1) AS TIPO_EMPENHO_FINANCEIRO"
                                     " FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO = :codigo_empenho"));
    q->ParamByName(QStringLiteral("codigo_empenho")).SetAsFloat(codigo);
    q->Open();
    txtDescricaoContaContabil->setText(q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    const bool unificado = PlanoContasUnificado() == 1;
    // This comes before the test for an empty result, so with a unified chart a code that has no
    // row is still put to the company check. Without a unified chart such a code just ends the
    // method at that test.
    if (unificado && !(host_ ? host_->verifica_conta_contabil(codigo, empresa_) : BoletoDialogHost::ContaContabilDaEmpresa(codigo, empresa_)))
        Recusa(edtContaContabil, QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro!"
                                                " É necessário configurá-la no cadastro de Plano de Contas! "));
    if (q->IsEmpty())
        return;
    if (q->FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0)
        Recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (q->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).AsInteger() == 0)
        Recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                                           : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// Applies the collection species. The account is cleared in each case, since it may belong to a
// bank the species does not use. Type "CO" fixes the bank and brings its late charges, unless the
// title is charged through a correspondent bank; otherwise the bank is open and the charges are
// zero.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit()
{
    if (devolvendoFoco_)
        return;
    const double especie = edtEspecieCobranca->Value();
    auto q = TQuery::Consulta(QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM KORVU_FIN.ESPECIE_COBRANCA"
                                     " WHERE ID_ESPECIE_COBRANCA = :especie"));
    q->ParamByName(QStringLiteral("especie")).SetAsFloat(especie);
    q->Open();
    txtDescricaoEspecieCobranca->setText(especie == 0 ? QStringLiteral("< Todos >") : q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    LimpaContaCorrente();
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO")).AsString() == u"CO" && !bancoCorrespondente_) {
        // A collection species charges through its own bank.
        edtBanco->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
        // SetValue does not pass through the focus, so the exit step is called here to fetch the
        // bank's name and account. Calling the enter step next makes this bank the remembered one:
        // going from 0 to bank 5 loads the account once, and a later exit with 5 does not replace
        // it.
        edtBancoExit();
        edtBancoEnter();
        Trava(edtBanco, btnBanco, true);
        mora = q->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
        multa = q->FieldByName(QStringLiteral("MULTA")).AsFloat();
    } else {
        Trava(edtBanco, btnBanco, false);
        mora = multa = 0;
    }
}

// While a refusal is giving the focus back, the remembered bank stays as it was; otherwise the
// refused code would be taken as the earlier one and a retyped code compared with the wrong bank.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter()
{
    if (!devolvendoFoco_)
        OldCodBanco = edtBanco->Value();
}

// Validates the bank and, when it changed and the configuration asks for it, fills in the bank's
// own account. Code 0 is refused without a message and an unknown code with one; both leave the
// description empty.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit()
{
    if (devolvendoFoco_)
        return;
    NewCodBanco = edtBanco->Value();
    txtDescricaoBanco->clear();
    if (NewCodBanco == 0)
        Recusa(edtBanco);
    const QVariant nome = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                     QString::number(NewCodBanco, 'f', 0));
    if (nome.isNull())
        Recusa(edtBanco, QStringLiteral("Banco inválido! Verifique!"));
    txtDescricaoBanco->setText(nome.toString());
    // Leaving the field without a change must not overwrite an account the user picked.
    if (NewCodBanco == OldCodBanco || LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1)
        return;
    // The bank's own account.
    const bool restrito = UtilizaEmpresaLocal() == 1;
    // Follows the account recorded on the bank itself, not all the accounts of its branches, so
    // there is one candidate at most per bank row.
    auto q = TQuery::Consulta(QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVU_FIN.BANCO B"
                                     " JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
                                     " WHERE B.CODIGO_BANCO = :CODIGO_BANCO")
                      + (restrito ? RestricaoEmpresa(QStringLiteral("C.CODIGO_EMPRESA")) : QString()));
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(NewCodBanco);
    // The parameter exists in the text just when the restriction was appended, hence the same
    // condition here.
    if (restrito)
        q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa_);
    q->Open();
    // A bank without an account of its own, or whose account has no number, leaves the account
    // fields as they are.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed().isEmpty())
        return;
    edtContaCorrente->setText(q->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    txtDescricaoContaCorrente->setText(q->FieldByName(QStringLiteral("NOME")).AsString());
    v_sequencial_conta_corrente = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    contaDigitada_ = false;
}

// Lists the accounts of the chosen bank that have exactly this number, reaching the bank through
// the branch. The order by key makes the first one predictable, which Grava relies on when it has
// to choose.
QList<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Conta> TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContasDoNumero(
    const QString& numero) const
{
    const bool restrito = UtilizaEmpresaLocal() == 1;
    auto q = TQuery::Consulta(QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM KORVU_FIN.CONTA_CORRENTE C"
                                     " JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                                     " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND C.NUMERO_CONTA = :NUMERO_CONTA")
                      + (restrito ? RestricaoEmpresa(QStringLiteral("C.CODIGO_EMPRESA")) : QString())
                      + QStringLiteral(" ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(edtBanco->Value());
    q->ParamByName(QStringLiteral("NUMERO_CONTA")).SetAsString(numero);
    if (restrito)
        q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresaLocal_);
    q->Open();
    QList<Conta> r;
    for (; !q->Eof(); q->Next())
        r.append({q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat(), q->FieldByName(QStringLiteral("NOME")).AsString()});
    return r;
}

// Text, name, key and typed mark are cleared together; a key left behind an empty field could be
// taken for the account shown.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaContaCorrente()
{
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
    contaDigitada_ = false;
}

// Fills the fields from a key, so a number shared by several accounts is no problem. A key without
// a row clears them.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MostraContaCorrente(const QVariant& chave)
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT NUMERO_CONTA, NOME FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :chave"));
    q->ParamByName(QStringLiteral("chave")).SetAsFloat(chave.toDouble());
    q->Open();
    if (q->IsEmpty()) {
        LimpaContaCorrente();
        return;
    }
    edtContaCorrente->setText(q->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    txtDescricaoContaCorrente->setText(q->FieldByName(QStringLiteral("NOME")).AsString());
    v_sequencial_conta_corrente = chave.toDouble();
    contaDigitada_ = false;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit()
{
    // Only a number typed since it was last resolved: an account chosen in the search keeps
    // its key even when its number is shared.
    if (devolvendoFoco_ || !contaDigitada_)
        return;
    // Cleared before the lookup, because the message and the search below move the focus and the
    // number must not be resolved a second time.
    contaDigitada_ = false;
    const QString numero = edtContaCorrente->text().trimmed();
    // Matches an empty text as well as "0" or "000": all of them mean no account.
    static const QRegularExpression zero(QStringLiteral("^0*$"));
    if (zero.match(numero).hasMatch()) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
        return;
    }
    try {
        const QList<Conta> contas = ContasDoNumero(numero);
        // One match is taken directly. With none, the typed number stays visible but key and name
        // are emptied; the refusal comes from Grava.
        if (contas.size() < 2) {
            v_sequencial_conta_corrente = contas.isEmpty() ? 0 : contas.constFirst().Chave;
            txtDescricaoContaCorrente->setText(contas.isEmpty() ? QString() : contas.constFirst().Nome);
            return;
        }
        MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                   mtWarning, mbOK);
        const QVariant chave = PesquisaContaCorrente();
        // Giving up the search clears the field, since the number alone does not say which account
        // is meant.
        if (chave.isNull())
            LimpaContaCorrente();
        else
            MostraContaCorrente(chave);
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        // On a failed lookup the typed number would stand beside the key of an earlier account, so
        // both are cleared before the error goes on.
        LimpaContaCorrente();
        throw;
    }
}

// --- Searches ---

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EscreveCodigo(TNumEdit* edit, const QVariant& escolhido,
                                                                         void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)())
{
    // A cancelled search leaves the field untouched and does not run its exit step.
    if (escolhido.isNull())
        return;
    // Setting the value by code does not leave the field, so the field's exit step is called
    // afterwards to check the code and show its description, just as for a typed one.
    edit->SetValue(escolhido.toDouble());
    (this->*saida)();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick()
{
    // If another field had the focus, moving it here makes that field's own leaving run before the
    // search opens.
    edtContaContabil->setFocus();
    const bool unificado = PlanoContasUnificado() == 1;
    // Offers active accounts enabled for finance in groups of type R or I. With a unified chart it
    // adds that the account belongs to the company or one it is a branch of and has no children.
    // The code is the second column of the select, matching the 2 passed to the search.
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVU_GER.EMPENHO E"
                       " JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                       " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :WordSearch")
        + (unificado ? QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO")
                           + RestricaoEmpresa(QStringLiteral("CC.CODIGO_EMPRESA"))
                           + QStringLiteral(" AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)")
                     : QString())
        + QStringLiteral(" ORDER BY E.CODIGO_EMPENHO"));
    if (unificado)
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa_);
    EscreveCodigo(edtContaContabil, PesquisaPorPalavra(2), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick()
{
    edtEspecieCobranca->setFocus();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVU_FIN.ESPECIE_COBRANCA"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"));
    // Here the code is the first column, hence 1. The exit step that follows also clears the
    // account and may change and lock the bank.
    EscreveCodigo(edtEspecieCobranca, PesquisaPorPalavra(1), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick()
{
    edtBanco->setFocus();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    EscreveCodigo(edtBanco, PesquisaPorPalavra(2), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
}

// Searches by name among the accounts of the bank now in the field, so the bank has to be chosen
// first. It returns the key in the fifth column instead of the number, which can repeat within a
// bank; a null result means nothing was chosen.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PesquisaContaCorrente()
{
    const bool restrito = UtilizaEmpresaLocal() == 1;
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("/*PRG #6025*/ SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\","
                       " C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM KORVU_FIN.CONTA_CORRENTE C"
                       " JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                       " JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
                       " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND UPPER(C.NOME) LIKE :WordSearch")
        + (restrito ? RestricaoEmpresa(QStringLiteral("C.CODIGO_EMPRESA")) : QString())
        + QStringLiteral(" ORDER BY C.NUMERO_CONTA, C.SEQUENCIAL_CONTA_CORRENTE"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(edtBanco->Value());
    if (restrito)
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresaLocal_);
    return PesquisaPorPalavra(5);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick()
{
    edtContaCorrente->setFocus();
    const QVariant chave = PesquisaContaCorrente();
    // A cancelled search keeps the account already shown, unlike the search started by an
    // ambiguous number, which clears it.
    if (!chave.isNull())
        MostraContaCorrente(chave);
}

// Changes just the amount on display. What Grava sends is the code from TipoValor and not this
// figure.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick()
{
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), cxRadioGroupValor->checkedId() == 1 ? valorAtualizado_ : valorAberto_));
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoValor() const
{
    return cxRadioGroupValor->checkedId() == 1 ? QStringLiteral("VT") : QStringLiteral("VA");
}

// The caption is also the form's state: B_GravarClick compares it with "&Desfazer" to choose
// between undoing and saving. Changing the text here without changing it there would send every
// click to Grava.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MostraGerado(bool gerado)
{
    B_Gravar->setText(gerado ? QStringLiteral("&Desfazer") : QStringLiteral("&Gravar"));
    b_detalhe->setEnabled(gerado);
    b_imprime->setEnabled(gerado);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick()
{
    if (B_Gravar->text() == u"&Desfazer")
        Desfaz();
    else
        Grava();
}

// Checks bank and account, runs the procedure that creates the title and confirms the result by
// reading the generated titles.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Grava()
{
    const QString banco = QString::number(edtBanco->Value(), 'f', 0);
    // The bank is checked again because a toolbar button can be clicked without the field losing
    // the focus, in which case its exit step has not run.
    if (edtBanco->Value() == 0
        || BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("CODIGO_BANCO"), QString(), banco).isNull()) {
        MessageDlg(QStringLiteral("Banco inválido! Verifique!"), mtWarning, mbOK);
        edtBanco->setFocus();
        Abort();
    }
    QList<double> contas;
    // The number on screen is resolved afresh for the same reason: the key in hand may belong to
    // what was there before the last typing.
    for (const Conta& c : ContasDoNumero(edtContaCorrente->text().trimmed()))
        contas << c.Chave;
    if (contas.isEmpty()) {
        MessageDlg(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"), mtWarning, mbOK);
        edtContaCorrente->setFocus();
        Abort();
    }
    // A key among the matches is kept, so a choice made in the search is respected. If keys 7 and
    // 9 share the number, 9 stays 9, while 0 or the key of another account becomes 7, the lowest.
    if (!contas.contains(v_sequencial_conta_corrente))
        v_sequencial_conta_corrente = contas.constFirst();

    TQuery q;
    // The block commits by itself, so the title is already permanent when ExecSQL returns and
    // nothing after it can roll it back.
    q.SetSQLText(QStringLiteral(
        "BEGIN KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, :p_numero_titulo, :p_conta_contabil,"
        " :p_especie_cobranca, :p_banco, :p_conta_corrente, :p_data_vencimento, :p_origem_processo, :p_tipo_valor); COMMIT; END;"));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo_);
    q.ParamByName(QStringLiteral("p_numero_titulo")).SetAsString(edtTitulo->text().trimmed());
    // An empty account field has the value 0, which is sent as null and not as an account with
    // code 0.
    if (edtContaContabil->Value() != 0)
        q.ParamByName(QStringLiteral("p_conta_contabil")).SetAsFloat(edtContaContabil->Value());
    else
        q.ParamByName(QStringLiteral("p_conta_contabil")).Value = QVariant();
    q.ParamByName(QStringLiteral("p_especie_cobranca")).SetAsFloat(edtEspecieCobranca->Value());
    q.ParamByName(QStringLiteral("p_banco")).SetAsFloat(edtBanco->Value());
    q.ParamByName(QStringLiteral("p_conta_corrente")).SetAsFloat(v_sequencial_conta_corrente);
    q.ParamByName(QStringLiteral("p_data_vencimento")).Value = edtDataVencimento->date();
    q.ParamByName(QStringLiteral("p_origem_processo")).SetAsString(v_origem_processo);
    q.ParamByName(QStringLiteral("p_tipo_valor")).SetAsString(TipoValor());
    q.ExecSQL();

    // Success is judged by the title being there and not by the call having returned. The message
    // and the change of buttons depend on it.
    const QList<double> gerados = TitulosGerados();
    if (!gerados.isEmpty()) {
        MessageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + QString::number(gerados.constFirst(), 'f', 0),
                   mtInformation, mbOK);
        MostraGerado(true);
    }
}

// Removes the generated title after a confirmation. A stored boleto row for it blocks the removal,
// because the boleto may already have been handed out.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Desfaz()
{
    if (MessageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const QList<double> gerados = TitulosGerados();
    if (!gerados.isEmpty()) {
        auto boleto = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) AS N FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        boleto->ParamByName(QStringLiteral("TITULO")).SetAsFloat(gerados.constFirst());
        boleto->Open();
        if (boleto->FieldByName(QStringLiteral("N")).AsInteger() > 0) {
            MessageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"), mtError, mbOK);
            return;
        }
    }
    TQuery q;
    // The procedure receives the key of the origin title and not that of the generated one, and
    // commits inside the block.
    q.SetSQLText(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); COMMIT; END;"));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo_);
    q.ExecSQL();
    // The form goes back to saving only when no generated title is left; otherwise the undo
    // caption stays.
    if (TitulosGerados().isEmpty()) {
        MessageDlg(QStringLiteral("Conversão desfeita com sucesso!"), mtInformation, mbOK);
        MostraGerado(false);
    }
}

// ---------------------------------------------------------------- view and print of the new title

namespace {

// "code - name" of a code column and its name, null without a code.
QString CodigoNome(const QString& codigo, const QString& nome, const char* coluna)
{
    // For the bank columns, code 5 and name "Alfa" give "5 - Alfa", and a missing name gives "5 -
    // ". Without the CASE, a missing code would still show the dash. The three texts go into one
    // arg() call, so a percent sign inside one of them is not taken for a placeholder.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE %1 || ' - ' || NVL(%2, '') END AS %3").arg(codigo, nome, QLatin1String(coluna));
}

}  // namespace

// Connects the view and print buttons and prepares the queries they use. These are only built
// here; each is bound and opened where it is needed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::CriaConsultasImpressao()
{
    connect(b_detalhe, &QToolButton::clicked, this, Guarded([this] { b_detalheClick(); }));
    connect(b_imprime, &QToolButton::clicked, this, Guarded([this] { b_imprimeClick(); }));

    // Each entry uses a table alias from the joins of the query below, so an alias changed there
    // must be changed here too.
    const QStringList textos{
        CodigoNome(QStringLiteral("T.CODIGO_EMPRESA_LOCAL"), QStringLiteral("EL.RAZAO_SOCIAL"), "EMPRESA_LOCAL"),
        CodigoNome(QStringLiteral("T.CODIGO_EMPRESA"), QStringLiteral("EMP.RAZAO_SOCIAL"), "EMPRESA"),
        CodigoNome(QStringLiteral("ET.CODIGO_ESPECIE"), QStringLiteral("ET.DESCRICAO"), "ESPECIE_TITULO"),
        CodigoNome(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("C.RAZAO_SOCIAL"), "CLIENTE"),
        CodigoNome(QStringLiteral("T.CODIGO_CLIENTE_EMITENTE"), QStringLiteral("CE.RAZAO_SOCIAL"), "EMITENTE"),
        CodigoNome(QStringLiteral("T.CODIGO_REPRESENTANTE"), QStringLiteral("R.NOME"), "AGENTE"),
        CodigoNome(QStringLiteral("T.CODIGO_EMPENHO"), QStringLiteral("EM.DESCRICAO"), "EMPENHO"),
        CodigoNome(QStringLiteral("T.CODIGO_OBJETO_CUSTO"), QStringLiteral("OC.DESCRICAO"), "OBJETO_CUSTO"),
        CodigoNome(QStringLiteral("T.ID_ESPECIE_COBRANCA"), QStringLiteral("E.DESCRICAO"), "ESPECIE_COBRANCA"),
        CodigoNome(QStringLiteral("T.CODIGO_BANCO"), QStringLiteral("B.NOME"), "BANCO"),
        CodigoNome(QStringLiteral("CT.NUMERO_CONTA"), QStringLiteral("CT.NOME"), "CONTA_CORRENTE"),
        CodigoNome(QStringLiteral("T.BANCO_CORRESPONDENTE"), QStringLiteral("BC.NOME"), "BANCO_CORRESPONDENTE"),
        CodigoNome(QStringLiteral("CTC.NUMERO_CONTA"), QStringLiteral("CTC.NOME"), "CONTA_CORRESPONDENTE"),
        CodigoNome(QStringLiteral("T.CODIGO_INDICE"), QStringLiteral("I.DESCRICAO"), "INDICE"),
    };
    // Goes from the origin title to its conversions and from these to their destination titles: if
    // title 100 is the origin in conversion 8 and 140 its destination, the result is 140. DISTINCT
    // keeps a title with several conversion items from appearing more than once. The other joins
    // are left joins, so a missing name does not hide the title.
    Q_TituloReceberGerado = TQuery::Consulta(
        QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL,"
            " T.DATA_VENCIMENTO, T.VALOR, E.MULTA AS MULTA, T.MORA_DIARIA, T.DESCONTO, T.ABATIMENTO, T.NUMERO_TITULO_BANCO,"
            " T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE, T.SEQ_CONTA_CORRESPONDENTE, CT.NUMERO_CONTA,"
            " CTC.NUMERO_CONTA AS NUMERO_CONTA_CORRES, %1,"
            " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) AS VALOR_ATUALIZADO,"
            " SUBSTR(T.OBSERVACAO, 1, 250) AS OBSERVACAO"
            " FROM KORVU_FIN.TITULO_RECEBER T"
            " JOIN (SELECT DISTINCT D.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
            "   JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
            "   WHERE O.SEQUENCIAL_TITULO_ORIGEM = :sequencial_titulo_receber) G ON G.SEQUENCIAL_TITULO_DESTINO = T.SEQUENCIAL_TITULO_RECEBER"
            " LEFT JOIN KORVU_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
            " LEFT JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
            " LEFT JOIN KORVU_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
            " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " LEFT JOIN KORVU_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE"
            " LEFT JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
            " LEFT JOIN KORVU_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
            " LEFT JOIN KORVU_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO"
            " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
            " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
            " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
            " LEFT JOIN KORVU_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE"
            " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
            " LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
            .arg(textos.join(QStringLiteral(", "))));
    for (const char* data : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO"})
        Q_TituloReceberGerado->DefineField(QLatin1String(data), ftDate);
    for (const char* valor : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        Q_TituloReceberGerado->DefineField(QLatin1String(valor), ftFloat).DisplayFormat = QStringLiteral(",0.00");
    // The daily charge is shown with four decimals, where the amounts above have two, because two
    // would round small rates away.
    Q_TituloReceberGerado->DefineField(QStringLiteral("MORA_DIARIA"), ftFloat).DisplayFormat = QStringLiteral(",0.0000");

    Q_VerificaBoleto = TQuery::Consulta(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosVenda = TQuery::Consulta(QStringLiteral(
        "SELECT DESCONTO_ABATIMENTO_BOLETO FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The registration queries of the boleto dialog: the same columns reach the client.
    Q_Obs_Banco = NovaConsultaObsBanco();
    Q_SolicitaPlugBoleto = NovaConsultaSolicitaPlugBoleto();
    {
        // This generator exists just to supply its boleto SQL and is gone at the end of the block,
        // after the query has been built from it.
        const TF_eDocImpressaoBoleto geracao;
        Q_ParametrosPlugBoleto = NovaConsultaParametrosPlugBoleto(geracao.sql_boleto_laser);
    }
    // Kept so that ImprimeRegistrado can put the same text back before each opening.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQLText();
}

// Closes first so that the rows are read again; the title may have been created or removed since
// the last opening.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreTituloGerado() const
{
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo_);
    Q_TituloReceberGerado->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick()
{
    ReabreTituloGerado();
    // The view works on this form's own query, which has to stay open while it is shown; the modal
    // call keeps the two together.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza visualiza(Q_TituloReceberGerado.get(), this);
    visualiza.ShowModalForm();
}

// Prints the boleto of the generated title. A stored boleto on a "PM" or "PA" account goes through
// the registration service, any other stored one is reopened from what was saved, and a title
// without a boleto goes to the boleto dialog.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick()
{
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa_);
    Q_ParametrosVenda->Open();
    ReabreTituloGerado();
    // The title may have been removed since the buttons were enabled, so the form returns to its
    // saving state instead of failing on an empty row.
    if (Q_TituloReceberGerado->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há título gerado a partir deste título para imprimir o boleto."), mtInformation, mbOK);
        MostraGerado(false);
        return;
    }
    // Reads from the current row, which is the first one after the reopening; nothing below may
    // move or reopen the query while these values are still needed.
    const auto campo = [this](const char* nome) -> const TField& { return Q_TituloReceberGerado->FieldByName(QLatin1String(nome)); };
    const double novo = campo("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(novo);
    Q_VerificaBoleto->Open();

    if (!Q_VerificaBoleto->IsEmpty()) {
        // The type comes from the title's account. It is trimmed so that padding in the column
        // does not defeat the comparison.
        const QString tipo = TipoRemessaContaCorrente(campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat()).trimmed();
        if (tipo == u"PM" || tipo == u"PA") {
            ImprimeRegistrado(novo);
            return;
        }
        TF_eDocImpressaoBoleto geracao(this);
        geracao.Empresa = empresa_;
        // An opener set on this form replaces the generator's own; without one the generator keeps
        // its default.
        if (AbrirArquivo)
            geracao.AbrirArquivo = AbrirArquivo;
        if (!geracao.ImprimeBoletoGerado(novo, true))
            MessageDlg(QStringLiteral("O boleto gravado do título %1 não pôde ser aberto.").arg(novo, 0, 'f', 0), mtError, mbOK);
        return;
    }

    // Account key and account number have to come from the same side. With a correspondent account
    // both are taken from it, otherwise both from the title's own account.
    const bool correspondente = !campo("SEQ_CONTA_CORRESPONDENTE").IsNull();
    const double conta = correspondente ? campo("SEQ_CONTA_CORRESPONDENTE").AsFloat() : campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    const QString numeroConta = correspondente ? campo("NUMERO_CONTA_CORRES").AsString() : campo("NUMERO_CONTA").AsString();
    // Checked before the dialog opens; when the check fails, no boleto can be issued for this
    // account and species from here.
    if (!VerificaHomologacaoBoleto(numeroConta, true, conta, campo("ID_ESPECIE_COBRANCA").AsFloat()))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto boleto(host_, this);
    boleto.setSequencialTitulo(novo);
    // When the sales parameters of the company set this flag to 1, the value option is locked on
    // the original value. No parameter row leaves it open.
    if (!Q_ParametrosVenda->IsEmpty() && Q_ParametrosVenda->FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).AsInteger() == 1)
        boleto.habilitaOpcaoValorDocumento(true);
    boleto.ShowModalForm();
}

// A title of a registration account ("PM", "PA") whose boleto is stored: its registration is
// checked (included when the service does not hold it) and the service's PDF is printed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ImprimeRegistrado(double novo)
{
    // The boleto selection serves the titles of key list 10.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, novo);
    Q_ParametrosPlugBoleto->Close();
    // The original text is put back before binding, so each run starts from the same selection
    // whatever was done to the query earlier.
    Q_ParametrosPlugBoleto->SetSQLText(FSQLPlugBoleto);
    // Option 0 is the original value. No choice is offered on this path, because the boleto
    // already exists.
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE")).Value = DataServidor().date();
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(novo);
    Q_ParametrosPlugBoleto->Open();
    Q_Obs_Banco->Close();
    // Closed and bound to the new title here, but opened below only in the branch that must look
    // at it before printing.
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(novo);
    if (Q_ParametrosPlugBoleto->IsEmpty()) {
        // Without collection parameters of registration nothing can be included; a boleto the
        // service already holds can still be printed.
        Q_SolicitaPlugBoleto->Open();
        // An empty integration identifier means the service has nothing to print for this title,
        // so the refusal is raised instead of an attempt to print.
        if (Q_SolicitaPlugBoleto->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString().trimmed().isEmpty())
            throw Exception(MensagemTituloSemRegistro());
    } else {
        IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto.get(), Q_Obs_Banco.get());
    }
    ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto.get());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::done(int resultado)
{
    // The registration queries are closed before the base form ends the dialog. Showing the form
    // again is no problem, since ImprimeRegistrado binds and reopens them.
    for (TQuery* q : {Q_ParametrosPlugBoleto.get(), Q_Obs_Banco.get(), Q_SolicitaPlugBoleto.get()})
        q->Close();
    TF_Consult_Form5::done(resultado);
}
