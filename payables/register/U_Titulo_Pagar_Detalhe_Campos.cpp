// The payable detail's fields: the header lookups (F3 runs a field's search), the favoured party,
// the origin group, and the values, dates and currency of the "Documento" tab.
#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/RegrasValoresPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

QStringList MoedasPagamentoEstrangeiras(const QVariant& chave)
{
    QStringList moedas;
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.MOEDA_PAGAMENTO FROM KORVU_FIN.PAGAMENTO_TITULO P, KORVU.CONFIG_KORVU C"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND P.MOEDA_PAGAMENTO <> NVL(C.MOEDA_NACIONAL, -1)"
        " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO, P.SEQUENCIAL_PAGAMENTO_TITULO"));
    q.ParamByName(QStringLiteral("CHAVE")).Value = chave;
    for (q.Open(); !q.Eof() && moedas.size() < 2; q.Next())
        moedas << q.FieldByName(QStringLiteral("MOEDA_PAGAMENTO")).AsString();
    return moedas;
}

QVariant LocalCobrancaPagar(const QVariant& empresa, QString* razaoSocial)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM KORVU_FIN.PARAMETRO_LOCAL_COBRANCA P"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND UPPER(P.USUARIO) = UPPER(USER)"));
    q.ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
    q.Open();
    if (q.IsEmpty())
        return {};
    if (razaoSocial)
        *razaoSocial = q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    return q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value();
}

namespace {

// A search dialog's choice written into the row (put into edit for it).
void gravaCampoDetPagar(TQuery* t, const char* campo, const QVariant& valor)
{
    if (!editandoDetPagar(t))
        t->Edit();
    t->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

const QString kSqlEmpresasPermitidasDetPagar = QStringLiteral(
    "/*PRG #4044*/ SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"
    " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS)");

// F3 in a field runs its search (only while the button is enabled, when asked).
void ligaF3DetPagar(QLineEdit* campo, QToolButton* botao, bool soHabilitado)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, campo, [botao, soHabilitado] {
        if (!soHabilitado || botao->isEnabled())
            botao->click();
    });
}

TEncargosPagar leEncargosDetPagar(TQuery* t)
{
    const auto v = [t](const char* c) { return t->FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    TEncargosPagar e;
    e.Valor = v("VALOR");
    e.JurosMulta = v("JUROS_MULTA");
    e.Multa = v("MULTA");
    e.JurosMora = v("JUROS_MORA");
    e.MoraDiaria = v("MORA_DIARIA");
    e.ValorJuros = v("VALOR_JUROS");
    e.Desconto = v("DESCONTO");
    e.DataDesconto = t->FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
    e.DescontoDiario = v("DESCONTO_DIARIO");
    return e;
}

// Only what the rule changed is written.
void gravaEncargosDetPagar(TQuery* t, const TEncargosPagar& e)
{
    const TEncargosPagar antes = leEncargosDetPagar(t);
    const struct { const char* campo; Currency novo; Currency velho; } valores[] = {
        {"MULTA", e.Multa, antes.Multa},           {"JUROS_MORA", e.JurosMora, antes.JurosMora},
        {"MORA_DIARIA", e.MoraDiaria, antes.MoraDiaria}, {"VALOR_JUROS", e.ValorJuros, antes.ValorJuros},
        {"DESCONTO", e.Desconto, antes.Desconto},  {"DESCONTO_DIARIO", e.DescontoDiario, antes.DescontoDiario}};
    for (const auto& v : valores)
        if (v.novo != v.velho)
            t->FieldByName(QString::fromLatin1(v.campo)).SetAsCurrency(v.novo);
    if (e.DataDesconto != antes.DataDesconto) {
        if (e.DataDesconto.isValid())
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).SetAsDate(e.DataDesconto);
        else
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
    }
}

}  // namespace

// --- Events ---

void TF_Titulo_Pagar_Detalhe::LigaEventos()
{
    const struct { TDBEdit* edit; void (TF_Titulo_Pagar_Detalhe::*saida)(); } saidas[] = {
        {DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit}, {DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit},
        {DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit}, {DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit},
        {DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit},   {DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit},
        {DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit}, {edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit},
        {DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit}, {DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit},
        {DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},   {DBEdit3, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},
        {dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit}, {DBEdit8, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit},
        {DBDateEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit}, {dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit},
        {DBEdit9, &TF_Titulo_Pagar_Detalhe::DBEdit9Exit},   {DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit},
        {DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit}, {DuvuviDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::DuvuviDBCalcEdit4Exit},
        {dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit}, {DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit}};
    for (const auto& s : saidas)
        s.edit->OnExit = [this, f = s.saida](QObject*) {
            (this->*f)();
            AtualizaRotulos();
        };
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->OnExit)
            e->OnExit = [this](QObject*) { AtualizaRotulos(); };

    const struct { QToolButton* botao; void (TF_Titulo_Pagar_Detalhe::*clique)(); QLineEdit* campo; bool soHabilitado; } buscas[] = {
        {b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick, DBEdit20, false},
        {B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick, DBEdit13, false},
        {B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick, DBEdit15, false},
        {b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick, DBEdit2, false},
        {B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick, DBEdit18, false},
        {b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick, DBEdit10, false},
        {b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick, dbdtDocumento, true},
        {btnOrdemVenda, &TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick, edtOrdemExp, true},
        {btnFavorecido, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick, edtFavorecido, true},
        {b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick, DBEdit4, false}};
    for (const auto& b : buscas) {
        connect(b.botao, &QToolButton::clicked, this, Guarded([this, f = b.clique] {
            (this->*f)();
            AtualizaRotulos();
        }));
        ligaF3DetPagar(b.campo, b.botao, b.soHabilitado);
    }
    connect(edtOrdemExp, &QLineEdit::editingFinished, this, Guarded([this] { edtOrdemExpExit(); }));
    connect(b_parcela, &QToolButton::clicked, this, Guarded([this] { b_parcelaClick(); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) {
        if (!carregando_)
            PageControl1Change();
    }));
    for (const auto& [botao, acao, clique] :
         {std::tuple{SpeedButton1, MenuItem1, &TF_Titulo_Pagar_Detalhe::SpeedButton1Click},
          std::tuple{SpeedButton2, MenuItem2, &TF_Titulo_Pagar_Detalhe::SpeedButton2Click},
          std::tuple{SpeedButton3, MenuItem3, &TF_Titulo_Pagar_Detalhe::SpeedButton3Click}}) {
        connect(botao, &QToolButton::clicked, this, Guarded([this, f = clique] { (this->*f)(); }));
        connect(acao, &QAction::triggered, this, Guarded([this, f = clique] { (this->*f)(); }));
    }
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, Guarded([this] {
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    }));
    connect(DBComboBox1, qOverload<int>(&QComboBox::activated), this, Guarded([this](int) {
        if (!MainTable || carregando_ || !MainTable->Active())
            return;
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).SetAsString(DBComboBox1->currentText());
        DBComboBox1Exit();
    }));
    const auto memo = [this](QPlainTextEdit* m, const char* campo) {
        connect(m, &QPlainTextEdit::textChanged, this, Guarded([this, m, campo] {
            if (!MainTable || carregando_ || !MainTable->Active() || m->isReadOnly())
                return;
            TField& f = MainTable->FieldByName(QString::fromLatin1(campo));
            if (f.AsString() == m->toPlainText())
                return;
            if (MainTable->State() == dsBrowse)
                MainTable->Edit();
            f.SetAsString(m->toPlainText());
        }));
    };
    memo(edmObservacao, "OBSERVACAO");
    memo(edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR");
    // The origin group: the index it had when it took the focus, and the focus it leaves.
    RG_Origem->installEventFilter(this);
    for (QRadioButton* r : Origens)
        r->installEventFilter(this);
}

bool TF_Titulo_Pagar_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    const bool origem = watched == RG_Origem || Origens.contains(qobject_cast<QRadioButton*>(watched));
    if (origem && event->type() == QEvent::FocusIn) {
        // Moving between the group's own items is not entering it.
        if (!entrouOrigem_) {
            entrouOrigem_ = true;
            GuardedCall([this] { RG_OrigemEnter(); });
        }
    } else if (origem && event->type() == QEvent::FocusOut) {
        QMetaObject::invokeMethod(this, [this] {
            QWidget* foco = QApplication::focusWidget();
            if (foco && (foco == RG_Origem || Origens.contains(qobject_cast<QRadioButton*>(foco))))
                return;
            entrouOrigem_ = false;
            GuardedCall([this] { RG_OrigemExit(); });
        }, Qt::QueuedConnection);
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// --- Company and local of collection ---

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(double empresa, QWidget* campo)
{
    if (!BuscaValor(QStringLiteral("KORVU.EMPRESAS_PERMITIDAS"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
             .isNull())
        return;
    voltaFocoDetPagar(campo);
    throw Exception(QStringLiteral("Empresa não permitida!"));
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick()
{
    DBEdit20->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(kSqlEmpresasPermitidasDetPagar, 1, 2, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_EMPRESA", codigo);
    DBEdit20->DataToText();
    DBEdit20Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit()
{
    if (DBEdit20->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    const double empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    VerificaEmpresaPermitida(empresa, DBEdit20);
    SugereLocalCobranca();
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick()
{
    DBEdit13->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(kSqlEmpresasPermitidasDetPagar, 1, 2, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_EMPRESA_LOCAL", codigo);
    DBEdit13->DataToText();
    DBEdit13Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit()
{
    if (DBEdit13->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    const double local = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsFloat();
    VerificaEmpresaPermitida(local, DBEdit13);
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), local));
}

bool TF_Titulo_Pagar_Detalhe::PreencheLocalCobranca()
{
    TQuery* t = MainTable;
    QString razao;
    const QVariant local = LocalCobrancaPagar(t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(), &razao);
    if (local.isNull())
        return false;
    // Written only into a row being edited: a row shown is never changed by the show.
    const TField& atual = t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    if (editandoDetPagar(t) && (t->State() == dsInsert || atual.AsFloat() == 0) &&
        TField::VariantToString(local, ftInteger) != atual.AsString()) {
        t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetValue(local);
        t->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).SetAsString(razao);
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::SugereLocalCobranca()
{
    if (!MainTable || MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() != u"M")
        return;
    const bool parametrizado = PreencheLocalCobranca();
    DBEdit13->setEnabled(!parametrizado);
    B_Local->setEnabled(!parametrizado);
    fundoDetPagar(DBEdit13, parametrizado ? ccMenu : ccBranco);
    DBEdit13->DataToText();
}

// --- Species and number ---

void TF_Titulo_Pagar_Detalhe::B_EspecieClick()
{
    DBEdit15->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM KORVU_FIN.ESPECIE_TITULO E"
        " WHERE EXISTS (SELECT 1 FROM KORVU_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
        "   AND U.USUARIO = UPPER(TRIM(USER))) ORDER BY E.DESCRICAO"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_ESPECIE", codigo);
    DBEdit15->DataToText();
    DBEdit15Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    QString descricao;
    if (!DBEdit15->text().trimmed().isEmpty() && editandoDetPagar(MainTable)) {
        descricao = TQuery::Valor(QStringLiteral(
                                           "/*PRG #4044*/ SELECT E.DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO E"
                                           "  JOIN KORVU_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
                                           " WHERE E.CODIGO_ESPECIE = :CODIGO AND U.USUARIO = UPPER(TRIM(USER))"),
                                       {{QStringLiteral("CODIGO"), DBEdit15->text().trimmed()}})
                        .toString();
    }
    if (descricao.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtInformation, mbOK);
        DBEdit15->clear();
        if (editandoDetPagar(MainTable)) {
            MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).Clear();
            MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).Clear();
        }
        AtualizaRotulos();
        Abort();
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit()
{
    if (!editandoDetPagar(MainTable))
        return;
    TField& numero = MainTable->FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString normalizado = NormalizaNumeroTitulo(DBEdit1->text());
    if (numero.AsString() != normalizado)
        numero.SetAsString(normalizado);
    DBEdit1->DataToText();
}

// --- Supplier ---

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick()
{
    DBEdit2->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #4044*/ SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\","
                       " F.NOME_FANTASIA \"Nome Fantasia\" FROM KORVU_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A'"
                       "   AND EXISTS (SELECT 1 FROM KORVU_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)"),
        2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_FORNECEDOR", codigo);
    DBEdit2->DataToText();
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    if (DBEdit2->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, KORVU_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO"
        "  FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("CODIGO")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    q.Open();
    if (q.IsEmpty()) {
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).Clear();
        return;
    }
    for (const auto& [origem, destino] : {std::pair{"RAZAO_SOCIAL", "RAZAO_SOCIAL_FORNECEDOR"}, std::pair{"CGC", "CGC_FORNECEDOR"},
                                          std::pair{"TIPO_PESSOA", "TIPO_PESSOA_FORNECEDOR"}})
        MainTable->FieldByName(QString::fromLatin1(destino)).SetValue(q.FieldByName(QString::fromLatin1(origem)).Value());
    AtualizaRotulos();
    const TField& entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, mbOK);
        voltaFocoDetPagar(DBEdit2);
        Abort();
    }
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"B") {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"), QStringLiteral("Fornecedor bloqueado"),
                   MB_OK | MB_ICONWARNING);
        voltaFocoDetPagar(DBEdit2);
        Abort();
    }
}

// --- Contract and school document ---

void TF_Titulo_Pagar_Detalhe::B_ContratoClick()
{
    DBEdit18->setFocus();
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}};
    const QVariant contrato = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #4044*/ SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\","
                       " NVL(F.RAZAO_SOCIAL, FT.RAZAO_SOCIAL) \"Fornecedor\", C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\","
                       " C.VALOR \"Valor\" FROM KORVU_FIN.CONTRATO C"
                       "  JOIN KORVU_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')"
                       "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR"
                       "  LEFT JOIN KORVU_MAT.FORNECEDOR FT ON FT.CODIGO_FORNECEDOR = TC.CODIGO_FORNECEDOR_TIT"
                       " WHERE C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR ORDER BY C.ID_CONTRATO"),
        2, 1, 1, pgWordSearch);
    if (contrato.isNull())
        return;
    gravaCampoDetPagar(MainTable, "ID_CONTRATO", contrato);
    DBEdit18->DataToText();
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit()
{
    if (CodigoOrigem(ItemOrigem()) != u"T" || DBEdit18->text().trimmed().isEmpty())
        return;
    const QVariant existe = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_FIN.CONTRATO C"
                       "  JOIN KORVU_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')"
                       " WHERE C.ID_CONTRATO = :CONTRATO AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
        {{QStringLiteral("CONTRATO"), DBEdit18->text().trimmed()},
         {QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}});
    if (existe.toInt() > 0)
        return;
    MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning, mbOK);
    voltaFocoDetPagar(DBEdit18);
    Abort();
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick()
{
    dbdtDocumento->setFocus();
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("EMPRESA"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}};
    const QVariant matricula = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #4044*/ SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA \"Código\","
                       " P.NOME \"Aluno\", M.SITUACAO \"Situação\" FROM KORVU_ACAD.MATRICULA M"
                       "  JOIN KORVU_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA"
                       "  JOIN KORVU_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE JOIN KORVU_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
                       " WHERE C.CODIGO_EMPRESA = :EMPRESA ORDER BY P.NOME, M.ANO"),
        1, 1, 1, pgWordSearch);
    if (matricula.isNull())
        return;
    gravaCampoDetPagar(MainTable, "DOCUMENTO", TField::VariantToString(matricula, ftInteger));
    dbdtDocumento->DataToText();
}

// --- Bank holding the title, sales order ---

void TF_Titulo_Pagar_Detalhe::b_BancoClick()
{
    DBEdit10->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("/*PRG #4044*/ SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant banco;
    F_PesquisaGlobal->Open(banco);
    if (banco.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_BANCO", banco);
    DBEdit10->DataToText();
    DBEdit10Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit()
{
    if (DBEdit10->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    const QVariant nome = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                     DBEdit10->text().trimmed());
    TField& f = MainTable->FieldByName(QStringLiteral("NOME_BANCO"));
    if (f.AsString() != nome.toString())
        f.SetAsString(nome.toString());
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick()
{
    edtOrdemExp->setFocus();
    const QVariant ordem = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #7801*/ SELECT DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\","
                       " NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\""
                       "  FROM KORVU_VEN.ORDEM_VENDA"),
        2, 1, 1, pgWordSearch);
    if (ordem.isNull())
        return;
    edtOrdemExp->setText(TField::VariantToString(ordem, ftInteger));
    edtOrdemExpExit();
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit()
{
    const QString texto = edtOrdemExp->text().trimmed();
    if (MainTable && MainTable->Active()) {
        TField& f = MainTable->FieldByName(QStringLiteral("ID_ORDEM_VENDA"));
        if (f.AsString() != texto) {
            if (!editandoDetPagar(MainTable))
                MainTable->Edit();
            if (texto.isEmpty())
                f.Clear();
            else
                f.SetAsString(texto);
        }
    }
    lblOrdemVenda->setText(texto.isEmpty() ? QString()
                                           : BuscaValor(QStringLiteral("KORVU_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                                                        QStringLiteral("ID_ORDEM_VENDA"), QString(), texto)
                                                 .toString());
}

// --- Favoured party ---

namespace {

const QString kSqlFavorecidosDetPagar = QStringLiteral(
    "/*PRG #4044*/ SELECT FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\","
    " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", FV.CGC \"CNPJ\""
    "  FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE"
    "  JOIN KORVU_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
    "  JOIN KORVU_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
    " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR");

}  // namespace

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick()
{
    if (MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o Fornecedor!"), mtError, mbOK);
        return;
    }
    edtFavorecido->setFocus();
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}};
    const QVariant favorecido = F_PesquisaGlobal5->Open(kSqlFavorecidosDetPagar, 1, 2, 3, pgWordSearch);
    if (favorecido.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_FAVORECIDO", favorecido);
    edtFavorecido->DataToText();
    edtFavorecidoExit();
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit()
{
    TQuery* t = MainTable;
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).AsFloat() == 0)
        return;
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT FV.ID_ENTIDADE, FV.RAZAO_SOCIAL, FV.CGC, FV.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA,"
        " CCE.CONTA, CCE.DIGITO_CONTA, CCE.TIPO_PESSOA_FAVORECIDO, B.NOME NOME_BANCO"
        "  FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE"
        "  JOIN KORVU_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
        "  JOIN KORVU_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
        "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO"
        " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"));
    q->ParamByName(QStringLiteral("FORNECEDOR")).Value = t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    q->ParamByName(QStringLiteral("FAVORECIDO")).Value = t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).Value();
    q->Open();
    // Written only when it changes, so that leaving the field of a title shown changes nothing.
    const auto grava = [t](const char* campo, const QString& valor) {
        TField& f = t->FieldByName(QString::fromLatin1(campo));
        if (f.AsString() == valor)
            return;
        if (!editandoDetPagar(t))
            t->Edit();
        if (valor.isEmpty())
            f.Clear();
        else
            f.SetAsString(valor);
    };
    if (q->IsEmpty()) {
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            grava(c, QString());
        AtualizaRotulos();
        MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), mtWarning, mbOK);
        Abort();
    }
    const auto v = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString(); };
    grava("RAZAO_FAVORECIDO", v("RAZAO_SOCIAL"));
    grava("CGC_FAVORECIDO", v("CGC"));
    grava("BANCO_FAV", v("CODIGO_BANCO") + u'-' + v("NOME_BANCO"));
    grava("CODIGO_AGENCIA_FAV", v("AGENCIA") + u'-' + v("DIGITO_AGENCIA"));
    grava("CONTA_CORRENTE_FAV", v("CONTA") + u'-' + v("DIGITO_CONTA"));
    grava("CODIGO_BANCO_FAVORECIDO_CCE", v("CODIGO_BANCO"));
    grava("TIPO_PESSOA_FAVORECIDO_CCE", v("TIPO_PESSOA_FAVORECIDO"));
    grava("CONTA_FAVORECIDO_CCE", v("CONTA"));
    grava("DIGITO_CONTA_FAVORECIDO_CCE", v("DIGITO_CONTA"));
    grava("AGENCIA_FAVORECIDO_CCE", v("AGENCIA"));
    grava("DIGITO_AGENCIA_CCE", v("DIGITO_AGENCIA"));
    AjustaDocumentoFavorecido(v("TIPO_PESSOA_FAVORECIDO"));
}

void TF_Titulo_Pagar_Detalhe::AjustaDocumentoFavorecido(const QString& tipoPessoa)
{
    lblCNPJ->setText(tipoPessoa == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux->Close();
    Q_Aux->ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(tipoPessoa);
    Q_Aux->Open();
    const QString mascara = Q_Aux->IsEmpty() ? QString() : Q_Aux->FieldByName(QStringLiteral("MASCARA")).AsString();
    const QString documento = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CGC_FAVORECIDO")).AsString() : QString();
    edtCgcFavorecido->setInputMask(mascara);
    edtCgcFavorecido->setText(documento);
}

// --- Origin ---

QString TF_Titulo_Pagar_Detalhe::CodigoOrigem(int indice) const
{
    return indice >= 0 && indice < Origens.size() ? Origens[indice]->property("codigo").toString() : QString();
}

int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const QString& codigo) const
{
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->property("codigo").toString() == codigo)
            return i;
    return -1;
}

QRadioButton* TF_Titulo_Pagar_Detalhe::BotaoOrigem(const QString& codigo) const
{
    const int i = IndiceOrigem(codigo);
    return i < 0 ? nullptr : Origens[i];
}

int TF_Titulo_Pagar_Detalhe::ItemOrigem() const
{
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->isChecked())
            return i;
    return -1;
}

void TF_Titulo_Pagar_Detalhe::LeOrigem()
{
    const QString origem = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() : QString();
    for (QRadioButton* r : Origens) {
        r->setAutoExclusive(false);
        r->setChecked(r->property("codigo").toString() == origem);
        r->setAutoExclusive(true);
    }
}

void TF_Titulo_Pagar_Detalhe::GravaOrigem(const QString& codigo)
{
    if (!MainTable || !MainTable->Active() || carregando_)
        return;
    TField& f = MainTable->FieldByName(QStringLiteral("ORIGEM"));
    if (f.AsString() == codigo)
        return;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    f.SetAsString(codigo);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    const QString origem = CodigoOrigem(ItemOrigem());
    const bool nota = origem == u"M" || origem == u"T" || origem == u"A";
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), nota);
    Label32->setVisible(nota);
    const bool semCambio = !MainTable || !MainTable->Active() || MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(origem == u"T" && semCambio);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(origem == u"C");
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(int indice)
{
    if (carregando_ || !MainTable || !MainTable->Active())
        return;
    const QString codigo = CodigoOrigem(indice);
    // The roles, not the places: an incoming invoice, a contract or an advance keeps its company.
    const bool comNota = codigo == u"M" || codigo == u"T" || codigo == u"A";
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), comNota);
    DBEdit20->setEnabled(!comNota);
    if (codigo == u"M" || editandoDetPagar(MainTable))
        GravaOrigem(codigo);
    if (MainTable->State() == dsEdit) {
        const bool replicacao = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->setEnabled(!replicacao);
        DBEdit20->setReadOnly(replicacao);
        b_Empresa->setEnabled(!replicacao);
    }
    for (TDBEdit* e : {DBEdit2, DBEdit20})
        fundoDetPagar(e, e->isEnabled() ? ccBranco : ccFaceBotao);
    SugereLocalCobranca();
    RG_OrigemChange();

    // Leaving the invoice origins unlinks the title's incoming invoices, when the user agrees.
    const bool origemDeNota = codigo == u"M" || codigo == u"T" || codigo == u"A";
    if (!origemDeNota && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty()) {
        if (MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), mtWarning, mbYesNo) == mrYes) {
            // The link is undone in the row and its due dates go with the title's save (see
            // Q_TituloPagarBeforePost of the list): nothing is written before the user saves.
            MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Clear();
            desvinculaNotas_ = true;
            Q_NotaEntrada->Close();
        } else {
            const int anterior = oldOrigem;
            carregando_ = true;
            if (anterior >= 0 && anterior < Origens.size())
                Origens[anterior]->setChecked(true);
            carregando_ = false;
            GravaOrigem(CodigoOrigem(anterior));
            RG_OrigemChange();
            RG_Origem->update();
            voltaFocoDetPagar(anterior >= 0 && anterior < Origens.size() ? static_cast<QWidget*>(Origens[anterior]) : RG_Origem);
        }
    }
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = ItemOrigem(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    if (CodigoOrigem(ItemOrigem()) == u"T" && MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0 && DBEdit18->isVisible())
        voltaFocoDetPagar(DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    if (!MainTable || MainTable->State() != dsEdit)
        return;
    const QString situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    if (CodigoOrigem(ItemOrigem()) != u"P" || (situacao != u"N" && situacao != u"V"))
        return;
    for (TDBEdit* e : {DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        e->setEnabled(true);
        fundoDetPagar(e, ccBranco);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{B_Especie, edmObservacao, edmObservacaoPagEletronico, b_adiciona, b_modifica, b_exclui, RG_Origem})
        w->setEnabled(true);
    for (QRadioButton* r : Origens)
        r->setEnabled(r->property("codigo").toString() == u"D");
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    TF_Titulo_Pagar* lista = Lista();
    if (!lista || !lista->isVisible() || !MainTable || !MainTable->Active())
        return;
    const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString();
    if (origem != u"D" && origem != u"P")
        return;
    // Only "Outras Despesas" is offered, whatever the configuration puts around it.
    for (QRadioButton* r : Origens)
        r->setEnabled(r->property("codigo").toString() == u"D");
}

void TF_Titulo_Pagar_Detalhe::AjustaOrigens(const QString& origem)
{
    RG_Origem->setEnabled(origem != u"O");
    const bool editando = editandoDetPagar(MainTable);
    for (QRadioButton* r : Origens) {
        const QString codigo = r->property("codigo").toString();
        if (codigo == u"O")
            r->setEnabled(origem == u"O");
        else if (codigo == u"A" || (codigo == u"L" && editando))
            r->setEnabled(false);
        else
            r->setEnabled(true);
    }
    desabilita_origem_avulso();
}

// --- Values, dates and currency ---

double TF_Titulo_Pagar_Detalhe::Calcula_Valor_Atualizado()
{
    TQuery* t = MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    TTituloValorAtualizadoPagar v;
    v.Liquidado = !campo("DATA_BAIXA").IsNull();
    v.Valor = campo("VALOR").AsCurrency();
    v.Abatimento = campo("ABATIMENTO").AsCurrency();
    // As the routine reads the row: without an original due date, the current one.
    v.VencimentoOriginal = campo("DATA_VENCIMENTO_ORIGINAL").IsNull() ? campo("DATA_VENCIMENTO").AsDate() : campo("DATA_VENCIMENTO_ORIGINAL").AsDate();
    v.Multa = campo("MULTA").AsCurrency();
    v.MoraDiaria = campo("MORA_DIARIA").AsCurrency();
    v.ValorJuros = campo("VALOR_JUROS").AsCurrency();
    v.DataDesconto = campo("DATA_DESCONTO").AsDate();
    v.Desconto = campo("DESCONTO").AsCurrency();
    v.DescontoPercentual = campo("DESC_TIPO_DESCONTO").AsString() == u"%";
    v.DescontoDiario = campo("DESCONTO_DIARIO").AsCurrency();
    v.TaxaBoleto = campo("TAXA_BOLETO").AsCurrency();
    return ValorAtualizadoPagar(v, DataServidor().date()).ToDouble();
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    Q_ValorAtualizado->Close();
    Q_ValorAtualizado->ParamByName(QStringLiteral("CHAVE")).Value = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Q_ValorAtualizado->ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
    Q_ValorAtualizado->Open();
    const Currency liquido = Currency::FromDouble(Calcula_Valor_Atualizado());
    // A title not saved yet has no stored row for the routine: it owes what its fields say.
    const Currency atualizado = Q_ValorAtualizado->IsEmpty() ? liquido : Q_ValorAtualizado->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency();
    for (const auto& [campo, valor] : {std::pair{"VALOR_ATUALIZADO", atualizado}, std::pair{"VALOR_LIQUIDO", liquido}}) {
        TField& f = t->FieldByName(QString::fromLatin1(campo));
        if (f.IsNull() || f.AsCurrency() != valor)
            f.SetAsCurrency(valor);
    }
    // Worked out here, the updated value is in the title's own currency (the list's is in reais).
    MarcaMoedaAtualizado(t->FieldByName(QStringLiteral("CIFRA")).AsString());
}

void TF_Titulo_Pagar_Detalhe::MarcaMoedaAtualizado(const QString& cifra)
{
    TField& f = MainTable->FieldByName(QStringLiteral("CIFRA_ATUALIZADO"));
    if (f.AsString() != cifra)
        f.SetAsString(cifra);
}

double TF_Titulo_Pagar_Detalhe::ValorIndiceAtual(const QVariant& indice)
{
    const QVariant v = TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)) FROM DUAL"),
                                          {{QStringLiteral("INDICE"), indice}});
    return v.isNull() ? 0.0 : TField::VariantToDouble(v);
}

QString TF_Titulo_Pagar_Detalhe::CifraIndice(const QVariant& indice)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), indice).toString();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t) || !DBDateEdit3->isEnabled() || !DBDateEdit3->isVisible())
        return;
    if (!t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull() || DBDateEdit2->text().trimmed().isEmpty())
        return;
    t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).Value());
    DBDateEdit3->DataToText();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    if (t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, mbOK);
        voltaFocoDetPagar(DBDateEdit3);
        Abort();
    }
    if (!DBDateEdit4->text().trimmed().isEmpty())
        DBEdit8Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit()
{
    TQuery* t = MainTable;
    if (!t || !t->Active())
        return;
    if (DescontoDepoisDoVencimento(t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), t->FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate())) {
        MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"), mtInformation, mbOK);
        if (editandoDetPagar(t))
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        DBDateEdit4->DataToText();
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible())
            voltaFocoDetPagar(DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit()
{
    TQuery* t = MainTable;
    if (!t || !t->Active())
        return;
    GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    if (t->State() != dsInsert)
        return;
    Q_Cotacao->Close();
    Q_Cotacao->ParamByName(QStringLiteral("ORIGEM")).SetAsString(CodigoOrigem(ItemOrigem()));
    Q_Cotacao->ParamByName(QStringLiteral("VALOR")).Value = t->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value();
    Q_Cotacao->ParamByName(QStringLiteral("HOJE")).Value = t->FieldByName(QStringLiteral("DATA_EMISSAO")).Value();
    Q_Cotacao->ParamByName(QStringLiteral("CODIGO_INDICE")).Value = t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    Q_Cotacao->Open();
    const TValoresMoedaPagar v = ValoresMoedaPagar(t->FieldByName(QStringLiteral("VALOR")).AsCurrency(),
                                                   t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger(),
                                                   ValorIndiceAtual(t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()));
    t->FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(v.ValorTotal);
    t->FieldByName(QStringLiteral("VALOR_TITULO")).SetAsCurrency(v.ValorTitulo);
    t->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).SetAsCurrency(v.ValorAtualizado);
    MarcaMoedaAtualizado(CifraIndice(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"))));  // the value at today's rate, in reais
    t->FieldByName(QStringLiteral("VALOR_ABERTO")).SetAsCurrency(v.ValorAberto);
    t->FieldByName(QStringLiteral("VALOR_CAMBIO")).SetValue(Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value());
    t->FieldByName(QStringLiteral("COTACAO_HOJE")).SetValue(Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE")).Value());
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    const TEncargosPagar e = EncargosTituloPagar(leEncargosDetPagar(t), ecMultaPercentual);
    gravaEncargosDetPagar(t, e);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), ecMoraPercentual));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), ecValorJuros));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit() { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit()
{
    if (editandoDetPagar(MainTable) && !MainTable->FieldByName(QStringLiteral("TAXA_BOLETO")).AsCurrency().IsZero())
        Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DuvuviDBCalcEdit4Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    const bool comDesconto = !t->FieldByName(QStringLiteral("DESCONTO")).AsCurrency().IsZero();
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), ecDesconto));
    DBDateEdit4->setEnabled(comDesconto);
    DBComboBox1->setEnabled(comDesconto);
    fundoDetPagar(DBComboBox1, comDesconto ? ccBranco : ccMenu);
    DBDateEdit4->DataToText();
    voltaFocoDetPagar(comDesconto ? static_cast<QWidget*>(DBComboBox1) : DBEdit16);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    const bool comDesconto = !t->FieldByName(QStringLiteral("DESCONTO")).AsCurrency().IsZero();
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), ecDesconto));
    DBDateEdit4->setEnabled(comDesconto);
    DBDateEdit4->DataToText();
    voltaFocoDetPagar(comDesconto ? static_cast<QWidget*>(DBDateEdit4) : DBEdit16);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit()
{
    TQuery* t = MainTable;
    if (!editandoDetPagar(t))
        return;
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), ecDescontoDiario));
    DBDateEdit4->DataToText();
    DuvuviDBCalcEdit4->DataToText();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick()
{
    DBEdit4->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KORVU_FIN.INDICE ORDER BY CODIGO_INDICE"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant indice;
    F_PesquisaGlobal->Open(indice);
    if (indice.isNull())
        return;
    gravaCampoDetPagar(MainTable, "CODIGO_INDICE", indice);
    DBEdit4->DataToText();
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit()
{
    TQuery* t = MainTable;
    if (!t || !t->Active())
        return;
    if (editandoDetPagar(t)) {
        if (!DBEdit4->text().trimmed().isEmpty()) {
            const QVariant descricao = BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                                                  QString(), DBEdit4->text().trimmed());
            TField& f = t->FieldByName(QStringLiteral("DESCRICAO_INDICE"));
            if (f.AsString() != descricao.toString())
                f.SetAsString(descricao.toString());
            // The symbol the title's amounts show follows the currency typed.
            TField& cifra = t->FieldByName(QStringLiteral("CIFRA"));
            const QString novaCifra = CifraIndice(DBEdit4->text().trimmed());
            if (cifra.AsString() != novaCifra)
                cifra.SetAsString(novaCifra);
        } else {
            MessageDlg(QStringLiteral("Moeda Inválida"), mtWarning, mbOK);
            voltaFocoDetPagar(DBEdit4);
        }
        const QString formato = t->FieldByName(QStringLiteral("VALOR")).DisplayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            t->FieldByName(QString::fromLatin1(c)).DisplayFormat = formato;
    }
    // The daily quote of a currency other than the configuration's two.
    const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    const bool cotacao = !indice.isEmpty() && indice != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString() &&
                         indice != LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    if (cotacao) {
        const QString texto = TQuery::Valor(
                                  QStringLiteral("/*PRG #4044*/ SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||"
                                                 " TO_CHAR(NVL(KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 0), 'FM9990D000') FROM DUAL"),
                                  {{QStringLiteral("INDICE"), t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()}})
                                  .toString();
        TField& f = t->FieldByName(QStringLiteral("COTACAO_DIA"));
        if (f.AsString() != texto && editandoDetPagar(t))
            f.SetAsString(texto);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label45, DBText28, Label46, DBText32})
        w->setVisible(cotacao);
    ConfiguraFechamentoCambio();
    AjustaLegendasMoeda();
}

void TF_Titulo_Pagar_Detalhe::ConfiguraFechamentoCambio()
{
    TQuery* t = MainTable;
    bool visivel = false;
    try {
        const QVariant nacional = TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT MOEDA_NACIONAL FROM KORVU.CONFIG_KORVU"), {});
        visivel = !nacional.isNull() && t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString() != TField::VariantToString(nacional, ftInteger);
    } catch (const std::exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    if (visivel)
        return;
    // A title in the national currency has no exchange closing. Only a row the user edits is
    // cleared, and only when it holds one: showing a title never writes to it.
    TField& data = t->FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    TField& valor = t->FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    if (!editandoDetPagar(t) || (data.IsNull() && valor.AsCurrency().IsZero()))
        return;
    data.Clear();
    valor.SetAsFloat(0);
    cxDBDateEdit1->DataToText();
    DBEdit3->DataToText();
}

void TF_Titulo_Pagar_Detalhe::ExibeLegendaMoedas(bool estrangeira)
{
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    pMoedaNacional->setMaximumWidth(estrangeira ? 200 : QWIDGETSIZE_MAX);
}

void TF_Titulo_Pagar_Detalhe::AjustaLegendasMoeda()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    const bool estrangeira = indice != nacional;
    ExibeLegendaMoedas(estrangeira);
    const QString cifra = CifraIndice(MainTable->FieldByName(QStringLiteral("CODIGO_INDICE")).Value());
    if (estrangeira)
        lbMoedaEstrangeira->setText(cifra);
    // The value is in the title's currency.
    lbCifraValor->setText(indice.isEmpty() ? QString() : cifra);
}

void TF_Titulo_Pagar_Detalhe::LegendasHistorico()
{
    TQuery* t = MainTable;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    auto c = std::make_unique<TQuery>();
    c->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1, NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL"
        "  FROM KORVU.CONFIG_KORVU C LEFT JOIN KORVU_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL"
        "  LEFT JOIN KORVU_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1"));
    c->Open();
    if (c->IsEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, DBText27, DBText41})
            w->setVisible(false);
        return;
    }
    TLegendasMoedaPagar e;
    e.CifraNacional = c->FieldByName(QStringLiteral("CIFRA_NACIONAL")).AsString();
    e.CifraEstrangeira1 = c->FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).AsString();
    e.ContaMoedaInternacional = c->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger();
    const QStringList moedas = MoedasPagamentoEstrangeiras(chave);
    if (!moedas.value(0).isEmpty())
        e.CifraInternacional1 = CifraIndice(moedas.value(0));
    if (!moedas.value(1).isEmpty())
        e.CifraInternacional2 = CifraIndice(moedas.value(1));
    e.CifraTitulo = c->FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).AsString();
    const TLegendasPagar l = LegendasMoedaPagar(e);
    lbMoedaNacional->setText(l.MoedaNacional);
    AjustaLegendasMoeda();
    if (!l.MoedaEstrangeira.isEmpty())
        lbMoedaEstrangeira->setText(l.MoedaEstrangeira);
    LbEstrangeira1->setText(l.Estrangeira1);
    LbEstrangeira2->setText(l.Estrangeira2);
    for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, DBText27, DBText41})
        w->setVisible(l.Estrangeira1Visivel);
    for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira2, DBText15, DBText43})
        w->setVisible(l.Estrangeira2Visivel);
}
