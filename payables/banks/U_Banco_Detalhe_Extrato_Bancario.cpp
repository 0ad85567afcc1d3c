/*
 * Lets the user edit one statement history rule of a bank: a description, how it is searched for,
 * a credit and a debit history code, and a flag. The controls are bound to the query held by the
 * bank form, so entries go to that dataset's fields. A code is either typed or picked in a search,
 * and both ways end in the same exit check, which confirms its kind and fills in the description
 * shown beside it. Credit and debit share one search method and one check, told apart by field
 * names and the letter C or D.
 */
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace extrato_bancario {

// Typed in upper case, as the statements are.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the text through the reference and accepts it whatever it holds, so typing is
    // converted and not refused: "Tarifa doc" becomes "TARIFA DOC".
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace extrato_bancario

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* detalhe) : TF_DetailGrid2(detalhe)
{
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    setWindowTitle(QStringLiteral("Banco Extrato Bancário"));
    // The query stays with the bank form; this dialog only keeps pointers to it through its
    // controls.
    TQuery* regra = detalhe->Q_HistConcBanco;
    auto* g = new QGridLayout(Panel_Client);
    rdgFormaBuscaHist = new TDBRadioGroup(QStringLiteral("Forma Busca"), Panel_Client);
    rdgFormaBuscaHist->setObjectName(QStringLiteral("rdgFormaBuscaHist"));
    rdgFormaBuscaHist->AdicionaItem(QStringLiteral("Texto Exato"), 0);
    rdgFormaBuscaHist->AdicionaItem(QStringLiteral("Texto Iniciado Por"), 1);
    rdgFormaBuscaHist->SetDataSource(regra, QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
    auto edit = [this, regra](const char* nome, const char* campo) {
        auto* e = new TDBEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(regra, QString::fromLatin1(campo));
        return e;
    };
    auto pesquisa = [this](const char* nome) {
        auto* b = new QToolButton(Panel_Client);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        return b;
    };
    auto texto = [this, regra](const char* nome, const char* campo) {
        auto* t = new TDBText(Panel_Client);
        t->setObjectName(QString::fromLatin1(nome));
        t->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        t->SetDataSource(regra, QString::fromLatin1(campo));
        return t;
    };
    DBEdit1 = edit("DBEdit1", "HISTORICO_CORRESPONDENTE");
    DBEdit1->setValidator(new extrato_bancario::TMaiusculas(DBEdit1));
    DBEdit1->setMaxLength(100);
    DBEdit2 = edit("DBEdit2", "CODIGO_HISTORICO_BANCARIO");
    b_banco = pesquisa("b_banco");
    DBText3 = texto("DBText3", "DESC_HIST_CRE");
    DBEdit3 = edit("DBEdit3", "CODIGO_HISTORICO_BANCARIO_DEB");
    b_bancoDeb = pesquisa("b_bancoDeb");
    DBText1 = texto("DBText1", "DESC_HIST_DEB");
    for (TDBEdit* e : {DBEdit2, DBEdit3}) {
        // Allows zero to nine digits, so the largest code is 999999999, which fits a signed 32-bit
        // integer. Zero digits must pass because an empty code is legal and clears the description
        // on exit.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
        e->setMaximumWidth(90);
    }
    DBCheckBox1 = new TDBCheckBox(QStringLiteral("Atualiza Extrato"), Panel_Client);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->SetDataSource(regra, QStringLiteral("ATUALIZA_EXTRATO"));
    g->addWidget(rdgFormaBuscaHist, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), Panel_Client), 1, 0);
    g->addWidget(DBEdit1, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Histórico Bancário Crédito"), Panel_Client), 2, 0);
    g->addWidget(DBEdit2, 2, 1);
    g->addWidget(b_banco, 2, 2);
    g->addWidget(DBText3, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Histórico Bancário Débito"), Panel_Client), 3, 0);
    g->addWidget(DBEdit3, 3, 1);
    g->addWidget(b_bancoDeb, 3, 2);
    g->addWidget(DBText1, 3, 3);
    g->addWidget(DBCheckBox1, 4, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    connect(b_banco, &QToolButton::clicked, this, Guarded([this] { b_bancoClick(); }));
    connect(b_bancoDeb, &QToolButton::clicked, this, Guarded([this] { b_bancoDebClick(); }));
    LigaPesquisaF3(DBEdit2, b_banco);
    LigaPesquisaF3(DBEdit3, b_bancoDeb);
    // These handlers are also called directly after a search picks a code, so they must be
    // assigned before either search can run.
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    FirstTabField = DBEdit1;
    resize(600, 300);
}

TF_Banco_Detalhe_Extrato_Bancario::~TF_Banco_Detalhe_Extrato_Bancario() = default;

void TF_Banco_Detalhe_Extrato_Bancario::FormShow()
{
    TF_DetailGrid2::FormShow();
    AtualizaControles(this);
    DBEdit1->setFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    DBEdit1->setFocus();
}

// Offers only histories whose movement kind has the given type, then stores the chosen code in the
// field and runs the edit's exit check, so the description is filled as if the code had been
// typed.
void TF_Banco_Detalhe_Extrato_Bancario::pesquisaHistorico(TDBEdit* edit, const char* campo, QChar tipo)
{
    edit->setFocus();
    // The type letter is pasted into the SQL, which works because both callers pass a fixed C or
    // D. Descriptions are compared in upper case, so the search word has to be upper case to
    // match.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG# 3467*/ SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""
        " FROM KORVU_FIN.historico_bancario H JOIN KORVU_FIN.especie_movimento E ON E.codigo_especie_movimento = H.codigo_especie_movimento"
        " WHERE E.TIPO = '%1' AND UPPER(H.DESCRICAO) LIKE :WordSearch ORDER BY H.DESCRICAO")
                                            .arg(tipo));
    const QVariant codigo = PesquisaPorPalavra(2);
    // With no code chosen the row is left as it was, without even entering edit state.
    if (codigo.isNull() || !MainTable)
        return;
    // A row already being edited or inserted is left in its state. From browse, Edit is needed
    // both to write the field and because the exit check returns at once outside those two states.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QString::fromLatin1(campo)).SetValue(codigo);
    // The field was set behind the control's back, so its displayed text is refreshed before the
    // check runs.
    edit->DataToText();
    edit->OnExit(edit);
}

// The field and letter must agree with those in the matching exit method, or the search would
// offer codes that the check then rejects.
void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick() { pesquisaHistorico(DBEdit2, "CODIGO_HISTORICO_BANCARIO", u'C'); }

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick() { pesquisaHistorico(DBEdit3, "CODIGO_HISTORICO_BANCARIO_DEB", u'D'); }

// Validates the code held in the field, not the edit's text, and writes its description to the
// companion field. For example, a code of type D entered on the credit side passes the first
// lookup, finds no row in the second, and ends with the "não é do tipo 'Crédito'" message.
void TF_Banco_Detalhe_Extrato_Bancario::saidaHistorico(TDBEdit* edit, const char* campo, const char* descricao, QChar tipo)
{
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    TField& codigo = MainTable->FieldByName(QString::fromLatin1(campo));
    TField& texto = MainTable->FieldByName(QString::fromLatin1(descricao));
    // An empty code is accepted, but the description of the earlier code must go with it.
    if (codigo.IsNull()) {
        texto.Clear();
        AtualizaControles(this);
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("KORVU_FIN.HISTORICO_BANCARIO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QString(), codigo.Value());
    if (nome.isNull()) {
        MessageDlg(QStringLiteral("Histórico Bancário Inexistente."), mtInformation, mbOK);
        // Focus returns to the edit before Abort, because Abort leaves the method and the
        // description is not written.
        edit->setFocus();
        Abort();
    }
    // A second query, separate from the existence lookup, lets a code of the wrong type get its
    // own message instead of being reported as nonexistent.
    TQuery especie;
    especie.SetSQLText(QStringLiteral("/*PRG# 3467*/ SELECT H.CODIGO_HISTORICO_BANCARIO FROM KORVU_FIN.historico_bancario H"
                                      " JOIN KORVU_FIN.especie_movimento E ON E.codigo_especie_movimento = H.codigo_especie_movimento"
                                      " WHERE H.CODIGO_HISTORICO_BANCARIO = :codigo AND E.TIPO = :tipo"));
    especie.ParamByName(QStringLiteral("codigo")).Value = codigo.Value();
    especie.ParamByName(QStringLiteral("tipo")).SetAsString(QString(tipo));
    especie.Open();
    if (especie.IsEmpty()) {
        MessageDlg(tipo == u'C' ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                                : QStringLiteral("Histórico Bancário não é do tipo 'Débito'."),
                   mtInformation, mbOK);
        edit->setFocus();
        Abort();
    }
    // Reached only when the code exists and has the right type.
    texto.SetValue(nome);
    AtualizaControles(this);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit() { saidaHistorico(DBEdit2, "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", u'C'); }

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit() { saidaHistorico(DBEdit3, "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", u'D'); }
