#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "boleto/issuing/dialogs/ConsultasPlugBoleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"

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
    CriaConsultasImpressao();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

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
    ReabreTituloGerado();
    QList<double> r;
    for (; !Q_TituloReceberGerado->Eof(); Q_TituloReceberGerado->Next())
        r << Q_TituloReceberGerado->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    Q_TituloReceberGerado->First();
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

// ---------------------------------------------------------------- view and print of the new title

namespace {

// "code - name" of a code column and its name, null without a code.
QString CodigoNome(const QString& codigo, const QString& nome, const char* coluna)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE %1 || ' - ' || NVL(%2, '') END AS %3").arg(codigo, nome, QLatin1String(coluna));
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::CriaConsultasImpressao()
{
    connect(b_detalhe, &QToolButton::clicked, this, Guarded([this] { b_detalheClick(); }));
    connect(b_imprime, &QToolButton::clicked, this, Guarded([this] { b_imprimeClick(); }));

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
    Q_TituloReceberGerado = Consulta(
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
    Q_TituloReceberGerado->DefineField(QStringLiteral("MORA_DIARIA"), ftFloat).DisplayFormat = QStringLiteral(",0.0000");

    Q_VerificaBoleto = Consulta(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosVenda = Consulta(QStringLiteral(
        "SELECT DESCONTO_ABATIMENTO_BOLETO FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The registration queries of the boleto dialog: the same columns reach the client.
    Q_Obs_Banco = NovaConsultaObsBanco();
    Q_SolicitaPlugBoleto = NovaConsultaSolicitaPlugBoleto();
    {
        const TF_eDocImpressaoBoleto geracao;
        Q_ParametrosPlugBoleto = NovaConsultaParametrosPlugBoleto(geracao.sql_boleto_laser);
    }
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQLText();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreTituloGerado() const
{
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo_);
    Q_TituloReceberGerado->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick()
{
    ReabreTituloGerado();
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza visualiza(Q_TituloReceberGerado.get(), this);
    visualiza.ShowModalForm();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick()
{
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa_);
    Q_ParametrosVenda->Open();
    ReabreTituloGerado();
    if (Q_TituloReceberGerado->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há título gerado a partir deste título para imprimir o boleto."), mtInformation, mbOK);
        MostraGerado(false);
        return;
    }
    const auto campo = [this](const char* nome) -> const TField& { return Q_TituloReceberGerado->FieldByName(QLatin1String(nome)); };
    const double novo = campo("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(novo);
    Q_VerificaBoleto->Open();

    if (!Q_VerificaBoleto->IsEmpty()) {
        const QString tipo = TipoRemessaContaCorrente(campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat()).trimmed();
        if (tipo == u"PM" || tipo == u"PA") {
            ImprimeRegistrado(novo);
            return;
        }
        TF_eDocImpressaoBoleto geracao(this);
        geracao.Empresa = empresa_;
        if (AbrirArquivo)
            geracao.AbrirArquivo = AbrirArquivo;
        if (!geracao.ImprimeBoletoGerado(novo, true))
            MessageDlg(QStringLiteral("O boleto gravado do título %1 não pôde ser aberto.").arg(novo, 0, 'f', 0), mtError, mbOK);
        return;
    }

    const bool correspondente = !campo("SEQ_CONTA_CORRESPONDENTE").IsNull();
    const double conta = correspondente ? campo("SEQ_CONTA_CORRESPONDENTE").AsFloat() : campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    const QString numeroConta = correspondente ? campo("NUMERO_CONTA_CORRES").AsString() : campo("NUMERO_CONTA").AsString();
    if (!VerificaHomologacaoBoleto(numeroConta, true, conta, campo("ID_ESPECIE_COBRANCA").AsFloat()))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto boleto(nullptr, this);
    boleto.setSequencialTitulo(novo);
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
    Q_ParametrosPlugBoleto->SetSQLText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE")).Value = DataServidor().date();
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(novo);
    Q_ParametrosPlugBoleto->Open();
    Q_Obs_Banco->Close();
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(novo);
    if (Q_ParametrosPlugBoleto->IsEmpty()) {
        // Without collection parameters of registration nothing can be included; a boleto the
        // service already holds can still be printed.
        Q_SolicitaPlugBoleto->Open();
        if (Q_SolicitaPlugBoleto->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString().trimmed().isEmpty())
            throw Exception(MensagemTituloSemRegistro());
    } else {
        IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto.get(), Q_Obs_Banco.get());
    }
    ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto.get());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::done(int resultado)
{
    for (TQuery* q : {Q_ParametrosPlugBoleto.get(), Q_Obs_Banco.get(), Q_SolicitaPlugBoleto.get()})
        q->Close();
    TF_Consult_Form5::done(resultado);
}
