/*
 * Edits one cheque of the settlement, filled by hand, from a typed CMC7 code or by a serial cheque
 * reader. FormShow binds the controls to the parent's cheque dataset, copies the title's data into
 * a new row and decides which fields are open according to the reader settings. Both a reader
 * packet and a typed code end in LeCheque, which writes the bank, agency, account and cheque
 * number into the row. The exit handlers check single fields, and Grava repeats those checks
 * before the base class saves. After saving, the parent is told to refresh its total and its rule
 * for further cheques.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/ShowModal.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/serial/DialogoPortaSerial.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/settlement/LinhaCMC7.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

TDBEdit* editCheque(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QToolButton* botaoCheque(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

QLabel* rotuloCheque(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

// The design values of the cheque reader, in force until the workstation's row changes them.
TConfiguracaoSerial projetoLeitorCheque()
{
    TConfiguracaoSerial c;
    c.Porta = QStringLiteral("COM2");
    c.BitsSegundo = 2400;
    c.BitsDados = QSerialPort::Data7;
    c.BitsParada = QSerialPort::OneStop;
    c.Paridade = QSerialPort::NoParity;
    c.ControleFluxo = QSerialPort::NoFlowControl;
    return c;
}

// Today comes from the database server, so a workstation with a wrong clock does not shift the
// due-date checks. TRUNC removes the time; otherwise a cheque due today would count as past.
QDate hojeServidor()
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT TRUNC(SYSDATE) HOJE FROM DUAL"));
    q->Open();
    return q->FieldByName(QStringLiteral("HOJE")).AsDate();
}

const QString kMensagemLeitor = QStringLiteral(
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros ou no botão "
    "\"Leitor\" desta Tela!");

}  // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo_Cheque* cheque)
    : TF_DetailGrid2(cheque), F_Cheque(cheque)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhe Recebimento Cheque"));
    NovoNoFim = true;  // listed in the order given (123456 above 123457, January above February)
    ToolBar1->addSeparator();
    B_Porta = CriaBotao(ToolBar1, QStringLiteral("B_Porta"), QStringLiteral("Configurar"), QStringLiteral("Configura a porta do leitor de cheques"));
    ComLed1 = new QLabel(this);
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    ComLed1->setFixedSize(16, 16);
    acaoLed_ = ToolBar1->addWidget(ComLed1);
    // CriaBotao returns the button, but hiding a toolbar item is done through its QAction, so the
    // action belonging to B_Porta is looked up here for mostraLeitor.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Porta)
            acaoPorta_ = a;
    mostraLed(false);

    auto* g = new QGridLayout(Panel_Client);
    g->setContentsMargins(8, 8, 8, 8);
    g->setVerticalSpacing(4);
    DBEdit1 = editCheque(this, "DBEdit1", 60);
    b_banco = botaoCheque(this, "b_banco", QStringLiteral("..."));
    Label_Banco = rotuloCheque(this, "Label_Banco");
    DBEdit7 = editCheque(this, "DBEdit7", 80);
    DBEdit2 = editCheque(this, "DBEdit2", 140);
    DBEdit12 = editCheque(this, "DBEdit12", 60);
    B_Especie = botaoCheque(this, "B_Especie", QStringLiteral("..."));
    Label_Especie = rotuloCheque(this, "Label_Especie");
    DBEdit3 = editCheque(this, "DBEdit3", 100);
    DBEdit4 = editCheque(this, "DBEdit4", 300);
    DBEdit4->setMinimumWidth(260);
    B_CodigoBarra = botaoCheque(this, "B_CodigoBarra", QStringLiteral("CMC7"));
    DBDateEdit1 = editCheque(this, "DBDateEdit1", 100);
    DBDateEdit2 = editCheque(this, "DBDateEdit2", 100);
    Label_Cliente = rotuloCheque(this, "Label_Cliente");
    Label11 = rotuloCheque(this, "Label11");
    Label6 = new QLabel(QStringLiteral("Empenho"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label_Empenho = rotuloCheque(this, "Label_Empenho");
    DBEdit5 = editCheque(this, "DBEdit5", 300);
    DBEdit9 = editCheque(this, "DBEdit9", 120);
    DBEdit9->setAlignment(Qt::AlignRight);

    int r = 0;
    // Adds one row: caption in column 0 and up to three widgets in columns 1 to 3, then moves r
    // on. A nullptr leaves its column empty, as in the Cliente row, where the name stays aligned
    // with the other descriptions.
    const auto linha = [&](const QString& rotulo, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        if (c)
            g->addWidget(c, r, 3);
        ++r;
    };
    linha(QStringLiteral("Código CMC7"), DBEdit4, B_CodigoBarra);
    linha(QStringLiteral("Banco"), DBEdit1, b_banco, Label_Banco);
    linha(QStringLiteral("Agência"), DBEdit7);
    linha(QStringLiteral("Conta"), DBEdit2);
    linha(QStringLiteral("Cheque"), DBEdit3);
    linha(QStringLiteral("Espécie"), DBEdit12, B_Especie, Label_Especie);
    linha(QStringLiteral("Vencimento Original"), DBDateEdit1);
    linha(QStringLiteral("Vencimento"), DBDateEdit2);
    linha(QStringLiteral("Cliente"), Label_Cliente, nullptr, Label11);
    // Placed without the helper because this caption is a member whose text FormShow changes
    // between Empenho and Conta Contábil; the helper creates its own fixed captions.
    g->addWidget(Label6, r, 0);
    g->addWidget(Label_Empenho, r++, 1, 1, 3);
    linha(QStringLiteral("Portador"), DBEdit5);
    linha(QStringLiteral("Valor"), DBEdit9);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r, 1);
    FirstTabField = DBEdit1;

    ComPort = new TLeitorSerial(EnquadramentoCMC7(), this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    // Only the settings are given here. The port is opened by ConfiguraLeitor when the dialog is
    // shown, or from the Configurar button.
    ComPort->Configura(projetoLeitorCheque());
    Q_ParametroPerifericos = new TQuery(this);
    Q_ParametroPerifericos->setObjectName(QStringLiteral("Q_ParametroPerifericos"));
    Q_ParametroPerifericos->SetSQLText(QStringLiteral(
        "/*PRG #6018 */ SELECT * FROM KORVU_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao"));

    connect(ComPort, &TLeitorSerial::Pacote, this, Guarded([this](const QString& p) { ComDataPacket1Packet(p); }));
    // A bad reading is reported only while this dialog is in front, the same condition under which
    // a good one is accepted.
    connect(ComPort, &TLeitorSerial::PacoteInvalido, this, Guarded([this](const QString& motivo) {
        if (EhOFormularioAtivo())
            MessageDlg(QStringLiteral("Erro na leitura do cheque!\r") + motivo, mtError, mbOK);
    }));
    connect(ComPort, &TLeitorSerial::EstadoMudou, this, [this](bool aberto) { mostraLed(aberto); });
    // The handlers that return a result have it dropped here; they have already shown their
    // message and moved the focus. Grava calls the date checks again and does use the result.
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit12->OnExit = [this](QObject*) { DBEdit12Exit(); };
    DBDateEdit1->OnExit = [this](QObject*) { DBDateEdit1Exit(); };
    DBDateEdit2->OnExit = [this](QObject*) { DBDateEdit2Exit(); };
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    connect(B_CodigoBarra, &QToolButton::clicked, this, Guarded([this] { B_CodigoBarraClick(); }));
    connect(B_Porta, &QToolButton::clicked, this, Guarded([this] { B_PortaClick(); }));
    connect(b_banco, &QToolButton::clicked, this, Guarded([this] { b_bancoClick(); }));
    connect(B_Especie, &QToolButton::clicked, this, Guarded([this] { B_EspecieClick(); }));
    resize(640, 420);
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe()
{
    // ComPort is a child and is destroyed after this body, by the base classes. Silencing it keeps
    // a signal sent during that time, such as a change of state, from reaching handlers that use
    // controls already gone.
    ComPort->blockSignals(true);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::mostraLed(bool aberto)
{
    ComLed1->setToolTip(aberto ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    ComLed1->setStyleSheet(aberto ? QStringLiteral("background: #1fb030; border-radius: 8px; border: 1px solid #0b5e14;")
                                  : QStringLiteral("background: #6b6b6b; border-radius: 8px; border: 1px solid #333;"));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::mostraLeitor(bool visivel)
{
    for (QAction* a : {acaoPorta_, acaoLed_})
        if (a)
            a->setVisible(visivel);
}

// Gives true only when this dialog is in front, so a packet that arrives behind a message box or a
// search is ignored. The second test also covers the case where another program has the focus,
// when Qt reports no active window but this is still the topmost modal one.
bool TF_Recebimento_Titulo_Cheque_Detalhe::EhOFormularioAtivo() const
{
    return isVisible() && (QApplication::activeWindow() == this || QApplication::activeModalWidget() == this);
}

// Guards the writes to the row: a packet or a search result may arrive when no row is being
// inserted or edited, and then it must not be stored.
bool TF_Recebimento_Titulo_Cheque_Detalhe::emEdicao() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Read-only rather than disabled, so the code can still be focused and copied; the button colour
// shows that it is locked.
void TF_Recebimento_Titulo_Cheque_Detalhe::codigoEditavel(bool editavel)
{
    DBEdit4->setReadOnly(!editavel);
    DBEdit4->setStyleSheet(editavel ? QString() : QStringLiteral("background: palette(button);"));
}

// Opens or locks together the four fields that a CMC7 line fills, and the bank search with them.
// With a reader in use they are locked, so they come from the checked line and not from typing.
void TF_Recebimento_Titulo_Cheque_Detalhe::manualEditavel(bool editavel)
{
    for (TDBEdit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3}) {
        e->setReadOnly(!editavel);
        e->setStyleSheet(editavel ? QString() : QStringLiteral("background: palette(button);"));
    }
    b_banco->setEnabled(editavel);
}

// Runs at each showing, since the dialog is reused. It binds the controls, prepares a new row,
// applies the single-cheque rule and only then sets up the reader, so that a refused insertion
// never opens the port.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    const struct { TDBEdit* e; const char* campo; } ligacoes[] = {
        {DBEdit1, "CODIGO_BANCO"}, {DBEdit7, "CODIGO_AGENCIA"}, {DBEdit2, "NUMERO_CONTA"}, {DBEdit12, "CODIGO_ESPECIE"},
        {DBEdit3, "NUMERO_CHEQUE"}, {DBEdit4, "CODIGO_BARRA"}, {DBDateEdit1, "VENCIMENTO_ORIGINAL"}, {DBDateEdit2, "VENCIMENTO"},
        {DBEdit5, "PORTADOR"}, {DBEdit9, "VALOR"}};
    // A control already bound to this dataset is left alone; only the first showing, or another
    // dataset, binds it.
    for (const auto& l : ligacoes)
        if (l.e->DataSet() != MainTable)
            l.e->SetDataSource(MainTable, QString::fromLatin1(l.campo));
    AtualizaControlesDados(this);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label6->setText(plano_contas_unificado == 0 ? QStringLiteral("Empenho") : QStringLiteral("Conta Contábil"));
    TQuery* q = MainTable;
    // A new cheque takes customer and commitment from the title selected in the parent. The value
    // is proposed only when mostra_valor is set, that is for the first cheque; a row opened for
    // change keeps its own data.
    if (F_Cheque->operacao == u"N" && emEdicao()) {
        q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(F_Cheque->ValorTitulo(QStringLiteral("CODIGO_CLIENTE")));
        q->FieldByName(QStringLiteral("CLIENTE")).SetValue(F_Cheque->ValorTitulo(QStringLiteral("RAZAO_SOCIAL")));
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(F_Cheque->ValorTitulo(QStringLiteral("CODIGO_EMPENHO")));
        q->FieldByName(QStringLiteral("NUMERO_COBRANCA")).SetAsInteger(0);
        if (mostra_valor)
            q->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(F_Cheque->TotalTitulos());
        // The fields were set in the dataset, not through the controls, so the controls have to be
        // refreshed once more.
        AtualizaControlesDados(this);
    }
    const QString empenho = q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString();
    // An empty code skips the lookup and leaves the label blank; otherwise the code is shown
    // followed by its description.
    Label_Empenho->setText(empenho.isEmpty() ? QString()
                                             : empenho + QStringLiteral(" - ")
                                                   + BuscaValor(QStringLiteral("KORVU_GER.Empenho"), QStringLiteral("descricao"),
                                                                QStringLiteral("codigo_empenho"), QString(), empenho).toString());
    const QString cliente = q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString();
    Label_Cliente->setText(cliente);
    Label11->setText(cliente.isEmpty() ? QString()
                                       : BuscaValor(QStringLiteral("KORVU_FIN.Cliente"), QStringLiteral("razao_social"),
                                                    QStringLiteral("codigo_cliente"), QString(), cliente).toString());
    Label_Banco->setText(q->FieldByName(QStringLiteral("BANCO")).AsString());
    Label_Especie->setText(q->FieldByName(QStringLiteral("DESCRICAO_ESPECIE")).AsString());

    // Several titles are paid by one cheque only.
    if (F_Cheque->QuantidadeTitulos() < 2 || F_Cheque->v_total_cheques_inserido < 1) {
        F_Cheque->SpeedButton1->setEnabled(F_Cheque->operacao_cheque == u"N");
        B_Novo->setEnabled(true);
    } else if (q->State() == dsInsert) {
        q->Cancel();
        F_Cheque->SpeedButton1->setEnabled(false);
        // The dialog is still being shown at this point, so the closing is queued and runs once
        // control is back in the event loop.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    } else {
        B_Novo->setEnabled(false);
    }

    utiliza_leitor_cheque = LeConfiguracao(QStringLiteral("utiliza_leitor_cheque")).toInt();
    // Without a reader the cheque is typed field by field: the four fields are open, and the CMC7
    // field, its button and the port controls are out of use.
    if (utiliza_leitor_cheque != 1) {
        mostraLeitor(false);
        manualEditavel(true);
        codigoEditavel(false);
        B_CodigoBarra->setEnabled(false);
        return;
    }
    mostraLeitor(true);
    manualEditavel(false);
    try {
        ConfiguraLeitor();
        // With type L the code is entered directly in DBEdit4, so the field is open from the start
        // and the CMC7 button is not needed. Otherwise the field starts locked and the button
        // opens it on request.
        const bool digitado = Tipo_Leitor == u"L";
        codigoEditavel(digitado);
        B_CodigoBarra->setEnabled(!digitado);
    } catch (const Exception&) {
        // The port could not be opened and ConfiguraLeitor has already shown why. The code may be
        // typed instead, and LeCheque fills the locked fields from it when the field is left.
        codigoEditavel(true);
        B_CodigoBarra->setEnabled(false);
    }
    DBEdit4->setFocus();
}

// Loads the reader's parameters for the current company and workstation and, for type S only,
// opens the serial port with them. Any failure there is shown and thrown on to FormShow.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor()
{
    Q_ParametroPerifericos->Close();
    Q_ParametroPerifericos->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(EmpresaAtual().toInt());
    // The name is compared in upper case, so the ESTACAO column has to hold it that way for the
    // row to be found.
    Q_ParametroPerifericos->ParamByName(QStringLiteral("estacao")).SetAsString(NomeEstacao().toUpper());
    Q_ParametroPerifericos->Open();
    Tipo_Leitor = Q_ParametroPerifericos->Eof() ? QString() : Q_ParametroPerifericos->FieldByName(QStringLiteral("TIPO_LEITOR")).AsString();
    // Without a row, or with another type, the port is left as it is. Tipo_Leitor is set before
    // this return because FormShow reads it in either case.
    if (Q_ParametroPerifericos->Eof() || Tipo_Leitor != u"S")
        return;
    // A null column becomes an invalid QVariant, so that a parameter not filled in can be told
    // apart from a real value such as 0.
    const auto valor = [this](const char* c) {
        const TField& f = Q_ParametroPerifericos->FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QVariant() : f.Value();
    };
    // Kept both as the base to which the parameters are applied and to restore the port's settings
    // if opening fails.
    const TConfiguracaoSerial anterior = ComPort->Configuracao();
    try {
        // The port may still be open from an earlier showing, so it is closed before the new
        // settings are applied. The six values are positional and have to keep this order.
        ComPort->Fecha();
        ComPort->Configura(AplicaParametrosLeitor(anterior, {valor("porta_leitor"), valor("bits_segundos_leitor"), valor("bits_dados_leitor"),
                                                             valor("Bits_Parada_leitor"), valor("Paridade_leitor"),
                                                             valor("Controle_Fluxo_leitor")}));
        ComPort->Abre();
    } catch (const Exception& e) {
        // The cause goes with the message, so that the clerk knows what to correct.
        ComPort->Configura(anterior);
        MessageDlg(kMensagemLeitor + QStringLiteral("\r") + e.Message, mtError, mbOK);
        // Thrown again so that FormShow's handler opens the code field for typing.
        throw;
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& pacote)
{
    // Only the dialog on top takes a cheque.
    if (!EhOFormularioAtivo())
        return;
    LeCheque(pacote);
}

// Reads one CMC7 line into the row, for a serial packet as well as for a code typed in DBEdit4. It
// returns false, after a message where the line is at fault, if no row is being edited or the line
// cannot be read.
bool TF_Recebimento_Titulo_Cheque_Detalhe::LeCheque(const QString& linha)
{
    if (!emEdicao())
        return false;
    const QString sem = RemoveSeparadoresCMC7(linha);
    // A full line is checked before anything is written: a misread cheque fills nothing.
    if (sem.size() == 30) {
        const QString erro = ConfereLinhaCMC7(sem);
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, mbOK);
            DBEdit4->setFocus();
            return false;
        }
    }
    try {
        const TCamposCMC7 c = CamposCMC7(sem);
        TQuery* q = MainTable;
        q->FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsString(c.Banco);
        // Setting the field from code triggers no exit event, so the handler is called directly to
        // find the bank's name.
        DBEdit1Exit();
        q->FieldByName(QStringLiteral("CODIGO_AGENCIA")).SetAsString(c.Agencia);
        q->FieldByName(QStringLiteral("NUMERO_CHEQUE")).SetAsString(c.NumeroCheque);
        q->FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsString(c.Conta);
        q->FieldByName(QStringLiteral("CODIGO_BARRA")).SetAsString(c.Linha);
        AtualizaControlesDados(this);
    } catch (const Exception&) {
        MessageDlg(QStringLiteral("Erro na leitura do cheque!"), mtError, mbOK);
        return false;
    }
    // The CMC7 line carries no due date, so the clerk continues there.
    if (DBDateEdit1->isEnabled())
        DBDateEdit1->setFocus();
    return true;
}

// Looks up the bank's name for the code in the row and shows it. The name is also stored in the
// row, but only while it is being edited; an empty code clears the name.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsString();
    const QString nome = banco.isEmpty() ? QString()
                                         : BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("nome"), QStringLiteral("codigo_banco"), QString(), banco).toString();
    if (emEdicao())
        MainTable->FieldByName(QStringLiteral("BANCO")).SetAsString(nome);
    Label_Banco->setText(nome);
}

// Does for the kind what DBEdit1Exit does for the bank: it finds the description, stores it while
// the row is being edited, and shows it.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString especie = MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    const QString descricao = especie.isEmpty() ? QString()
                                                : BuscaValor(QStringLiteral("KORVU_FIN.especie_titulo"), QStringLiteral("Descricao"),
                                                             QStringLiteral("Codigo_Especie"), QString(), especie).toString();
    if (emEdicao())
        MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE")).SetAsString(descricao);
    Label_Especie->setText(descricao);
}

// Applies to a new cheque only, since a saved one may rightly carry an original due date that has
// passed. An empty date is accepted. If today is the 10th, the 9th is refused and the 10th
// accepted.
bool TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return true;
    const TField& f = MainTable->FieldByName(QStringLiteral("VENCIMENTO_ORIGINAL"));
    if (f.IsNull())
        return true;
    if (f.AsDate() < hojeServidor()) {
        MessageDlg(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"), mtError, mbOK);
        DBDateEdit1->setFocus();
        return false;
    }
    MainTable->FieldByName(QStringLiteral("VENCIMENTO")).SetAsDate(f.AsDate());
    // VENCIMENTO was written in the dataset, so its control is refreshed by hand to show the
    // copied date.
    DBDateEdit2->DataToText();
    return true;
}

// Unlike the original date, this one is checked for an existing cheque too. An empty date passes
// here, but Grava refuses to save without it.
bool TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit()
{
    if (!MainTable || !MainTable->Active())
        return true;
    const TField& f = MainTable->FieldByName(QStringLiteral("VENCIMENTO"));
    if (!f.IsNull() && f.AsDate() < hojeServidor()) {
        MessageDlg(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"), mtError, mbOK);
        DBDateEdit2->setFocus();
        return false;
    }
    return true;
}

// Reads a typed code when the reader option is on and the field is open. A false result leaves the
// field open, so that the clerk can correct the code.
bool TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit()
{
    if (!MainTable || !MainTable->Active())
        return true;
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly() && !DBEdit4->text().trimmed().isEmpty()
        && !LeCheque(DBEdit4->text().trimmed()))
        return false;
    const QString codigo = MainTable->FieldByName(QStringLiteral("CODIGO_BARRA")).AsString();
    // For a new cheque the code now in the row is checked whatever its length, which covers the
    // lengths LeCheque does not check itself.
    if (MainTable->State() == dsInsert && !codigo.isEmpty()) {
        const QString erro = ConfereLinhaCMC7(RemoveSeparadoresCMC7(codigo));
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, mbOK);
            DBEdit4->setFocus();
            return false;
        }
    }
    // The CMC7 button opens the field for one entry; once the code is accepted it is locked again.
    // Where the button is off, typing is the way to enter codes and the field stays open.
    if (B_CodigoBarra->isEnabled())
        codigoEditavel(false);
    return true;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick()
{
    codigoEditavel(true);
    DBEdit4->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick()
{
    // The port's settings change in memory only; a failure leaves the dialog usable by hand.
    try {
        // Closed first because the settings dialog may change the port in use. It is opened again
        // below whether the new settings are accepted or not, so cancelling restores the earlier
        // connection.
        ComPort->Fecha();
        TDialogoPortaSerial d(ComPort->Configuracao(), this);
        d.setObjectName(QStringLiteral("F_ConfiguraPortaSerial"));
        if (ShowModal(d) == QDialog::Accepted)
            ComPort->Configura(d.Configuracao());
        if (!ComPort->Aberto())
            ComPort->Abre();
    } catch (const Exception&) {
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick()
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral("/*PRG #8002*/ SELECT nome \"Banco\", codigo_banco \"Código\" FROM KORVU_FIN.Banco"
                                                       " WHERE UPPER(nome) LIKE :wordsearch ORDER BY nome"));
    const QVariant codigo = PesquisaPorPalavra(2);
    // Null means that nothing was chosen. Outside an edit the choice is dropped, since the row
    // cannot take it.
    if (codigo.isNull() || !emEdicao())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(codigo);
    // The code was set in the dataset and no exit event follows, so the control is refreshed and
    // the exit handler called by hand to bring the bank's name.
    DBEdit1->DataToText();
    DBEdit1Exit();
    DBEdit1->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick()
{
    // The search form's query is shared by the searches of this dialog, so it is closed and given
    // its own statement each time.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral("/*PRG #8002*/ SELECT descricao \"Descrição\", Codigo_especie \"Código\""
                                                       " FROM KORVU_FIN.especie_titulo ORDER BY descricao"));
    const QVariant codigo = EscolheNaPesquisa(2, false);
    if (codigo.isNull() || !emEdicao())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetValue(codigo);
    DBEdit12->DataToText();
    DBEdit12Exit();
}

// The checks of a new cheque run again before it is saved: an exit handler may not have run.
void TF_Recebimento_Titulo_Cheque_Detalhe::Grava()
{
    // Has to come first: the exit handlers fill fields from what was typed, such as those taken
    // from a CMC7 code, and the checks below read the row.
    ExecutaOnExit();
    // Only a new cheque has its code checked; a saved one can be changed without its stored code
    // being examined again. An empty code is allowed, as for a cheque typed by hand.
    if (MainTable->State() == dsInsert) {
        const QString codigo = MainTable->FieldByName(QStringLiteral("CODIGO_BARRA")).AsString();
        if (!codigo.isEmpty()) {
            const QString erro = ConfereLinhaCMC7(RemoveSeparadoresCMC7(codigo));
            if (!erro.isEmpty()) {
                DBEdit4->setFocus();
                throw Exception(erro);
            }
        }
    }
    // Refuses zero as well as negative values, so a cheque left without a value does not pass.
    if (MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency() <= Currency()) {
        DBEdit9->setFocus();
        throw Exception(QStringLiteral("O valor do cheque deve ser maior que zero !"));
    }
    // The least a cheque needs to be saved. Agency, account, kind and holder may stay empty.
    for (const char* campo : {"CODIGO_BANCO", "NUMERO_CHEQUE", "VENCIMENTO"})
        if (MainTable->FieldByName(QString::fromLatin1(campo)).IsNull()) {
            throw Exception(QStringLiteral("Falta Dados !"));
        }
    // The date handlers have already shown their message and set the focus, so the save is
    // abandoned without a second one.
    if (!DBDateEdit1Exit() || !DBDateEdit2Exit())
        Abort();
    TF_DetailGrid2::Grava();
}

// The parent is refreshed after the base class has done the save. If that throws, the total and
// the Adiciona button stay as they were.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick()
{
    TF_DetailGrid2::B_GravaClick();
    Label11->clear();
    F_Cheque->DepoisDoCheque();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    Label11->clear();
    // The dialog may have been opened to change a cheque, with operacao at A; from here on the row
    // is a new one and has to be treated as such.
    F_Cheque->operacao = QStringLiteral("N");
    F_Cheque->DepoisDoCheque();
}
