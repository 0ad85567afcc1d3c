/*
 * Runs the dialog that issues the boleto of one receivable title. The title key has to be set
 * before the form is shown, since FormShow and the later queries read it. Preview and print both
 * go through VisualizaImprime, which checks base date and justification, copies the choices to the
 * host and picks a path from the remittance type: registration with the service, or plain
 * generation through F_eDocImpressaoBoleto. E-mail generates the boleto first when
 * NovoBoletoGerado is still false and then creates the notification. Called from the receivables
 * list, the dialog closes itself and hands failures to the host; otherwise it shows them.
 */
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "framework/DateEdit.h"
#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/ConsultasPlugBoleto.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"
#include "framework/FormLook.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

TF_Titulo_Receber_Novo_Detalhe_Boleto*& instancia()
{
    // Holds the address of the dialog constructed last. The constructor sets it and the destructor
    // clears it, so code outside the form reaches the dialog without owning it.
    static TF_Titulo_Receber_Novo_Detalhe_Boleto* f = nullptr;
    return f;
}

// Stands for "no date", because a QDateEdit cannot hold a null one. SetDataBase turns an invalid
// date into this value and DataBase turns it back into a null QDate.
const QDate kSemData(1899, 12, 30);

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto() { return instancia(); }

// Does nothing when no dialog is alive, so a caller needs no test of its own.
void HabilitaDesabilitaComponentes(bool habilita)
{
    if (auto* f = instancia())
        f->HabilitaDesabilitaComponentes(habilita);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(BoletoDialogHost* host, QWidget* parent)
    : TF_Print_Form5(parent), host_(host)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setWindowTitle(QStringLiteral("Impressão Boleto"));
    MostraBotao(B_Envia, true);
    connect(B_Envia, &QToolButton::clicked, this, Guarded([this] {
                if (B_Envia->isEnabled())
                    B_EnviaClick();
            }));

    auto* corpo = new QVBoxLayout(Panel_Client);
    auto* campos = new QFormLayout;
    edtDataBase = new TDateEdit(Panel_Client);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    edtDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataBase->setCalendarPopup(true);
    // Qt shows the special value text in place of the date when the field is at its minimum. With
    // the minimum at kSemData, an unset base date therefore appears blank.
    edtDataBase->setMinimumDate(kSemData);
    edtDataBase->setSpecialValueText(QStringLiteral(" "));
    campos->addRow(QStringLiteral("Data Base"), edtDataBase);
    mmJustificativa = MemoDaColuna(Panel_Client, "mmJustificativa", QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_RECEBER_BOLETO"),
                                   QStringLiteral("JUSTIFICATIVA"));
    mmJustificativa->setFixedHeight(70);
    campos->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    corpo->addLayout(campos);
    rdgValorDocumento = new QGroupBox(QStringLiteral("Valor Documento"), Panel_Client);
    rdgValorDocumento->setObjectName(QStringLiteral("rdgValorDocumento"));
    rdgValorDocumentoItens = new QButtonGroup(this);
    auto* itens = new QVBoxLayout(rdgValorDocumento);
    const QStringList rotulos{QStringLiteral("Valor Original"), QStringLiteral("Valor Em Aberto"), QStringLiteral("Valor Atualizado")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* r = new QRadioButton(rotulos[i], rdgValorDocumento);
        r->setObjectName(QStringLiteral("rdgValorDocumento%1").arg(i));
        rdgValorDocumentoItens->addButton(r, i);
        itens->addWidget(r);
    }
    rdgValorDocumentoItens->button(0)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked, so SetValorDocumento can change
    // the option without moving the base date.
    connect(rdgValorDocumentoItens, &QButtonGroup::idClicked, this, Guarded([this](int) { rdgValorDocumentoClick(); }));
    corpo->addWidget(rdgValorDocumento);
    corpo->addStretch();
    resize(420, 300);

    if (host_)
        host_->vMostrouTelaImpressaoBoleto = false;
    // Has to exist before the registration query below, which is built from its sql_boleto_laser.
    F_eDocImpressaoBoleto = new TF_eDocImpressaoBoleto(this);

    qryParametrosFinanceiro = TQuery::Consulta(QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    Q_Obs_Banco = NovaConsultaObsBanco();
    Q_SolicitaPlugBoleto = NovaConsultaSolicitaPlugBoleto();
    Q_ParametrosPlugBoleto = NovaConsultaParametrosPlugBoleto(F_eDocImpressaoBoleto->sql_boleto_laser);
    // The query text as first built, which ReabrirParametros puts back before each opening.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQLText();
    instancia() = this;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto()
{
    // A dialog constructed later may have taken the slot; clearing it without this test would drop
    // that one's address.
    if (instancia() == this)
        instancia() = nullptr;
}

// Key list 10 is emptied before the key goes in, so that the boleto selection serves this title
// and not one left from an earlier dialog.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double titulo)
{
    SequencialTitulo = titulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, titulo);
}

int TF_Titulo_Receber_Novo_Detalhe_Boleto::ValorDocumento() const { return rdgValorDocumentoItens->checkedId(); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::SetValorDocumento(int opcao)
{
    // button() gives null for an id outside 0 to 2, and the current option then stays.
    if (auto* b = rdgValorDocumentoItens->button(opcao))
        b->setChecked(true);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBase() const
{
    return edtDataBase->date() <= kSemData ? QDate() : edtDataBase->date();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::SetDataBase(const QDate& data) { edtDataBase->setDate(data.isValid() ? data : kSemData); }

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBaseEditavel() const { return !edtDataBase->isReadOnly(); }

// True locks and false opens. Locking empties the base date and makes the field read-only, which
// DataBaseEditavel reports and which turns off the date and justification checks. Both ways go
// back to the original value, option 0.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool bloqueia)
{
    if (bloqueia) {
        SetDataBase(QDate());
        HabilitaCampo(edtDataBase, false);
        edtDataBase->setFocusPolicy(Qt::NoFocus);
    } else {
        SetDataBase(DataServidor().date());
        HabilitaCampo(edtDataBase, true);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
    }
    SetValorDocumento(0);
    rdgValorDocumento->setEnabled(!bloqueia);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilita)
{
    // The two methods take opposite flags: enabling here means not locking there.
    habilitaOpcaoValorDocumento(!habilita);
    HabilitaCampo(mmJustificativa, habilita);
}

// Puts the inputs back to their starting state at each showing, then decides on the e-mail button
// from the parameters of the title's company. Without a parameter row, or with a value other than
// 1, the button is hidden and disabled.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow()
{
    TF_Print_Form5::FormShow();
    SetDataBase(DataServidor().date());
    mmJustificativa->clear();
    SetValorDocumento(0);
    qryParametrosFinanceiro->Close();
    qryParametrosFinanceiro->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(SequencialTitulo);
    qryParametrosFinanceiro->Open();
    const bool envia = !qryParametrosFinanceiro->IsEmpty()
                    && qryParametrosFinanceiro->FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).AsInteger() == 1;
    MostraBotao(B_Envia, envia);
    B_Envia->setEnabled(envia);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() const
{
    // The key is written with format 'f' and no decimals, because the default form of
    // QString::number keeps six digits: 12345678 would become 1.23457e+07 and match no title.
    return BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                      QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), QString::number(SequencialTitulo, 'f', 0))
        .toDate();
}

// The updated value needs a base date that is neither past nor before the due date. With today on
// the 10th, a title due on the 20th gets the 20th and one due on the 5th gets the 10th. The other
// options leave the date alone.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick()
{
    if (ValorDocumento() != 2)
        return;
    const QDateTime servidor = DataServidor();
    const QDate vencimento = VencimentoOriginal();
    SetDataBase(vencimento.isValid() && vencimento >= servidor.date() ? vencimento : servidor.date());
}

// The left joins keep the title's row even without species or account, leaving those columns null.
// A species with an agreement wins over the account's type; a title not found gives an empty
// string, which VisualizaImprime sends to generation.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() const
{
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT E.ID_CONVENIO_PLUGBOLETO, CC.TIPO_REMESSA FROM KORVU_FIN.TITULO_RECEBER T"
        " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsFloat(SequencialTitulo);
    q->Open();
    if (q->IsEmpty())
        return {};
    if (!q->FieldByName(QStringLiteral("ID_CONVENIO_PLUGBOLETO")).AsString().trimmed().isEmpty())
        return QStringLiteral("PB");
    return q->FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed();
}

// Does not return to the caller: Abort leaves by exception, so the checks that call this need no
// return after it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Aviso(const QString& mensagem, TMsgDlgType tipo)
{
    MessageDlg(mensagem, tipo, mbOK);
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaImprime(bool visualizar)
{
    F_eDocImpressaoBoleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // From the receivables list each run starts as not generated. Opened on its own, the dialog
    // keeps the flag, so printing after a preview reuses the boleto already made.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoGerado = false;
    const QString justificativa = mmJustificativa->toPlainText();
    // A locked base date is neither asked for nor justified. When it is open, nine characters of
    // justification are refused and ten pass.
    if (DataBaseEditavel()) {
        if (!DataBase().isValid())
            Aviso(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."), mtWarning);
        if (justificativa.size() < 10)
            Aviso(QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."), mtWarning);
    }
    const int opcao = ValorDocumento();
    // The host receives the choices before anything is issued, so they are recorded even if the
    // steps below fail.
    if (host_) {
        host_->ImprimeVisualiza = visualizar ? QStringLiteral("V") : QStringLiteral("I");
        host_->ImpressaoBoletoDataBase = DataBase();
        host_->ImpressaoBoletoJustificativa = justificativa;
        host_->ImpressaoBoletoValorDocumento = opcao;
    }
    F_eDocImpressaoBoleto->Imprimir = 0;
    try {
        // The user may have edited the date since rdgValorDocumentoClick proposed it, so the limit
        // is checked again. With today on the 10th and the due date on the 20th, the 19th is
        // refused; with the due date on the 5th, the 9th is refused.
        if (opcao == 2) {
            const QDate hoje = DataServidor().date();
            const QDate vencimento = VencimentoOriginal();
            if (vencimento >= hoje) {
                if (DataBase() < vencimento)
                    Aviso(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"), mtInformation);
            } else if (DataBase() < hoje) {
                Aviso(QStringLiteral("A Data Base não pode ser menor que a data corrente!"), mtInformation);
            }
        }
        const QString tipo = TipoRemessaTitulo();
        // These three types are registered with the service; any other, the empty one included, is
        // generated here.
        if (tipo != u"PM" && tipo != u"PA" && tipo != u"PB") {
            if (NovoBoletoGerado)
                F_eDocImpressaoBoleto->ImprimeBoletoGerado(SequencialTitulo, visualizar);
            else
                NovoBoletoGerado = F_eDocImpressaoBoleto->GerarBoleto(QStringLiteral("M"), visualizar ? QStringLiteral("V") : QStringLiteral("I"),
                                                                      opcao, DataBase(), justificativa, true, true, false, false);
            // A title left without boleto says why (the PIX interface's refusal): shown, or the batch's inconsistency.
            if (!NovoBoletoGerado && !F_eDocImpressaoBoleto->MotivosNaoGerados.isEmpty())
                throw Exception(F_eDocImpressaoBoleto->MotivosNaoGerados.join(u'\n'));
        } else {
            RegistrarBoleto(visualizar);
        }
        // Reached when no step threw. The value option is locked because the boleto now exists
        // with the value chosen.
        rdgValorDocumento->setEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            if (host_)
                host_->vErroHomologacao = F_eDocImpressaoBoleto->VDivergenciaHomologacao;
            Close();
        }
    } catch (const EAbort&) {
        // The user has already been told, so the abort passes on without a second message and
        // without being recorded as an inconsistency.
        throw;
    } catch (const Exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            MessageDlg(e.Message, mtError, mbOK);
            Abort();
        }
        // In a batch no message box is shown: the reason is recorded against the title and the
        // dialog closes, which lets the caller go on.
        if (host_) {
            host_->vErroHomologacao = F_eDocImpressaoBoleto->VDivergenciaHomologacao;
            host_->InsereInconsistencia(SequencialTitulo, e.Message);
        }
        Close();
    }
}

// Binds the current option, base date and title again and reopens. An empty base date is bound as
// null, not as the kSemData value.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ReabrirParametros()
{
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->SetSQLText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(ValorDocumento());
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE")).Value = DataBase().isValid() ? QVariant(DataBase()) : QVariant();
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(SequencialTitulo);
    Q_ParametrosPlugBoleto->Open();
}

// Follows a fixed order: read the parameters, fill in a missing bank number, include the boleto at
// the service, request its PDF, then print what was stored. Each step uses what the one before it
// left behind.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::RegistrarBoleto(bool visualizar)
{
    ReabrirParametros();
    if (Q_ParametrosPlugBoleto->IsEmpty())
        throw Exception(MensagemTituloSemRegistro());
    const QString nossoNumero = Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString().trimmed();
    // A lone "." also counts as no number.
    if (nossoNumero.isEmpty() || nossoNumero == u".") {
        for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next()) {
            try {
                // Each row has its own transaction, so a failure in one keeps the numbers
                // committed for the rows before it.
                TTransactionGuard transacao(*Q_ParametrosPlugBoleto->Database());
                auto bloco = TQuery::Consulta(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); END;"));
                bloco->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))
                    .SetAsFloat(Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
                bloco->ExecSQL();
                transacao.Commit();
            } catch (const Exception&) {
                // The title goes without nosso número; the service tells what is missing.
            }
        }
        // The rows read earlier still hold the empty number; reopening brings in the generated
        // ones.
        ReabrirParametros();
    }
    Q_Obs_Banco->Close();
    IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto.get(), Q_Obs_Banco.get());
    // Opened after the inclusion, so that it reads what the inclusion left for this title.
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(SequencialTitulo);
    Q_SolicitaPlugBoleto->Open();
    SolicitarPDFBoleto(Q_SolicitaPlugBoleto.get(), mmJustificativa->toPlainText());
    if (host_ && host_->DetalheVisivel())
        host_->ReabreBoletosTitulo();
    F_eDocImpressaoBoleto->ImprimeBoletoGerado(SequencialTitulo, visualizar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick()
{
    const QString sucesso = QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!");
    // A boleto made in this dialog is not generated again; the button then just creates the
    // notification.
    if (NovoBoletoGerado) {
        if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            MessageDlg(sucesso, mtInformation, mbOK);
        else
            MessageDlg(QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro"
                                      " está preenchido!"),
                       mtError, mbOK);
        return;
    }
    const QString justificativa = mmJustificativa->toPlainText();
    // A locked base date (value option locked to the original value) is not asked for.
    if (DataBaseEditavel() && !DataBase().isValid())
        Aviso(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."), mtWarning);
    if (DataBaseEditavel() && justificativa.size() < 10)
        Aviso(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."), mtWarning);
    // "N" takes the place of the "V" or "I" that preview and print pass on. The result is kept, so
    // a later print reuses this boleto.
    NovoBoletoGerado = F_eDocImpressaoBoleto->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), ValorDocumento(), DataBase(),
                                                          justificativa, true, true, false, false);
    if (NovoBoletoGerado) {
        if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            MessageDlg(sucesso, mtInformation, mbOK);
        else
            MessageDlg(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."), mtError, mbOK);
    }
}
