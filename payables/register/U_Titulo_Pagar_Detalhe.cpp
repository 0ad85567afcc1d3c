#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/DBEdit.h"
#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

QList<TOrigemTituloPagar> OrigensTituloPagar(bool utilizaAcademico)
{
    QList<TOrigemTituloPagar> o = {{QStringLiteral("M"), QStringLiteral("Notas de Entrada")}, {QStringLiteral("T"), QStringLiteral("Contratos")},
                                   {QStringLiteral("A"), QStringLiteral("Adiantamento")},     {QStringLiteral("D"), QStringLiteral("Outras Despesas")},
                                   {QStringLiteral("P"), QStringLiteral("Previsões")}};
    if (utilizaAcademico)
        o.append({QStringLiteral("C"), QStringLiteral("Acadêmico")});
    o.append({QStringLiteral("O"), QStringLiteral("Conversão")});
    o.append({QStringLiteral("L"), QStringLiteral("Folha Pagamento")});
    return o;
}

namespace {

TDBEdit* editDetalhePagar(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QToolButton* buscaDetalhePagar(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QLabel* textoDetalhePagar(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(160);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

bool editandoPagar(TQuery* q) { return q && (q->State() == dsEdit || q->State() == dsInsert); }

// Gives the focus back to the field whose exit was refused, once the focus change is over.
void voltaFocoPagar(QWidget* campo)
{
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
}

}  // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    ToolBar1->addSeparator();
    b_parcela = CriaBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do Título"));

    Panel1 = new QWidget(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(4, 4, 4, 4);
    int linha = 0;
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel1);
        l->setBuddy(campo);
        return l;
    };
    DBText1 = textoDetalhePagar(Panel1, "DBText1");
    g->addWidget(new QLabel(QStringLiteral("Chave"), Panel1), linha, 0);
    g->addWidget(DBText1, linha++, 1, 1, 2);

    DBEdit20 = editDetalhePagar(Panel1, "DBEdit20", 70);
    b_Empresa = buscaDetalhePagar(Panel1, "b_Empresa");
    DBText2 = textoDetalhePagar(Panel1, "DBText2");
    g->addWidget(rotulo(QStringLiteral("&Empresa"), DBEdit20), linha, 0);
    g->addWidget(DBEdit20, linha, 1);
    g->addWidget(b_Empresa, linha, 2);
    g->addWidget(DBText2, linha++, 3);
    DBEdit13 = editDetalhePagar(Panel1, "DBEdit13", 70);
    B_Local = buscaDetalhePagar(Panel1, "B_Local");
    DBText16 = textoDetalhePagar(Panel1, "DBText16");
    g->addWidget(rotulo(QStringLiteral("&Local"), DBEdit13), linha, 0);
    g->addWidget(DBEdit13, linha, 1);
    g->addWidget(B_Local, linha, 2);
    g->addWidget(DBText16, linha++, 3);
    DBEdit15 = editDetalhePagar(Panel1, "DBEdit15", 70);
    B_Especie = buscaDetalhePagar(Panel1, "B_Especie");
    DBText3 = textoDetalhePagar(Panel1, "DBText3");
    g->addWidget(rotulo(QStringLiteral("E&spécie"), DBEdit15), linha, 0);
    g->addWidget(DBEdit15, linha, 1);
    g->addWidget(B_Especie, linha, 2);
    g->addWidget(DBText3, linha++, 3);
    DBEdit1 = editDetalhePagar(Panel1, "DBEdit1", 180);
    DBEdit1->setMaxLength(30);
    g->addWidget(rotulo(QStringLiteral("&Número"), DBEdit1), linha, 0);
    g->addWidget(DBEdit1, linha++, 1, 1, 2);
    DBEdit2 = editDetalhePagar(Panel1, "DBEdit2", 70);
    b_Fornecedor = buscaDetalhePagar(Panel1, "b_Fornecedor");
    DBText4 = textoDetalhePagar(Panel1, "DBText4");
    DBText25 = textoDetalhePagar(Panel1, "DBText25");
    g->addWidget(rotulo(QStringLiteral("&Fornecedor"), DBEdit2), linha, 0);
    g->addWidget(DBEdit2, linha, 1);
    g->addWidget(b_Fornecedor, linha, 2);
    g->addWidget(DBText4, linha++, 3);
    g->addWidget(new QLabel(QStringLiteral("CNPJ"), Panel1), linha, 0);
    g->addWidget(DBText25, linha++, 1, 1, 3);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), Panel1);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    auto* lo = new QGridLayout(RG_Origem);
    const QList<TOrigemTituloPagar> origens = OrigensTituloPagar(LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1);
    for (int i = 0; i < origens.size(); ++i) {
        auto* r = new QRadioButton(origens[i].Legenda, RG_Origem);
        r->setObjectName(QStringLiteral("RG_Origem_") + origens[i].Codigo);
        r->setProperty("codigo", origens[i].Codigo);
        lo->addWidget(r, i / 2, i % 2);
        Origens << r;
        connect(r, &QRadioButton::clicked, this, Guarded([this, codigo = origens[i].Codigo] { GravaOrigem(codigo); }));
    }
    g->addWidget(RG_Origem, 0, 4, linha, 1);
    g->setColumnStretch(3, 1);

    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto* d = new QGridLayout(TabSheet1);
    const auto campo = [&](int l, int c, const QString& texto, QWidget* w, int span = 1) {
        auto* r = new QLabel(texto, TabSheet1);
        r->setBuddy(w);
        d->addWidget(r, l, c);
        d->addWidget(w, l, c + 1, 1, span);
    };
    DBDateEdit1 = editDetalhePagar(TabSheet1, "DBDateEdit1", 100);
    DBDateEdit2 = editDetalhePagar(TabSheet1, "DBDateEdit2", 100);
    DBDateEdit3 = editDetalhePagar(TabSheet1, "DBDateEdit3", 100);
    campo(0, 0, QStringLiteral("Emissão"), DBDateEdit1);
    campo(0, 2, QStringLiteral("Vencimento Original"), DBDateEdit2);
    campo(0, 4, QStringLiteral("Vencimento"), DBDateEdit3);
    DBEdit4 = editDetalhePagar(TabSheet1, "DBEdit4", 60);
    DBText5 = textoDetalhePagar(TabSheet1, "DBText5");
    campo(1, 0, QStringLiteral("Moeda"), DBEdit4);
    d->addWidget(DBText5, 1, 2, 1, 2);
    DBEdit7 = editDetalhePagar(TabSheet1, "DBEdit7", 120);
    campo(1, 4, QStringLiteral("&Valor"), DBEdit7);
    dbMultaPerc = editDetalhePagar(TabSheet1, "dbMultaPerc", 70);
    DBEdit8 = editDetalhePagar(TabSheet1, "DBEdit8", 100);
    campo(2, 0, QStringLiteral("Multa %"), dbMultaPerc);
    campo(2, 2, QStringLiteral("Multa"), DBEdit8);
    dbMoraPerc = editDetalhePagar(TabSheet1, "dbMoraPerc", 70);
    DBEdit9 = editDetalhePagar(TabSheet1, "DBEdit9", 100);
    campo(3, 0, QStringLiteral("Mora Diária %"), dbMoraPerc);
    campo(3, 2, QStringLiteral("Mora Diária"), DBEdit9);
    DBEdit12 = editDetalhePagar(TabSheet1, "DBEdit12", 100);
    campo(2, 4, QStringLiteral("Valor Juros"), DBEdit12);
    dbEdtTaxaBoleto = editDetalhePagar(TabSheet1, "dbEdtTaxaBoleto", 100);
    campo(3, 4, QStringLiteral("Taxa de Boleto"), dbEdtTaxaBoleto);
    DuvuviDBCalcEdit4 = editDetalhePagar(TabSheet1, "DuvuviDBCalcEdit4", 100);
    DBComboBox1 = new QComboBox(TabSheet1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = editDetalhePagar(TabSheet1, "DBDateEdit4", 100);
    campo(4, 0, QStringLiteral("&Desconto"), DuvuviDBCalcEdit4);
    d->addWidget(DBComboBox1, 4, 2);
    campo(4, 3, QStringLiteral("Até"), DBDateEdit4);
    DBEdit16 = editDetalhePagar(TabSheet1, "DBEdit16", 100);
    campo(5, 0, QStringLiteral("Desconto Diário"), DBEdit16);
    DBEdit14 = editDetalhePagar(TabSheet1, "DBEdit14", 100);
    campo(5, 2, QStringLiteral("Despesas"), DBEdit14);
    DBText7 = textoDetalhePagar(TabSheet1, "DBText7");
    campo(5, 4, QStringLiteral("Valor Atualizado"), DBText7);
    DBEdit10 = editDetalhePagar(TabSheet1, "DBEdit10", 60);
    DBText6 = textoDetalhePagar(TabSheet1, "DBText6");
    campo(6, 0, QStringLiteral("Banco Portador"), DBEdit10);
    d->addWidget(DBText6, 6, 2, 1, 2);
    DBEdit11 = editDetalhePagar(TabSheet1, "DBEdit11", 140);
    campo(6, 4, QStringLiteral("Nº Título Banco"), DBEdit11);
    edmObservacao = new QPlainTextEdit(TabSheet1);
    edmObservacao->setObjectName(QStringLiteral("edmObservacao"));
    edmObservacao->setMaximumHeight(70);
    campo(7, 0, QStringLiteral("Observação"), edmObservacao, 5);
    lblOrdemVenda = new QLabel(TabSheet1);
    lblOrdemVenda->setObjectName(QStringLiteral("lblOrdemVenda"));
    d->addWidget(lblOrdemVenda, 8, 1, 1, 5);
    d->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1, 1);
    resize(900, 560);

    Q_Custo_Titulo_Pagar = new TQuery(this);
    Q_Custo_Titulo_Pagar->setObjectName(QStringLiteral("Q_Custo_Titulo_Pagar"));
    Q_Total = new TQuery(this);
    Q_Total->setObjectName(QStringLiteral("Q_Total"));
    // The advance balance of a supplier advance; the compensations come with the history tabs.
    Q_Total->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT T.VALOR VALOR_ADIANTAMENTO, 0 T_COMPENSADO, 0 T_RESARCIDO, T.VALOR SALDO"
        "  FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'"));

    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit15->OnExit = [this](QObject*) { DBEdit15Exit(); };
    DBEdit20->OnExit = [this](QObject*) { DBEdit20Exit(); };
    dbMultaPerc->OnExit = [this](QObject*) { dbMultaPercExit(); };
    dbMoraPerc->OnExit = [this](QObject*) { dbMoraPercExit(); };
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->OnExit)
            e->OnExit = [this](QObject*) { AtualizaRotulos(); };
    connect(DBComboBox1, qOverload<int>(&QComboBox::activated), this, Guarded([this](int) {
        if (!MainTable || carregando_)
            return;
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).SetAsString(DBComboBox1->currentText());
    }));
    connect(edmObservacao, &QPlainTextEdit::textChanged, this, Guarded([this] {
        if (!MainTable || carregando_ || !MainTable->Active())
            return;
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(edmObservacao->toPlainText());
    }));
    FirstTabField = DBEdit20;
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

void TF_Titulo_Pagar_Detalhe::Liga(TQuery* titulo)
{
    const struct { TDBEdit* edit; const char* campo; } ligacoes[] = {
        {DBEdit13, "CODIGO_EMPRESA_LOCAL"}, {DBEdit20, "CODIGO_EMPRESA"},   {DBEdit15, "CODIGO_ESPECIE"},
        {DBEdit1, "NUMERO_TITULO"},         {DBEdit2, "CODIGO_FORNECEDOR"}, {DBDateEdit1, "DATA_EMISSAO"},
        {DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"}, {DBDateEdit3, "DATA_VENCIMENTO"}, {DBEdit4, "CODIGO_INDICE"},
        {DBEdit7, "VALOR"},                 {dbMultaPerc, "JUROS_MULTA"},   {DBEdit8, "MULTA"},
        {dbMoraPerc, "JUROS_MORA"},         {DBEdit9, "MORA_DIARIA"},       {DBEdit12, "VALOR_JUROS"},
        {dbEdtTaxaBoleto, "TAXA_BOLETO"},   {DuvuviDBCalcEdit4, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {DBEdit16, "DESCONTO_DIARIO"},      {DBEdit14, "DESPESAS"},         {DBEdit10, "CODIGO_BANCO"},
        {DBEdit11, "NUMERO_TITULO_BANCO"}};
    for (const auto& l : ligacoes)
        l.edit->SetDataSource(titulo, QString::fromLatin1(l.campo));
}

void TF_Titulo_Pagar_Detalhe::AtualizaRotulos()
{
    if (!MainTable || !MainTable->Active())
        return;
    const auto texto = [this](const char* campo) {
        const TField* f = MainTable->FindField(QString::fromLatin1(campo));
        return f ? f->DisplayText() : QString();
    };
    const struct { QLabel* rotulo; const char* campo; } rotulos[] = {
        {DBText1, "SEQUENCIAL_TITULO_PAGAR"}, {DBText16, "RAZAO_SOCIAL_LOCAL"}, {DBText2, "RAZAO_SOCIAL_EMPRESA"},
        {DBText3, "DESCRICAO_ESPECIE_TITULO"}, {DBText4, "RAZAO_SOCIAL_FORNECEDOR"}, {DBText25, "CGC_FORNECEDOR"},
        {DBText5, "DESCRICAO_INDICE"}, {DBText6, "NOME_BANCO"}, {DBText7, "VALOR_ATUALIZADO"}};
    for (const auto& r : rotulos)
        r.rotulo->setText(texto(r.campo));
}

void TF_Titulo_Pagar_Detalhe::LeOrigem()
{
    const QString origem = MainTable ? MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() : QString();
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
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("ORIGEM")).SetAsString(codigo);
}

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    carregando_ = true;
    AtualizaControlesDados(this);
    AtualizaRotulos();
    LeOrigem();
    if (MainTable && MainTable->Active()) {
        edmObservacao->setPlainText(MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString());
        DBComboBox1->setCurrentIndex(MainTable->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).AsString() == u"$" ? 1 : 0);
        AjustaOrigens(MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString());
        auto* lista = qobject_cast<TF_Titulo_Pagar*>(parent());
        const bool emissao = lista && lista->habilitarDataEmissao(MainTable);
        HabilitaCampo(DBDateEdit1, emissao);
    }
    carregando_ = false;
    // A title shown for viewing is never put into edit by the form.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->setReadOnly(!AtivaOuDesativa && e != DBDateEdit1);
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    if (MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), mtError, mbOK);
        Abort();
    }
    if (MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtError, mbOK);
        Abort();
    }
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    TF_DetailGrid2::B_GravaClick();
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit()
{
    if (!editandoPagar(MainTable))
        return;
    TField& numero = MainTable->FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString normalizado = NormalizaNumeroTitulo(DBEdit1->text());
    if (numero.AsString() != normalizado)
        numero.SetAsString(normalizado);
    DBEdit1->DataToText();
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    if (DBEdit2->text().trimmed().isEmpty() || !editandoPagar(MainTable))
        return;
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, KORVU_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO"
        "  FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("CODIGO")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    q.Open();
    if (q.IsEmpty()) {
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).Clear();
        AtualizaRotulos();
        return;
    }
    for (const auto& [origem, destino] : {std::pair{"RAZAO_SOCIAL", "RAZAO_SOCIAL_FORNECEDOR"}, std::pair{"CGC", "CGC_FORNECEDOR"},
                                          std::pair{"TIPO_PESSOA", "TIPO_PESSOA_FORNECEDOR"}})
        MainTable->FieldByName(QString::fromLatin1(destino)).SetValue(q.FieldByName(QString::fromLatin1(origem)).Value());
    AtualizaRotulos();
    const TField& entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, mbOK);
        voltaFocoPagar(DBEdit2);
        Abort();
    }
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"B") {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"), QStringLiteral("Fornecedor bloqueado"),
                   MB_OK | MB_ICONWARNING);
        voltaFocoPagar(DBEdit2);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    QString descricao;
    if (!DBEdit15->text().trimmed().isEmpty() && editandoPagar(MainTable)) {
        TQuery q;
        q.SetSQLText(QStringLiteral(
            "/*PRG #4044*/ SELECT E.DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO E"
            "  JOIN KORVU_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
            " WHERE E.CODIGO_ESPECIE = :CODIGO AND U.USUARIO = UPPER(TRIM(USER))"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(DBEdit15->text().trimmed());
        q.Open();
        if (!q.IsEmpty())
            descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    if (descricao.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtInformation, mbOK);
        DBEdit15->clear();
        if (editandoPagar(MainTable)) {
            MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).Clear();
            MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).Clear();
        }
        AtualizaRotulos();
        Abort();
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetAsString(descricao);
    AtualizaRotulos();
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit()
{
    if (DBEdit20->text().trimmed().isEmpty() || !editandoPagar(MainTable))
        return;
    const double empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    if (BuscaValor(QStringLiteral("KORVU.EMPRESAS_PERMITIDAS"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
            .isNull()) {
        voltaFocoPagar(DBEdit20);
        throw Exception(QStringLiteral("Empresa não permitida!"));
    }
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    AtualizaRotulos();
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit()
{
    if (!editandoPagar(MainTable))
        return;
    const Currency taxa = MainTable->FieldByName(QStringLiteral("JUROS_MULTA")).AsCurrency();
    if (taxa > Currency()) {
        const Currency multa = MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency() * taxa / Currency(100);
        MainTable->FieldByName(QStringLiteral("MULTA")).SetAsCurrency(multa);
        DBEdit8->DataToText();
    }
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit()
{
    if (!editandoPagar(MainTable))
        return;
    const Currency taxa = MainTable->FieldByName(QStringLiteral("JUROS_MORA")).AsCurrency();
    if (taxa > Currency()) {
        const Currency mora = MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency() * taxa / Currency(100);
        MainTable->FieldByName(QStringLiteral("MORA_DIARIA")).SetAsCurrency(mora);
        DBEdit9->DataToText();
    }
    TField& juros = MainTable->FieldByName(QStringLiteral("VALOR_JUROS"));
    if (!MainTable->FieldByName(QStringLiteral("MORA_DIARIA")).AsCurrency().IsZero() && !juros.AsCurrency().IsZero()) {
        juros.SetAsCurrency(Currency());
        DBEdit12->DataToText();
    }
}

void TF_Titulo_Pagar_Detalhe::AjustaOrigens(const QString& origem)
{
    RG_Origem->setEnabled(origem != u"O");
    for (QRadioButton* r : Origens) {
        const QString codigo = r->property("codigo").toString();
        if (codigo == u"O")
            r->setEnabled(origem == u"O");
        else if (codigo == u"L" || codigo == u"A")
            r->setEnabled(false);
        else
            r->setEnabled(true);
    }
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::TravaDataEmissao()
{
    DBDateEdit1->setEnabled(false);
    DBDateEdit1->setStyleSheet(QStringLiteral("background: palette(button);"));
}

void TF_Titulo_Pagar_Detalhe::TravaEmpresa()
{
    DBEdit20->setReadOnly(true);
    DBEdit20->setStyleSheet(QStringLiteral("background: palette(button);"));
    b_Empresa->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {}
