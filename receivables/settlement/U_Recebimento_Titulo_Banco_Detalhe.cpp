/*
 * Edits the amounts, ledger accounts, date and remark of one settlement line, either a work line
 * (AlteraLinha) or a row already booked (AlteraContas). Both entry points read their row, set
 * contas_ to tell the two cases apart and continue in abre, which fills the fields, applies the
 * edit rights, keeps a copy of the opened state and shows the dialog. From then on linha() is the
 * one way from the fields back to values, used for recalculating, saving and detecting changes.
 * contas_ must be right before abre runs, since the rights, the default accounts and the save path
 * depend on it.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "framework/DateEdit.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/NumEdit.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace LiquidacaoReceber;

namespace {

TNumEdit* valorDetalheBaixa(QWidget* pai, const char* nome)
{
    auto* e = new TNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDecimals(2);
    e->setMinimumWidth(120);
    return e;
}

// Rounds to cents whatever the field holds, so the values saved and those compared in alterada
// have the same precision and a hidden third decimal does not count as a change.
Currency moedaDe(const TNumEdit* e) { return e->ValorMoeda().RoundTo(2); }

}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento Título"));
    B_OK->setText(QStringLiteral("&Grava"));
    B_Cancela->setText(QStringLiteral("&Sair"));

    auto* layout = new QVBoxLayout(Panel_Client);
    auto* cabecalho = new QGridLayout;
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(110);
        return l;
    };
    DBText1 = rotulo("DBText1");
    DBText2 = rotulo("DBText2");
    DBText3 = rotulo("DBText3");
    DBText4 = rotulo("DBText4");
    DBText5 = rotulo("DBText5");
    cabecalho->addWidget(new QLabel(QStringLiteral("Título"), this), 0, 0);
    cabecalho->addWidget(DBText1, 0, 1);
    cabecalho->addWidget(DBText2, 0, 2);
    cabecalho->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 1, 0);
    cabecalho->addWidget(DBText3, 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
    cabecalho->addWidget(DBText4, 2, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Valor em Aberto"), this), 2, 2);
    cabecalho->addWidget(DBText5, 2, 3);
    DuvuviDBDateTimeEdit1 = new TDateEdit(this);
    DuvuviDBDateTimeEdit1->setObjectName(QStringLiteral("DuvuviDBDateTimeEdit1"));
    DuvuviDBDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DuvuviDBDateTimeEdit1->setCalendarPopup(true);
    // The date starts locked; AlteraLinha and AlteraContas decide at each opening whether it can
    // be changed.
    DuvuviDBDateTimeEdit1->setEnabled(false);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data"), this), 3, 0);
    cabecalho->addWidget(DuvuviDBDateTimeEdit1, 3, 1);
    layout->addLayout(cabecalho);

    auto* valores = new QGroupBox(QStringLiteral("Valores"), this);
    auto* g = new QGridLayout(valores);
    Radio_Bruto = new QRadioButton(QStringLiteral("&Bruto"), valores);
    Radio_Bruto->setObjectName(QStringLiteral("Radio_Bruto"));
    // Gross is the side typed by default. The choice is not reset when another line is opened, so
    // the dialog keeps the side used last.
    Radio_Bruto->setChecked(true);
    Radio_Liquido = new QRadioButton(QStringLiteral("&Líquido"), valores);
    Radio_Liquido->setObjectName(QStringLiteral("Radio_Liquido"));
    DBEdit1 = valorDetalheBaixa(valores, "DBEdit1");
    DBEdit6 = valorDetalheBaixa(valores, "DBEdit6");
    DBEdit7 = valorDetalheBaixa(valores, "DBEdit7");
    DBEdit8 = valorDetalheBaixa(valores, "DBEdit8");
    DBEdit9 = valorDetalheBaixa(valores, "DBEdit9");
    DBEdit10 = valorDetalheBaixa(valores, "DBEdit10");
    auto conta = [valores](const char* nome) {
        auto* e = new QLineEdit(valores);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumWidth(110);
        return e;
    };
    DBEdit11 = conta("DBEdit11");
    DBEdit12 = conta("DBEdit12");
    DBEdit13 = conta("DBEdit13");
    DBEdit14 = conta("DBEdit14");
    auto busca = [valores](const char* nome) {
        auto* b = new QToolButton(valores);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Pesquisa (F3)"));
        return b;
    };
    b_ca1 = busca("b_ca1");
    b_ca2 = busca("b_ca2");
    b_cd1 = busca("b_cd1");
    b_cd2 = busca("b_cd2");
    auto descricao = [valores](const char* nome) {
        auto* l = new QLabel(valores);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(180);
        return l;
    };
    Label22 = descricao("Label22");
    Label1 = descricao("Label1");
    Label2 = descricao("Label2");
    Label3 = descricao("Label3");
    g->addWidget(Radio_Bruto, 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Contábil"), valores), 0, 2);
    // The order increase 1, increase 2, discount 1, discount 2 is also the order of the arrays in
    // abre and PesquisaConta, and of the permission arrays read there. A row that is moved here
    // must be moved in those places too.
    const struct { const char* rotulo; TNumEdit* valor; QLineEdit* conta; QToolButton* busca; QLabel* descricao; } linhas[] = {
        {"Acréscimo 1", DBEdit7, DBEdit11, b_ca1, Label22}, {"Acréscimo 2", DBEdit8, DBEdit12, b_ca2, Label1},
        {"Desconto 1", DBEdit9, DBEdit13, b_cd1, Label2}, {"Desconto 2", DBEdit10, DBEdit14, b_cd2, Label3}};
    int r = 1;
    for (const auto& l : linhas) {
        // The captions hold accented letters in UTF-8; reading them as Latin-1 would show two
        // wrong characters for each one.
        g->addWidget(new QLabel(QString::fromUtf8(l.rotulo), valores), r, 0);
        g->addWidget(l.valor, r, 1);
        auto* conta = new QHBoxLayout;
        conta->addWidget(l.conta);
        conta->addWidget(l.busca);
        g->addLayout(conta, r, 2);
        g->addWidget(l.descricao, r, 3);
        connect(l.valor, &TNumEdit::Exit, this, Guarded([this] { Atualiza_Valor(); }));
        connect(l.conta, &QLineEdit::editingFinished, this, Guarded([this] { mostraContas(); }));
        // The index is captured by value because r goes on changing and is gone when the click
        // comes. Grid row 1 gives index 0 (increase 1) and row 4 gives index 3 (discount 2).
        connect(l.busca, &QToolButton::clicked, this, Guarded([this, i = r - 1] { PesquisaConta(i); }));
        LigaPesquisaF3(l.conta, l.busca);
        ++r;
    }
    // After the four rows r is 5, so the net line comes below the amounts it is made of.
    g->addWidget(Radio_Liquido, r, 0);
    g->addWidget(DBEdit6, r, 1);
    layout->addWidget(valores);
    connect(DBEdit1, &TNumEdit::Exit, this, Guarded([this] { Atualiza_Valor(); }));
    connect(DBEdit6, &TNumEdit::Exit, this, Guarded([this] { Atualiza_Valor(); }));
    // Keeps only the typed side open; the other one is calculated. Listening to one radio button
    // is enough because the two exclude each other, so a change in one is a change in both. The
    // state at opening is not set here but in abre.
    auto escolhe = [this] {
        DBEdit1->setEnabled(Radio_Bruto->isChecked());
        DBEdit6->setEnabled(Radio_Liquido->isChecked());
    };
    connect(Radio_Bruto, &QRadioButton::toggled, this, escolhe);

    auto* rotuloObservacao = new QLabel(QStringLiteral("Observações"), this);
    layout->addWidget(rotuloObservacao);
    // The settlement's remark goes to the receipt's column.
    DBMemo1 = MemoDaColuna(this, "DBMemo1", QStringLiteral("KORVU_FIN"), QStringLiteral("RECEBIMENTO_FATURA"), QStringLiteral("OBSERVACAO"));
    rotuloObservacao->setBuddy(DBMemo1);
    DBMemo1->setMaximumHeight(70);
    layout->addWidget(DBMemo1);
    resize(640, 470);
}

// Reads the fields into a TLinhaBaixa with amounts rounded to cents and accounts trimmed. The
// title, date and remark are not part of it: B_OKClick adds them when it saves a work line, and
// alterada compares the last two separately.
TLinhaBaixa TF_Recebimento_Titulo_Banco_Detalhe::linha() const
{
    TLinhaBaixa l;
    l.bruto = moedaDe(DBEdit1);
    l.liquido = moedaDe(DBEdit6);
    l.acrescimo1 = moedaDe(DBEdit7);
    l.acrescimo2 = moedaDe(DBEdit8);
    l.desconto1 = moedaDe(DBEdit9);
    l.desconto2 = moedaDe(DBEdit10);
    l.contaAcrescimo1 = DBEdit11->text().trimmed();
    l.contaAcrescimo2 = DBEdit12->text().trimmed();
    l.contaDesconto1 = DBEdit13->text().trimmed();
    l.contaDesconto2 = DBEdit14->text().trimmed();
    return l;
}

// Refreshes the four descriptions from the account fields. It uses filial_, so the branch must be
// set first, and it must be called after any setText on those fields because setText does not emit
// editingFinished.
void TF_Recebimento_Titulo_Banco_Detalhe::mostraContas()
{
    Label22->setText(DescricaoConta(DBEdit11->text(), filial_));
    Label1->setText(DescricaoConta(DBEdit12->text(), filial_));
    Label2->setText(DescricaoConta(DBEdit13->text(), filial_));
    Label3->setText(DescricaoConta(DBEdit14->text(), filial_));
}

// Calculates the side that is not typed and writes both back. With gross chosen, 100.00 plus an
// increase of 5.00 less a discount of 2.00 gives a net of 103.00; with net chosen, 103.00 and the
// same amounts lead back to a gross of 100.00.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    TLinhaBaixa l = linha();
    AtualizaValor(l, Radio_Bruto->isChecked());
    DBEdit1->SetValorMoeda(l.bruto);
    DBEdit6->SetValorMoeda(l.liquido);
}

int TF_Recebimento_Titulo_Banco_Detalhe::AlteraLinha(qint64 titulo, int filial, bool dataHabilitada)
{
    TLinhaTrabalhoLida lida;
    // The line must already be in the work table. The exception comes before any member changes,
    // so a failed call leaves the dialog's state as it was.
    if (!LeLinhaTrabalho(titulo, lida))
        throw Exception(QStringLiteral("Título não preparado para a liquidação !"));
    // The dialog object is used for many openings, so the mode is set at each one and not taken
    // from the last.
    contas_ = false;
    DuvuviDBDateTimeEdit1->setEnabled(dataHabilitada);
    return abre(lida, filial);
}

int TF_Recebimento_Titulo_Banco_Detalhe::AlteraContas(const TLiquidacaoGravada& gravada, int filial, bool devolucao)
{
    TLinhaTrabalhoLida lida;
    // As in AlteraLinha, a row that cannot be read stops the call before the mode and the stored
    // row change.
    if (!LeLiquidacaoGravada(gravada, lida))
        throw Exception(QStringLiteral("Liquidação inexistente !"));
    contas_ = true;
    // Two flags are kept apart: devolucao_ comes with this call and is passed on when the accounts
    // are saved, while the public devolucao decides whether leaving asks about changes.
    devolucao_ = devolucao;
    // Kept because B_OKClick needs to know which booked row to write to after the dialog has been
    // shown.
    gravada_ = gravada;
    DuvuviDBDateTimeEdit1->setEnabled(false);
    return abre(lida, filial);
}

// Common part of both openings. It shows the row, completes it, applies the rights of the branch,
// remembers the result as the starting point for alterada and then waits for the user. The steps
// build on each other, so the copy must stay after all changes made by code and before the dialog
// is shown.
int TF_Recebimento_Titulo_Banco_Detalhe::abre(const TLinhaTrabalhoLida& lida, int filial)
{
    titulo_ = lida.linha.titulo;
    filial_ = filial;
    const TLinhaBaixa& v = lida.linha.valores;
    DBText1->setText(lida.especie);
    DBText2->setText(lida.numero);
    DBText3->setText(lida.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    DBText4->setText(lida.valor.ToBR());
    DBText5->setText(lida.valorAberto.ToBR());
    DuvuviDBDateTimeEdit1->setDate(lida.linha.data);
    DBEdit1->SetValorMoeda(v.bruto);
    DBEdit6->SetValorMoeda(v.liquido);
    DBEdit7->SetValorMoeda(v.acrescimo1);
    DBEdit8->SetValorMoeda(v.acrescimo2);
    DBEdit9->SetValorMoeda(v.desconto1);
    DBEdit10->SetValorMoeda(v.desconto2);
    DBEdit11->setText(v.contaAcrescimo1);
    DBEdit12->setText(v.contaAcrescimo2);
    DBEdit13->setText(v.contaDesconto1);
    DBEdit14->setText(v.contaDesconto2);
    DBMemo1->setPlainText(lida.linha.observacao);
    // On a booked settlement only the accounts can change, so the remark is shown but cannot be
    // edited.
    DBMemo1->setReadOnly(contas_);
    TParametrosBaixa p;
    LeParametrosBaixa(filial, p);
    QLineEdit* contas[] = {DBEdit11, DBEdit12, DBEdit13, DBEdit14};
    QToolButton* buscas[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    TNumEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit10};
    // A line being prepared offers the accounts the settlement parameters name for the amounts it
    // has none for yet (a zero amount keeps no account on the line); a booked settlement shows
    // what it booked.
    if (!contas_) {
        const QString* doParametro[] = {&p.contaAcrescimo1, &p.contaAcrescimo2, &p.contaDesconto1, &p.contaDesconto2};
        // Only blank fields are filled: an account already on the line takes precedence over the
        // one from the parameters.
        for (int i = 0; i < 4; ++i)
            if (contas[i]->text().trimmed().isEmpty())
                contas[i]->setText(*doParametro[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Accounts follow the branch's permission in both modes; a field and its search button are
        // switched together so that the search cannot get round a locked field.
        contas[i]->setEnabled(p.permiteConta[i]);
        buscas[i]->setEnabled(p.permiteConta[i]);
        // Changing the accounts of a booked settlement leaves its values as they are.
        valores[i]->setEnabled(p.permiteValor[i] && !contas_);
    }
    Radio_Bruto->setEnabled(!contas_);
    Radio_Liquido->setEnabled(!contas_);
    // Sets the starting state that the radio button's signal does not give, because no toggle
    // happens when a line is opened.
    DBEdit1->setEnabled(Radio_Bruto->isChecked() && !contas_);
    DBEdit6->setEnabled(Radio_Liquido->isChecked() && !contas_);
    // A booked row must show the amounts as they were stored, so they are not calculated again.
    if (!contas_)
        Atualiza_Valor();
    mostraContas();
    // Taken after the default accounts and the recalculation. Taken earlier, those would count as
    // changes by the user, and leaving an untouched line would ask whether to save it.
    aberta_ = linha();
    dataAberta_ = DuvuviDBDateTimeEdit1->date();
    observacaoAberta_ = DBMemo1->toPlainText();
    // Cleared before the dialog is shown, so an answer of 1 can come only from a save during this
    // opening.
    Tag = 0;
    ShowModalForm();
    return Tag;
}

void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(int indice)
{
    QLineEdit* contas[] = {DBEdit11, DBEdit12, DBEdit13, DBEdit14};
    QToolButton* buscas[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    // An index outside 0 to 3 would read past the arrays, so the range is tested before the button
    // is looked up. A locked button also stops a call that does not come from a click.
    if (indice < 0 || indice > 3 || !buscas[indice]->isEnabled())
        return;
    // Offers the accounts registered under the branch itself or under the company that FILIAL
    // gives for it. For branch 3 of company 1, the accounts of both 3 and 1 are listed.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "SELECT Descricao \"Descrição\", Conta \"Conta Contábil\" FROM KORVU_FIS.Conta_Contabil"
        " WHERE UPPER(Descricao) LIKE :WordSearch AND (codigo_empresa = :empresa OR codigo_empresa IN"
        " (SELECT CODIGO_EMPRESA FROM KORVU_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :empresa)) ORDER BY 2"));
    // The value is set after the text because the parameter belongs to that statement. One
    // assignment serves both places where the name appears.
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("empresa")).SetAsInteger(filial_);
    const QVariant conta = PesquisaPorPalavra(2);
    // Null means that nothing was chosen, so the account already in the field is kept.
    if (conta.isNull())
        return;
    contas[indice]->setText(conta.toString());
    mostraContas();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_OKClick()
{
    // For a booked row only the accounts are written, to the row kept in gravada_. The work table
    // is not touched, and the return keeps the code below from running.
    if (contas_) {
        AlteraContasLiquidacao(gravada_, linha(), filial_, devolucao_);
        Tag = 1;
        TFilter::B_OKClick();
        return;
    }
    // Calculates once more before saving, so gross and net agree even if the last amount typed has
    // not been through its Exit yet.
    Atualiza_Valor();
    TLinhaTrabalho l;
    l.titulo = titulo_;
    TLinhaTrabalhoLida lida;
    // The dialog has no field for the settlement type, so it is read back from the stored line and
    // goes into the new one unchanged.
    if (LeLinhaTrabalho(titulo_, lida))
        l.tipoBaixa = lida.linha.tipoBaixa;
    l.data = DuvuviDBDateTimeEdit1->date();
    l.valores = linha();
    l.observacao = DBMemo1->toPlainText();
    AtualizaLinhaTrabalho(l, filial_);  // refuses negatives and amounts without their accounts
    // Reached only if the save did not throw. After a refusal Tag is still 0 and the dialog stays
    // open.
    Tag = 1;
    TFilter::B_OKClick();
}

// Compares the fields with the copy made in abre, including date and remark. A value that was
// changed and then typed back counts as unchanged. A new editable field must be added both here
// and to that copy, or its changes would be lost without a question.
bool TF_Recebimento_Titulo_Banco_Detalhe::alterada() const
{
    const TLinhaBaixa l = linha();
    return l.bruto != aberta_.bruto || l.liquido != aberta_.liquido || l.acrescimo1 != aberta_.acrescimo1 || l.acrescimo2 != aberta_.acrescimo2
           || l.desconto1 != aberta_.desconto1 || l.desconto2 != aberta_.desconto2 || l.contaAcrescimo1 != aberta_.contaAcrescimo1
           || l.contaAcrescimo2 != aberta_.contaAcrescimo2 || l.contaDesconto1 != aberta_.contaDesconto1
           || l.contaDesconto2 != aberta_.contaDesconto2 || DuvuviDBDateTimeEdit1->date() != dataAberta_
           || DBMemo1->toPlainText() != observacaoAberta_;
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_CancelaClick()
{
    Tag = 0;
    // An amount typed last may not have reached the other side yet; calculating first lets
    // alterada compare complete values. Booked rows are left out because their amounts are fixed.
    if (!contas_)
        Atualiza_Valor();
    // Normal mode asks before a change is lost; return mode discards it.
    if (!devolucao && alterada()) {
        const int resposta = MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel);
        if (resposta == mrYes) {
            // B_OKClick closes the dialog itself and sets Tag to 1, so the return below must skip
            // the cancel path.
            B_OKClick();  // a refusal keeps the dialog open
            return;
        }
        // Only No goes on to leave without saving. Cancel, or closing the question, returns to the
        // dialog with the typed values in place.
        if (resposta != mrNo)
            return;
    }
    TFilter::B_CancelaClick();
}
