#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "framework/FormLook.h"
#include "framework/NumEdit.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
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

std::unique_ptr<TQuery> Consulta(const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(sql);
    return q;
}

// A number taken literally inside LIKE: the escape character, '%' and '_' are escaped.
QString EscapaLike(const QString& texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

struct NumeroPartes {
    QString Prefixo, Sufixo;
    int Parcela = 1;
};

// "PREFIXO/PARCELA/SUFIXO": "/" and "-" both separate; the instalment is the first part after
// the prefix made of digits only (1 when there is none).
NumeroPartes Divide(const QString& numero)
{
    QString n = numero.trimmed();
    n.replace(u'-', u'/');
    const QStringList partes = n.split(u'/');
    NumeroPartes p;
    p.Prefixo = partes.value(0);
    if (partes.size() > 1) {
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        if (digitos.match(partes[1]).hasMatch()) {
            p.Parcela = partes[1].toInt();
            p.Sufixo = partes.mid(2).join(u'/');
        } else {
            p.Sufixo = partes.mid(1).join(u'/');
        }
    }
    return p;
}

QLabel* Texto(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(double sequencialTitulo,
                                                                                                       QWidget* parent)
    : TF_Consult_Form5(parent), titulo_(sequencialTitulo)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    MostraBotao(B_Localiza, false);
    B_Gravar = new QToolButton(this);
    B_Gravar->setObjectName(QStringLiteral("B_Gravar"));
    B_Gravar->setText(QStringLiteral("&Gravar"));
    B_Gravar->setToolTip(QStringLiteral("Gravar boleto complementar"));
    B_Gravar->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
    const auto campoCodigo = [&](TNumEdit*& edit, QLabel*& texto, const char* nomeEdit, const char* nomeTexto, const QString& rotulo) {
        auto* linha = new QHBoxLayout;
        edit = new TNumEdit(Panel_Client);
        edit->setObjectName(QLatin1String(nomeEdit));
        edit->SetDecimals(0);
        edit->SetShowSeparator(false);
        edit->setMaximumWidth(110);
        texto = Texto(Panel_Client, nomeTexto);
        linha->addWidget(edit);
        linha->addWidget(texto, 1);
        campos->addRow(rotulo, linha);
    };
    campoCodigo(edtContaContabil, txtDescricaoContaContabil, "edtContaContabil", "txtDescricaoContaContabil", QStringLiteral("Conta Contábil"));
    campoCodigo(edtEspecieCobranca, txtDescricaoEspecieCobranca, "edtEspecieCobranca", "txtDescricaoEspecieCobranca",
                QStringLiteral("Espécie Cobrança"));
    campoCodigo(edtBanco, txtDescricaoBanco, "edtBanco", "txtDescricaoBanco", QStringLiteral("Banco"));
    auto* linhaConta = new QHBoxLayout;
    edtContaCorrente = new QLineEdit(Panel_Client);
    edtContaCorrente->setObjectName(QStringLiteral("edtContaCorrente"));
    edtContaCorrente->setMaximumWidth(110);
    txtDescricaoContaCorrente = Texto(Panel_Client, "txtDescricaoContaCorrente");
    linhaConta->addWidget(edtContaCorrente);
    linhaConta->addWidget(txtDescricaoContaCorrente, 1);
    campos->addRow(QStringLiteral("Conta Corrente"), linhaConta);
    edtDataVencimento = new QDateEdit(Panel_Client);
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
    cxRadioGroupValor->button(1)->setChecked(true);
    connect(cxRadioGroupValor, &QButtonGroup::idClicked, this, Guarded([this](int) { cxRadioGroupValorClick(); }));
    txtValor = Texto(grupo, "txtValor");
    itens->addWidget(new QLabel(QStringLiteral("Valor"), grupo));
    itens->addWidget(txtValor);
    corpo->addWidget(grupo);
    corpo->addStretch();
    resize(560, 360);
}

QList<double> TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LocalizaTitulo(const QString& numero) const
{
    auto q = Consulta(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO_TITULO ESCAPE '\\'"
        " AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q->ParamByName(QStringLiteral("NUMERO_TITULO")).SetAsString(EscapaLike(numero));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa_);
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente_);
    q->Open();
    QList<double> r;
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    return r;
}

QList<double> TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TitulosGerados() const
{
    auto q = Consulta(QStringLiteral(
        "SELECT D.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
        " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :sequencial_titulo_receber"));
    q->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo_);
    q->Open();
    QList<double> r;
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")).AsFloat();
    return r;
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PropoeNumeroTitulo() const
{
    const QString origem = BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                                      QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), QString::number(titulo_, 'f', 0))
                               .toString();
    NumeroPartes p = Divide(origem);
    for (int i = 0; i < kMaxTentativasNumero; ++i) {
        const QString base = p.Prefixo.trimmed().isEmpty() ? QString::number(p.Parcela + 1) : p.Prefixo;
        QString numero = FormataNumeroTituloReceber(base, QStringLiteral("/"), QString(), empresa_, p.Parcela + 1);
        if (!p.Sufixo.isEmpty())
            numero += u'/' + p.Sufixo;
        if (LocalizaTitulo(numero).isEmpty())
            return numero;
        p = Divide(numero);
    }
    throw Exception(QStringLiteral("Não foi possível propor um número livre para o novo título a partir de \"%1\". Informe o número.")
                        .arg(origem));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    TF_Consult_Form5::FormShow();
    auto q = Consulta(QStringLiteral(
        "SELECT T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, C.RAZAO_SOCIAL AS NOME_CLIENTE, T.CODIGO_EMPENHO, EM.DESCRICAO AS DESCRICAO_EMPENHO,"
        " T.ID_ESPECIE_COBRANCA, EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA, T.DATA_VENCIMENTO,"
        " CC.CODIGO_BANCO, CC.NUMERO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NOME AS NOME_CONTA_CORRENTE, B.NOME AS NOME_BANCO,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) AS VALOR_ABERTO,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) AS VALOR_ATUALIZADO"
        " FROM KORVU_FIN.TITULO_RECEBER T"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " LEFT JOIN KORVU_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)"
        " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    const QDate hoje = DataServidor().date();
    q->ParamByName(QStringLiteral("HOJE")).SetAsString(hoje.toString(Qt::ISODate));
    q->ParamByName(QStringLiteral("TITULO")).SetAsFloat(titulo_);
    q->Open();
    if (q->IsEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(titulo_, 0, 'f', 0));
    const auto f = [&](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
    empresa_ = q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    cliente_ = q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    txtCliente->setText(f("CODIGO_CLIENTE") + QStringLiteral(" - ") + f("NOME_CLIENTE"));
    edtContaContabil->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsFloat());
    txtDescricaoContaContabil->setText(f("DESCRICAO_EMPENHO"));
    edtEspecieCobranca->SetValue(q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat());
    txtDescricaoEspecieCobranca->setText(f("DESCRICAO_ESPECIE_COBRANCA"));
    edtBanco->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
    txtDescricaoBanco->setText(f("NOME_BANCO"));
    edtContaCorrente->setText(f("NUMERO_CONTA"));
    txtDescricaoContaCorrente->setText(f("NOME_CONTA_CORRENTE"));
    v_sequencial_conta_corrente = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    valorAberto_ = q->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
    valorAtualizado_ = q->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat();
    cxRadioGroupValor->button(1)->setChecked(true);
    cxRadioGroupValorClick();
    const QDate vencimento = q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    edtDataVencimento->setDate(!vencimento.isValid() || hoje > vencimento ? hoje : vencimento);
    v_numero_titulo = PropoeNumeroTitulo();
    edtTitulo->setText(v_numero_titulo);
    MostraGerado(!TitulosGerados().isEmpty());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick()
{
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), cxRadioGroupValor->checkedId() == 1 ? valorAtualizado_ : valorAberto_));
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoValor() const
{
    return cxRadioGroupValor->checkedId() == 1 ? QStringLiteral("VT") : QStringLiteral("VA");
}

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

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Grava()
{
    const QString banco = QString::number(edtBanco->Value(), 'f', 0);
    if (edtBanco->Value() == 0
        || BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("CODIGO_BANCO"), QString(), banco).isNull()) {
        MessageDlg(QStringLiteral("Banco inválido! Verifique!"), mtWarning, mbOK);
        edtBanco->setFocus();
        Abort();
    }
    auto conta = Consulta(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.CONTA_CORRENTE CC"
        " WHERE CC.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA = :NUMERO_CONTA AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    conta->ParamByName(QStringLiteral("BANCO")).SetAsFloat(edtBanco->Value());
    conta->ParamByName(QStringLiteral("NUMERO_CONTA")).SetAsString(edtContaCorrente->text().trimmed());
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa_);
    conta->Open();
    QList<double> contas;
    for (; !conta->Eof(); conta->Next())
        contas << conta->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    if (contas.isEmpty()) {
        MessageDlg(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"), mtWarning, mbOK);
        edtContaCorrente->setFocus();
        Abort();
    }
    if (!contas.contains(v_sequencial_conta_corrente))
        v_sequencial_conta_corrente = contas.constFirst();

    TQuery q;
    q.SetSQLText(QStringLiteral(
        "BEGIN KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, :p_numero_titulo, :p_conta_contabil,"
        " :p_especie_cobranca, :p_banco, :p_conta_corrente, :p_data_vencimento, :p_origem_processo, :p_tipo_valor); COMMIT; END;"));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo_);
    q.ParamByName(QStringLiteral("p_numero_titulo")).SetAsString(edtTitulo->text().trimmed());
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

    const QList<double> gerados = TitulosGerados();
    if (!gerados.isEmpty()) {
        MessageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + QString::number(gerados.constFirst(), 'f', 0),
                   mtInformation, mbOK);
        MostraGerado(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Desfaz()
{
    if (MessageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const QList<double> gerados = TitulosGerados();
    if (!gerados.isEmpty()) {
        auto boleto = Consulta(QStringLiteral("SELECT COUNT(*) AS N FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        boleto->ParamByName(QStringLiteral("TITULO")).SetAsFloat(gerados.constFirst());
        boleto->Open();
        if (boleto->FieldByName(QStringLiteral("N")).AsInteger() > 0) {
            MessageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"), mtError, mbOK);
            return;
        }
    }
    TQuery q;
    q.SetSQLText(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); COMMIT; END;"));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo_);
    q.ExecSQL();
    if (TitulosGerados().isEmpty()) {
        MessageDlg(QStringLiteral("Conversão desfeita com sucesso!"), mtInformation, mbOK);
        MostraGerado(false);
    }
}
