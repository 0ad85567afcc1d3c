#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "payables/banks/U_Banco.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/FormasLancamentoModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>


namespace {

const QString kTagModalidade = QStringLiteral("/*PRG #6018 */");

// F3 in an edit clicks its search button when the condition holds; other keys pass.
class TFiltroF3Modalidade : public QObject {
public:
    TFiltroF3Modalidade(QWidget* edit, QToolButton* botao, std::function<bool()> condicao)
        : QObject(edit), botao_(botao), condicao_(std::move(condicao))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            if (botao_ && (!condicao_ || condicao_()))
                botao_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QToolButton> botao_;
    std::function<bool()> condicao_;
};

void ligaF3Modalidade(QWidget* edit, QToolButton* botao, std::function<bool()> condicao = {})
{
    new TFiltroF3Modalidade(edit, botao, std::move(condicao));
}

// The Sicredi fields share one rule: the button is there, enabled and visible.
void ligaF3Sicredi(QWidget* edit, QToolButton* botao)
{
    new TFiltroF3Modalidade(edit, botao, [b = QPointer<QToolButton>(botao)] { return PesquisaPorF3(114, b != nullptr, b && b->isEnabled(), b && b->isVisible()); });
}

void mostraAba(QWidget* pagina, bool visivel)
{
    auto* abas = pagina ? qobject_cast<QTabWidget*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr) : nullptr;
    if (!abas)
        return;
    const int i = abas->indexOf(pagina);
    if (i >= 0)
        abas->setTabVisible(i, visivel);
}

// A text blank after trimming, or a null.
bool vazioModalidade(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    QAction* sair = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair)
            sair = a;
    CriaBotao(ToolBar1, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
              QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"), sair);
    CriaBotao(ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"), QStringLiteral("Leitor de código de barras"), sair);

    MontaTopo();
    MontaAbasBancos();
    AchaControles();
    resize(980, 700);

    const auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->SetSQLText(sql);
        return q;
    };
    Q_Grid = new TGradeCampoBoleto(this);
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    Q_Grid->BeforeInsert = [this](TDataSet*) { Q_GridBeforeInsert(); };
    Q_Grid->BeforeScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_ParametroPerifericos = consulta("Q_ParametroPerifericos", kTagModalidade
        + QStringLiteral(" SELECT * FROM KORVU_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao"));
    Q_EmpresaLocal = consulta("Q_EmpresaLocal", kTagModalidade
        // The suite's company register keeps the document as CNPJ.
        + QStringLiteral(" SELECT cnpj cgc, razao_social, tipo_pessoa FROM korvu_fis.empresa WHERE codigo_empresa = :codigo_empresa"));
    Q_ModalidadePagFor = consulta("Q_ModalidadePagFor", kTagModalidade
        + QStringLiteral(" SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
                         " FROM korvu_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade"));
    Q_FinalidadeDocPagto = consulta("Q_FinalidadeDocPagto", kTagModalidade
        + QStringLiteral(" SELECT finalidade_doc, descricao_finalidade_doc, codigo_banco FROM korvu_fin.v_finalidade_doc_pagto"
                         " WHERE codigo_banco = :codigo_banco"));
    Q_CompTipoServicoPagto = consulta("Q_CompTipoServicoPagto", kTagModalidade
        + QStringLiteral(" SELECT comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco FROM korvu_fin.v_comp_tipo_servico_pagto"
                         " WHERE codigo_banco = :codigo_banco"));
    Q_FinalidadeTedPagto = consulta("Q_FinalidadeTedPagto", kTagModalidade
        + QStringLiteral(" SELECT finalidade_ted, descricao_finalidade_ted, codigo_banco FROM korvu_fin.v_finalidade_ted_pagto"
                         " WHERE codigo_banco = :codigo_banco"));

    // FormCreate: the fixed lists and the grid line's template.
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
    SQL_Boleto = kTagModalidade
               + QStringLiteral(" SELECT '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, '/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL");

    // The lookup lists of the five banks whose codes come from the views.
    for (TDBLookupCombo* c : {DBLkC_ModalidadeSicoob, cmbSofisaModalidade, cmbBanrisulModalidade, cmbSafraModalidade, LkCSicrediModalidade}) {
        c->SetListSource(Q_ModalidadePagFor, QStringLiteral("modalidade_pagamento"), QStringLiteral("descricao_modalidade"));
        c->OnChange = [this](QObject* s) { ModalidadeListaChange(static_cast<TDBLookupCombo*>(s)); };
    }
    for (TDBLookupCombo* c : {lkcFinalidadeDocSicoob, lkcFinalidadeDocDupSicoob, lkcFinalidadeDocTributoSicoob, lkcFinalidadeDocSofisa,
                              lkcFinalidadeDocDupSofisa, lkcFinalidadeDocTributoSofisa, lkcFinalidadeDocBanrisul, lkcFinalidadeDocDupBanrisul,
                              lkcFinalidadeDocTributoBanrisul, lkcFinalidadeDocSicredi, lkcFinalidadeDocDupSicredi, lkcFinalidadeDocTributoSicredi})
        c->SetListSource(Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
    for (TDBLookupCombo* c : {lkcCompTipoServicoSicoob, lkcCompTipoServicoSofisa, lkcCompTipoServicoBanrisul, lkcCompTipoServicoSicredi})
        c->SetListSource(Q_CompTipoServicoPagto, QStringLiteral("comp_tipo_servico"), QStringLiteral("descricao_comp_tipo_servico"));
    for (TDBLookupCombo* c : {lkcFinalidadeTedSicoob, lkcFinalidadeTedSofisa, lkcFinalidadeTedBanrisul, lkcFinalidadeTedSicredi})
        c->SetListSource(Q_FinalidadeTedPagto, QStringLiteral("finalidade_ted"), QStringLiteral("descricao_finalidade_ted"));

    // The paying bank.
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    connect(SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    ligaF3Modalidade(DBEdit2, SpeedButton6);
    for (QToolButton* b : {SpeedButton7, SpeedButton5, SpeedButton11, SpeedButton31, SpeedButton36, SpeedButton35, btnCadastraBancoSafra,
                           SpeedButton37})
        connect(b, &QToolButton::clicked, this, Guarded([this] { SpeedButton5Click(); }));
    for (QToolButton* b : {cadBancoBB, cadBancoReal, cadBancoUnb, cadBancoCtb, cadBancoItau, cadBancoSantander, cadBancoBradesco})
        connect(b, &QToolButton::clicked, this, Guarded([this] { cadBancoClick(); }));

    // Forms of payment.
    connect(dbFormaLancamento, &QComboBox::activated, this, Guarded([this](int) { dbFormaLancamentoChange(); }));
    const std::pair<TDBComboBox*, TAbaModalidade> seletores[] = {
        {DBComboBox1, TAbaModalidade::Bradesco}, {DBComboBox2, TAbaModalidade::HSBC}, {dbFormaLancamentoReal, TAbaModalidade::Real},
        {dbFormaLancamentoUnb, TAbaModalidade::Unibanco}, {dbFormaLancamentoCtb, TAbaModalidade::Citibank},
        {dbFormaLancamentoItau, TAbaModalidade::Itau}, {dbFormaLancamentoSantander, TAbaModalidade::Santander},
        {DBCBFormaLancamentoBradesco, TAbaModalidade::BradescoCnab240}};
    for (const auto& [seletor, aba] : seletores)
        connect(seletor, &QComboBox::activated, this, Guarded([this, aba = aba](int) { FormaLancamentoChange(aba); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) { PageControl1Change(); }));
    LigaFormasLancamento();
    for (auto* b : rgpBanrisulCamaraCompensacao->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::clicked, this, Guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));
    for (auto* b : rgpSafraCamaraCompensacao->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::clicked, this, Guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));

    // Payee bank of a credit (exit) and its search (F3).
    using V = TVarianteBancoCredito;
    const struct {
        TDBEdit* edit;
        QToolButton* busca;
        V variante;
    } creditos[] = {
        {dbeCodBancoFornReal, psqBancoReal1, V::DefineOuLimpa},     {dbeCodBancoFornUnb, psqBancoUnb1, V::DefineOuLimpa},
        {dbeCodBancoFornCtb, psqBancoCtb1, V::DefineOuLimpa},       {dbeCodBancoFornItau, psqBancoItau1, V::DefineOuLimpa},
        {dbeCodBancoFornSantander, psqBancoSantander1, V::DefineOuLimpa}, {dbeCodBancoForn, psqBancoBB1, V::Brasil},
        {dbeCodBancoFornBradesco, psqBancoBradesco, V::Avisa},      {edtBanrisulBancoFornecedor, btnBanrisulBancoFornecedor, V::Recusa},
        {edtSafraBancoFornecedor, btnSafraBancoFornecedor, V::Recusa}, {edtSofisaBancoFornecedor, btnSofisaBancoFornecedor, V::Recusa},
        {Edt_CredioBancoFornecedorSicredi, SpB_CredioBancoFornecedorSicredi, V::Recusa},
        {DBEdit19, SpeedButton2, V::SoNome},                        {DBEdit6, SpeedButton8, V::SoNome},
        {DBEdit156, SpeedButton29, V::Recusa},                      {DBEdit115, SpeedButton4, V::SoNome}};
    for (const auto& c : creditos) {
        c.edit->OnExit = [this, e = c.edit, v = c.variante](QObject*) { BancoCreditoExit(e, v); };
        connect(c.busca, &QToolButton::clicked, this, Guarded([this, e = c.edit, v = c.variante] {
                    PesquisaBanco(e, [this, e, v] { BancoCreditoExit(e, v); });
                }));
        if (c.edit == Edt_CredioBancoFornecedorSicredi)
            ligaF3Sicredi(c.edit, c.busca);
        else
            ligaF3Modalidade(c.edit, c.busca, c.busca == psqBancoReal1 ? std::function<bool()>([b = c.busca] { return b->isEnabled(); })
                                                                       : std::function<bool()>());
    }
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded([this] {
                PesquisaBanco(DBEdit26, [this] {
                    if (!DBEdit19->text().trimmed().isEmpty())
                        BancoCreditoExit(DBEdit19, TVarianteBancoCredito::SoNome);
                });
            }));
    ligaF3Modalidade(DBEdit26, SpeedButton3);

    // The bank of a boleto, its barcode type and its search.
    const struct {
        TDBEdit* banco;
        QToolButton* busca;
        QLabel* nome;
        TDBEdit* tipo;
        QToolButton* buscaTipo;
        QLabel* descricao;
        bool ignora;
        bool avisa;
        bool sicredi;
        bool f3SeHabilitado;
    } boletos[] = {
        {edBanco, B_Banco_Pagfor, lbbanco, dbtTipoCodBar, psqTipoCodBar, lblTipoCodBar, true, false, false, false},
        {dbtCodBancoFornBB, psqBancoBB, lblBancoForn, dbtTipoCodBarBB, psqTipoCodBarBB, lblTipoCodBarBB, true, false, false, true},
        {dbtCodBancoFornReal, psqBancoReal, lblBancoFornReal, dbtTipoCodBarReal, psqTipoCodBarReal, lblTipoCodBarReal, true, false, false, true},
        {dbtCodBancoFornUnb, psqBancoUnb, lblBancoFornUnb, dbtTipoCodBarUnb, psqTipoCodBarUnb, lblTipoCodBarUnb, true, false, false, true},
        {dbtCodBancoFornCtb, psqBancoCtb, lblBancoFornCtb, dbtTipoCodBarCtb, psqTipoCodBarCtb, lblTipoCodBarCtb, true, false, false, true},
        {dbtCodBancoFornItau, psqBancoItau, lblBancoFornItau, dbtTipoCodBarItau, psqTipoCodBarItau, lblTipoCodBarItau, true, false, false, true},
        {dbtCodBancoFornSantander, psqBancoSantander, lblBancoFornSantander, dbtTipoCodBarSantander, psqTipoCodBarSantander,
         lblTipoCodBarSantander, true, false, false, true},
        {dbtCodBancoFornBradesco, psqBancoBradesco1, lblBancoFornBradesco, dbtTipoCodBarBradesco, psqTipoCodBarbradesco, lblTipoCodBarBradesco,
         true, true, false, true},
        {DBEdit13, SpeedButton10, Label21, dbtTipoCodBarHSBC, psqTipoCodBarHSBC, lblTipoCodBarHSBC, true, false, false, false},
        {DBEdtCodBancoFornSicoob, SpBBancoFornSicoob, LblBancoFornSicoob, DBEdTipoCodBarSicoob, SpBTipoCodigoBarraSicoob,
         LblTipoCodigoBarraSicoob, false, false, false, false},
        {edtSofisaBancoFornecedorTT, btnSofisaBancoTT, LblBancoFornSofisa, edtSofisaTipoCodBarraTT, btnSofisaTipoCodigoBarra,
         LblTipoCodigoBarraSofisa, false, false, false, false},
        {edtBanrisulBancoFornecedorTT, btnBanrisulBancoTT, LblBancoFornBanrisul, edtBanrisulTipoCodBarraTT, btnBanrisulTipoCodigoBarra,
         LblTipoCodigoBarraBanrisul, false, false, false, false},
        {edtSafraBancoFornecedorTT, btnSafraBancoTT, LblBancoFornSafra, edtSafraTipoCodBarraTT, btnSafraTipoCodigoBarra, LblTipoCodigoBarraSafra,
         false, false, false, false},
        {DBEdt_CodBancoFornSicredi, SpB_BancoFornSicredi, LblBancoFornSicredi, DBEd_TipoCodBarSicredi, SpB_TipoCodigoBarraSicredi,
         LblTipoCodigoBarraSicredi, false, false, true, false}};
    for (const auto& b : boletos) {
        const TFolhaBoleto folha{b.banco, b.nome, b.tipo, b.descricao, b.ignora, b.avisa, b.sicredi};
        b.banco->OnExit = [this, folha](QObject*) { BancoTituloExit(folha); };
        connect(b.busca, &QToolButton::clicked, this, Guarded([this, folha] { PesquisaBanco(folha.Banco, [this, folha] { BancoTituloExit(folha); }); }));
        if (b.sicredi)
            ligaF3Sicredi(b.banco, b.busca);
        else
            ligaF3Modalidade(b.banco, b.busca, b.f3SeHabilitado ? std::function<bool()>([e = b.banco] { return e->isEnabled(); }) : std::function<bool()>());
        b.tipo->OnExit = [this, folha](QObject*) { TipoCodBarExit(folha.TipoCodBar, folha.DescricaoTipo, folha.Banco, folha.Sicredi); };
        connect(b.buscaTipo, &QToolButton::clicked, this, Guarded([this, folha] {
                    if (folha.TipoCodBar == dbtTipoCodBarBB && vazioModalidade(ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")))) {
                        folha.Banco->setFocus();
                        Abort();
                    }
                    PesquisaTipoCodBar(folha.TipoCodBar,
                                       [this, folha] { TipoCodBarExit(folha.TipoCodBar, folha.DescricaoTipo, folha.Banco, folha.Sicredi); });
                }));
        if (b.sicredi)
            ligaF3Sicredi(b.tipo, b.buscaTipo);
        else
            ligaF3Modalidade(b.tipo, b.buscaTipo, [bt = b.buscaTipo] { return bt->isEnabled() && bt->isVisible(); });
    }

    // INSS payment codes.
    const struct {
        TDBEdit* edit;
        QToolButton* busca;
        bool sicredi;
    } inss[] = {{dbtCodigoPagamentoItau, psqCodigoPagamentoItau, false},        {dbtCodigoPagamentoBradesco, psqCodigoPagamentoBradesco, false},
                {Edt_CodigoPagamentoSicoob, SpBCodigoPagamentoSicoob, false},    {edtSofisaTributoCodPagamento, btnSofisaTributoCodPagamento, false},
                {edtBanrisulTributoCodPagamento, btnBanrisulTributoCodPagamento, false},
                {EdtSicrediTributoCodPagamento, SpbSicrediTributoCodPagamento, true}, {DBEdit11, SpeedButton9, false}};
    for (const auto& i : inss) {
        i.edit->OnExit = [this, s = i.sicredi](QObject*) { CodigoPagamentoInssExit(s); };
        connect(i.busca, &QToolButton::clicked, this, Guarded([this, i] { PesquisaCodigoInss(i.edit, [this, s = i.sicredi] { CodigoPagamentoInssExit(s); }); }));
        if (i.sicredi)
            ligaF3Sicredi(i.edit, i.busca);
        else
            ligaF3Modalidade(i.edit, i.busca, [b = i.busca] { return b->isEnabled() && b->isVisible(); });
    }

    // The fixed lists of the Unibanco GPS and the Citibank branch.
    connect(psqTipoDocUnb, &QToolButton::clicked, this,
            Guarded([this] { PesquisaLista(dbeTipoDocUnb, SQL_TipoDocUnb, 3, QStringLiteral("TIPO_DOCUMENTO")); }));
    connect(psqCodPagGPSUnb, &QToolButton::clicked, this,
            Guarded([this] { PesquisaLista(dbeCodReceitaUnb, SQL_TipoDocUnb, 1, QStringLiteral("CODIGO_RECEITA_TRIBUTO")); }));
    ligaF3Modalidade(dbeTipoDocUnb, psqTipoDocUnb, [this] { return psqTipoDocUnb->isVisible(); });
    ligaF3Modalidade(dbeCodReceitaUnb, psqCodPagGPSUnb, [this] { return psqCodPagGPSUnb->isVisible(); });
    connect(psqFilialCitiBank, &QToolButton::clicked, this, Guarded([this] {
                PesquisaLista(dbeFilialCitiBank, SQL_FilialCitiBank, 1, QStringLiteral("CODIGO_FILIAL"));
                FilialCitiBankExit();
            }));
    ligaF3Modalidade(dbeFilialCitiBank, psqFilialCitiBank);
    dbeFilialCitiBank->OnExit = [this](QObject*) { FilialCitiBankExit(); };
    LigaFolhasPagforHsbc();

    // The grid value edits copy the current grid line into the row.
    for (TDBEdit* e : {dbeCampoBoletoBB, dbeCampoBoletoSantander, dbeCampoBoletoBrd, edtSafraCampoCodBarraTT, edtSofisaCampoCodBarraTT,
                       edtBanrisulCampoCodBarraTT, dbeCampoBoletoItau, DBEdit157, dbeCampoBoletoReal, dbeCampoBoletoHSBC, dbeCampoBoletoUnb,
                       dbeCampoBoletouCtb, DBEdit210, DBEdit184})
        e->OnExit = [this](QObject*) { SetaValorCampoBoleto(false); };
    for (TDBGrid* g : findChildren<TDBGrid*>())
        g->SetDataSet(Q_Grid);

    FirstTabField = DBEdit2;
    LigaCodBarras();
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

void TF_Titulo_Pagar_Detalhe_Modalidade::AchaControles()
{
    QStringList faltam;
#define KORVU_MODALIDADE_ACHA(Tipo, nome)                                                  \
    nome = findChild<Tipo*>(QStringLiteral(#nome));                                        \
    if (!nome)                                                                             \
        faltam << QStringLiteral(#nome);
    KORVU_MODALIDADE_CONTROLES(KORVU_MODALIDADE_ACHA)
#undef KORVU_MODALIDADE_ACHA
    if (!faltam.isEmpty())
        throw Exception(QStringLiteral("Modalidade de Pagamento: controles sem lugar no formulário: ") + faltam.join(QStringLiteral(", ")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Liga(TQuery* modalidades, TQuery* tituloPagar)
{
    DS_Titulo_Modalidade = modalidades;
    Q_TituloPagar = tituloPagar;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString campo = w->property("campoModalidade").toString();
        const QString campoGrade = w->property("campoGrade").toString();
        const QString campoTitulo = w->property("campoTitulo").toString();
        TDataSet* origem = !campo.isEmpty() ? static_cast<TDataSet*>(modalidades)
                         : !campoGrade.isEmpty() ? static_cast<TDataSet*>(Q_Grid)
                         : !campoTitulo.isEmpty() ? static_cast<TDataSet*>(tituloPagar)
                                                  : nullptr;
        const QString nome = !campo.isEmpty() ? campo : !campoGrade.isEmpty() ? campoGrade : campoTitulo;
        if (nome.isEmpty())
            continue;
        if (auto* e = qobject_cast<TDBEdit*>(w))
            e->SetDataSource(origem, nome);
        else if (auto* v = qobject_cast<TDBValor*>(w))
            v->SetDataSource(origem, nome);
        else if (auto* h = qobject_cast<TDBHora*>(w))
            h->SetDataSource(origem, nome);
        else if (auto* r = qobject_cast<TDBRadioGroup*>(w))
            r->SetDataSource(origem, nome);
        else if (auto* c = qobject_cast<TDBComboBox*>(w))
            c->SetDataSource(origem, nome);
        else if (auto* l = qobject_cast<TDBLookupCombo*>(w))
            l->SetDataSource(origem, nome);
        else if (auto* k = qobject_cast<TDBCheckBox*>(w))
            k->SetDataSource(origem, nome);
        else if (auto* t = qobject_cast<TDBText*>(w))
            t->SetDataSource(origem, nome);
        else if (auto* b = qobject_cast<TDBNomeBanco*>(w))
            b->SetDataSource(origem, nome);
        else if (auto* m = qobject_cast<TDBMemo*>(w))
            m->SetDataSource(origem, nome);
    }
}

// --- The row -----------------------------------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe_Modalidade::Editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::Inserindo() const { return MainTable && MainTable->State() == dsInsert; }

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::ValorCampo(const QString& campo) const
{
    const TField* f = MainTable && MainTable->Active() ? MainTable->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineCampo(const QString& campo, const QVariant& valor)
{
    if (!MainTable || !MainTable->Active())
        return;
    TField& f = MainTable->FieldByName(campo);
    const QVariant atual = f.Value();
    const bool igual = (atual.isNull() && (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty())))
                    || (!atual.isNull() && !valor.isNull() && TField::VariantToString(atual, f.DataType) == TField::VariantToString(valor, f.DataType));
    if (igual)
        return;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    f.SetValue(valor.userType() == qMetaTypeId<Currency>() ? QVariant(valor.value<Currency>().ToDouble()) : valor);
}

TRegistroModalidade TF_Titulo_Pagar_Detalhe_Modalidade::LeRegistro() const
{
    return MainTable && MainTable->Active() ? LeRegistroModalidade(*MainTable) : TRegistroModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::GravaAlteracoes(const TRegistroModalidade& registro)
{
    for (const QString& campo : registro.Alterados())
        if (MainTable->FindField(campo))
            DefineCampo(campo, registro.Valor(campo));
    AtualizaControlesModalidade(this);
}

// --- Showing --------------------------------------------------------------------------------------------------------

QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::Aba(TAbaModalidade aba) const
{
    switch (aba) {
    case TAbaModalidade::Bradesco: return TabBradesco;
    case TAbaModalidade::HSBC: return TabHSBC;
    case TAbaModalidade::Brasil: return TabBrasil;
    case TAbaModalidade::Real: return TabReal;
    case TAbaModalidade::Unibanco: return TabUnibanco;
    case TAbaModalidade::Citibank: return TabCitibank;
    case TAbaModalidade::Itau: return TabItau;
    case TAbaModalidade::Santander: return TabSantander;
    case TAbaModalidade::BradescoCnab240: return TabBradescoCNAB240;
    case TAbaModalidade::Sicoob: return TbSSicoob;
    case TAbaModalidade::Sofisa: return tabSofisa;
    case TAbaModalidade::Banrisul: return tabBanrisul;
    case TAbaModalidade::Safra: return tabSafra;
    case TAbaModalidade::Sicredi: return TabSicredi;
    }
    return nullptr;
}

QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::AbaDoBancoModalidade() const
{
    if (!MainTable || !MainTable->Active())
        return nullptr;
    const auto aba = AbaDoBanco(int(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).AsLargeInt()), leiaute_pagfor);
    return aba ? Aba(*aba) : nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow()
{
    // Showing a saved row arranges the screen and writes nothing into the row.
    const QScopedValueRollback<bool> mostrando(mostrandoLinha_, true);
    FirstTabField = DBEdit2;
    if (DS_Titulo_Modalidade)
        MainTable = DS_Titulo_Modalidade;
    B_Novo->setEnabled(!UtilizaDevolucao());
    Novo1->setEnabled(!UtilizaDevolucao());
    if (MainTable && MainTable->State() == dsEdit)
        leiaute_pagfor = MainTable->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    bancoAnterior_ = int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong());
    pnlPagadorItau->setVisible(false);
    for (const QPointer<TDBEdit>& e : std::as_const(travadosFavorecido_))
        if (e)
            e->setReadOnly(false);
    travadosFavorecido_.clear();
    AtualizaControlesModalidade(this);
    MostraTabBanco();
    ConfereFormaListada();
    TF_DetailGrid2::FormShow();
    Q_Grid->Close();
    const QString modalidade = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    if (modalidade != u"45" && modalidade != u"47" && !DBEdit19->text().trimmed().isEmpty())
        BancoCreditoExit(DBEdit19, TVarianteBancoCredito::SoNome);

    // The free barcode boxes start empty, every layout choice on "Código de Barra".
    for (QLineEdit* e : {ed_Codigo_Barra, edtCodBarHSBC, edtCodBarBB, edtCodBarReal, edtCodBarUnb, edtCodBarCtb, edtCodBarItau,
                         edtCodBarSantander, edtCodBarBradesco, EdtCodBarraSicoob, edtSofisaCodBarraTT, edtBanrisulCodBarraTT,
                         edtSafraCodBarraTT, Edt_CodBarraSicredi})
        e->clear();
    for (TGrupoEscolha* g : findChildren<TGrupoEscolha*>())
        g->SetItemIndex(0);

    MostraFolhasPagforHsbc();
    mostraAba(TabPix, false);
    // Showing a saved row writes nothing into it; a new row takes the tab's defaults.
    if (Inserindo())
        DefineModalidadeBrasil();
    MostraFormaLancamento();

    if (Inserindo() && Q_TituloPagar && Q_TituloPagar->Active()) {
        const QVariant fornecedor = Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
        const std::pair<const char*, const char*> campos[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                              {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                                                              {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                              {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                              {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        for (const auto& [campo, coluna] : campos) {
            try {
                if (vazioModalidade(ValorCampo(QLatin1String(campo))))
                    DefineCampo(QLatin1String(campo), BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QLatin1String(coluna),
                                                                 QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
            } catch (const Exception&) {
                // One field that cannot be read leaves the others to be tried.
            }
        }
    }
    const bool favorecido = Q_TituloPagar && Q_TituloPagar->Active() && Q_TituloPagar->FindField(QStringLiteral("CODIGO_FAVORECIDO"))
                         && Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).AsFloat() > 0;
    B_AtualizaCadForn->setEnabled(!favorecido);
    TravaFavorecido(favorecido);
    NovoCodBanco = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble();
    AtualizaControlesModalidade(this);
    MostraEntradaCodBarras();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido(bool travar)
{
    for (QToolButton* b : {SpeedButton2, SpeedButton8, psqBancoBB1, psqBancoReal1, psqBancoUnb1, psqBancoCtb1, psqBancoItau1, psqBancoSantander1,
                           psqBancoBradesco, SpeedButton29})
        b->setEnabled(!travar);
    static const QStringList campos = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                       QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
                                       QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                       QStringLiteral("CNPJ_CPF_FAVORECIDO")};
    // Only locks: an edit the form of payment locked stays locked for a title without a payee.
    for (TDBEdit* e : findChildren<TDBEdit*>()) {
        if (travar && campos.contains(e->property("campoModalidade").toString()) && !e->isReadOnly()) {
            e->setReadOnly(true);
            travadosFavorecido_.append(e);
        }
        e->setStyleSheet(e->isReadOnly() ? QStringLiteral("background: palette(button);") : QString());
    }
    for (TDBRadioGroup* g : findChildren<TDBRadioGroup*>())
        if (g->property("campoModalidade").toString() == u"TIPO_PESSOA_FAVORECIDO")
            for (QRadioButton* b : g->findChildren<QRadioButton*>())
                b->setAttribute(Qt::WA_TransparentForMouseEvents, travar), b->setFocusPolicy(travar ? Qt::NoFocus : Qt::StrongFocus);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco()
{
    const double banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toDouble();
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() { MostraFormaLancamento(); }

// --- Forms of payment -----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBrasil()
{
    if (!MainTable || !MainTable->Active() || ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() != 1)
        return;
    TRegistroModalidade r = LeRegistro();
    // The entry by the row's code (the selector writes it); its text goes with it.
    const int item = IndiceFormaPorCodigo(TAbaModalidade::Brasil, r.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")));
    if (item >= 0 && Editando())
        r.Define(QStringLiteral("DESCRICAO_MODALIDADE"), FormasLancamento(TAbaModalidade::Brasil)[item].Texto);
    const QVariant bancoAntes = r.Valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    ::DefineModalidadeBrasil(r, item, Inserindo());
    // Credit at Banco do Brasil: an account typed for another bank does not stay with bank 1.
    QString aviso;
    if (r.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 1) {
        r.Carrega(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), bancoAntes);
        aviso = ForcaBancoFavorecido(r, 1);
    }
    GravaAlteracoes(r);
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtInformation, mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange()
{
    DefineModalidadeBrasil();
    MostraFormaLancamento();
}

// FormaLancamentoChange, ModalidadeListaChange, MostraTabBanco and MostraFormaLancamento:
// U_Titulo_Pagar_Detalhe_Modalidade_Formas.cpp.

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    const bool pix = ValorCampo(QStringLiteral("CODIGO_COMPENSACAO")).toString() == u"009";
    if (rgpBanrisulCamaraCompensacao->isEnabled()) {
        pnlBanrisulPix->setEnabled(pix);
        ckb_Banrisul_tipo_chave_pix->setEnabled(pix);
        ckb_Banrisul_tipo_conta_pix->setEnabled(pix);
        HabilitaCampo(edt_Banrisul_chave_pix, pix);
    }
    const bool transferenciaPix = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString() == u"45";
    if (!transferenciaPix && Editando()) {
        DefineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
        DefineCampo(QStringLiteral("TIPO_CHAVE"), QVariant());
    }
    if (pix && !transferenciaPix) {
        MessageBox(MensagemSomentePixBanrisul(), QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

// --- Saving -------------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    if (ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() == 41) {
        ExecutaOnExit();
        const QString tipo = ValorCampo(QStringLiteral("TIPO_CHAVE")).toString();
        const QString tipoEscolhido = IndiceCodigo(TListaCodigo::TipoChaveBanrisul, tipo) < 0 ? QString() : tipo;
        const QString mensagem = RegraPixBanrisul(ValorCampo(QStringLiteral("CODIGO_COMPENSACAO")).toString(),
                                                  ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString(), tipoEscolhido,
                                                  edt_Banrisul_chave_pix->text());
        if (!mensagem.isEmpty()) {
            MessageBox(mensagem, QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
            Abort();
        }
    }
    TF_DetailGrid2::Grava();
    AvisaFornecedorAtualizado();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick()
{
    if (UtilizaDevolucao()) {
        // Inside the goods-return wizard the row joins the wizard's transaction.
        ExecutaOnExit();
        try {
            MainTable->Post();
            MainTable->ApplyUpdates();
            GravaFornecedorPendente();
            MainTable->CommitUpdates();
        } catch (...) {
            if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
                MainTable->Edit();
            throw;
        }
        Close(mrOk);
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// --- The paying bank ------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    const qint64 banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong();
    if (banco != 0) {
        if (Editando()) {
            const QVariant bancoFornecedor = BancoFornecedorDaLinha();
            if (!bancoFornecedor.isNull()) {
                const bool vazio = vazioModalidade(ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
                if (Inserindo() ? vazio : !dbeCodBancoForn->isReadOnly())
                    DefineCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), bancoFornecedor);
            }
            DefineCampo(QStringLiteral("BANCO_CREDITO"),
                        BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                   ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")))
                            .toString());
        }
        const QString condicao = QStringLiteral(" REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ");
        DefineCampo(QStringLiteral("BANCO_MODALIDADE"),
                    BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), condicao, banco));
        leiaute_pagfor = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CODIGO_BANCO"), condicao, banco)
                             .toString();
        DefineCampo(QStringLiteral("LEIAUTE_PAGFOR"), leiaute_pagfor);
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), mtError, mbOK);
            for (int i = 0; i < PageControl1->count(); ++i)
                PageControl1->setTabVisible(i, false);
            QTimer::singleShot(0, DBEdit2, [e = QPointer<QWidget>(DBEdit2)] {
                if (e)
                    e->setFocus();
            });
            Abort();
        }
        // A contributor's CNPJ stays a CNPJ on the new bank's tax sheet.
        if (banco != bancoAnterior_ && bancoAnterior_ != 0) {
            const QString modalidade = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
            const auto abaAnterior = AbaDoBanco(bancoAnterior_, leiaute_pagfor);
            const auto abaNova = AbaDoBanco(int(banco), leiaute_pagfor);
            const QString contribuinte = ValorCampo(QStringLiteral("TIPO_CONTRIBUINTE")).toString();
            if (abaAnterior && abaNova && !contribuinte.isEmpty()) {
                const auto de = ListaContribuinte(*abaAnterior, modalidade);
                const auto para = ListaContribuinte(*abaNova, modalidade);
                if (de && para)
                    DefineCampo(QStringLiteral("TIPO_CONTRIBUINTE"), TraduzContribuinte(contribuinte, *de, *para));
            }
        }
        bancoAnterior_ = int(banco);
    }
    MostraTabBanco();
    AtualizaControlesModalidade(this);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    DBEdit2->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(kTagModalidade + QStringLiteral(
        " SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO"
        "  WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull())
        return;
    DefineCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE"), codigo.toLongLong());
    DBEdit2->DataToText();
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreCadastroBanco() { AbreCadastroBancos(this); }

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton5Click() { AbreCadastroBanco(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::cadBancoClick() { AbreCadastroBanco(); }

// --- The barcode-field grid -------------------------------------------------------------------------------------------

// SetaValorCampoBoleto and MontaGridCampoBoleto: U_Titulo_Pagar_Detalhe_Modalidade_CodBarras.cpp.

void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeInsert() { Abort(); }

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double codigoBanco)
{
    TQuery q;
    q.SetSQLText(kTagModalidade + QStringLiteral(" SELECT ID_TIPO_CODBAR FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :banco AND CODIGO_BARRA_PADRAO = 1"));
    q.ParamByName(QStringLiteral("banco")).SetAsFloat(codigoBanco);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat();
}

// --- Lookups ---------------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCreditoExit(TDBEdit* edit, TVarianteBancoCredito variante)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo).toString();
    };
    using V = TVarianteBancoCredito;
    switch (variante) {
    case V::DefineOuLimpa:
        DefineCampo(QStringLiteral("BANCO_CREDITO"), vazioModalidade(codigo) ? QString() : nome());
        break;
    case V::Brasil:
        if (vazioModalidade(codigo))
            break;
        DefineCampo(QStringLiteral("BANCO_CREDITO"), nome());
        if (codigo.toLongLong() == 1)
            DefineCampo(QStringLiteral("CODIGO_COMPENSACAO"), QString());
        break;
    case V::Avisa:
        if (vazioModalidade(codigo)) {
            DefineCampo(QStringLiteral("BANCO_CREDITO"), QString());
            break;
        }
        DefineCampo(QStringLiteral("BANCO_CREDITO"), nome());
        if (ValorCampo(QStringLiteral("BANCO_CREDITO")).toString().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        }
        break;
    case V::Recusa: {
        if (edit->text().trimmed().isEmpty())
            break;
        const QString n = nome();
        if (n.isEmpty()) {
            MessageDlg(edit == Edt_CredioBancoFornecedorSicredi ? QStringLiteral("Banco do fornecedor não localizado! Por favor, verifique.")
                                                                : QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                       mtError, mbOK);
            DefineCampo(QStringLiteral("BANCO_CREDITO"), QString());
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
            Abort();
        }
        DefineCampo(QStringLiteral("BANCO_CREDITO"), n);
        break;
    }
    case V::SoNome:
        if (edit == DBEdit6 && codigo.toLongLong() == 0)
            break;
        try {
            DefineCampo(QStringLiteral("BANCO_CREDITO"), nome());
        } catch (const Exception&) {
            // The name is only shown.
        }
        break;
    }
    AtualizaControlesModalidade(this);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoTituloExit(const TFolhaBoleto& folha)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo).toString();
    };
    if (folha.IgnoraFalhaNome) {
        try {
            folha.NomeBanco->setText(nome());
        } catch (const Exception&) {
            // The name is only shown.
        }
    } else {
        folha.NomeBanco->setText(nome());
    }
    if (folha.AvisaBancoInexistente && folha.NomeBanco->text().isEmpty() && !vazioModalidade(codigo)) {
        MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
        QTimer::singleShot(0, folha.Banco, [e = folha.Banco] { e->setFocus(); });
    }
    const bool outroBanco = !folha.Banco->text().trimmed().isEmpty() && codigo.toDouble() != NovoCodBanco;
    if (!outroBanco && !vazioModalidade(ValorCampo(QStringLiteral("ID_TIPO_CODBAR")))) {
        TipoCodBarExit(folha.TipoCodBar, folha.DescricaoTipo, folha.Banco, folha.Sicredi);
        return;
    }
    const double padrao = TipoCodBarPadrao(codigo.toDouble());
    NovoCodBanco = codigo.toDouble();
    if (padrao > 0)
        DefineCampo(QStringLiteral("ID_TIPO_CODBAR"), qint64(padrao));
    if (folha.Sicredi && padrao <= 0 && !folha.TipoCodBar->text().trimmed().isEmpty() && !folha.DescricaoTipo->text().isEmpty()) {
        DefineCampo(QStringLiteral("ID_TIPO_CODBAR"), QVariant());
        folha.DescricaoTipo->clear();
        MontaGridCampoBoleto();
    }
    AtualizaControlesModalidade(this);
    TipoCodBarExit(folha.TipoCodBar, folha.DescricaoTipo, folha.Banco, folha.Sicredi);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(TDBEdit*, QLabel* descricao, TDBEdit* banco, bool sicredi)
{
    const QVariant tipo = ValorCampo(QStringLiteral("ID_TIPO_CODBAR"));
    const QVariant codigoBanco = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (!sicredi || !vazioModalidade(tipo)) {
        if (vazioModalidade(codigoBanco)) {
            if (sicredi || !vazioModalidade(tipo)) {
                MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                           MB_OK | MB_ICONWARNING);
                if (banco->isEnabled() && banco->isVisible())
                    banco->setFocus();
                Abort();
            }
        } else {
            try {
                TQuery q;
                q.SetSQLText(kTagModalidade + QStringLiteral(
                    " SELECT descricao FROM KORVU_FIN.Tipo_CodBar WHERE Id_Tipo_CodBar = :tipo AND Codigo_Banco = :banco"));
                q.ParamByName(QStringLiteral("tipo")).Value = tipo;
                q.ParamByName(QStringLiteral("banco")).Value = codigoBanco;
                q.Open();
                descricao->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("descricao")).AsString());
            } catch (const Exception&) {
                if (sicredi)
                    throw;
            }
        }
    }
    MontaGridCampoBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoInssExit(bool reportaFalha)
{
    const QVariant codigo = ValorCampo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (vazioModalidade(codigo) || codigo.toLongLong() == 0)
        return;
    try {
        TQuery q;
        q.SetSQLText(kTagModalidade + QStringLiteral(
            " SELECT ID_PARAMETRO_PAGAMENTO_INSS, SUBSTR(DESCRICAO, 1, 250) DESCRICAO FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo"));
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo.toLongLong());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), mtError, mbOK);
            DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant());
            DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant());
        } else {
            DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), q.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).Value());
            DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), q.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        if (reportaFalha)
            throw;
    }
    AtualizaControlesModalidade(this);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit()
{
    const QString codigo = MainTable && MainTable->Active() ? ValorCampo(QStringLiteral("CODIGO_FILIAL")).toString() : QString();
    QString filial;
    for (const TFilialCitibank& f : FiliaisCitibank())
        if (!codigo.isEmpty() && f.Codigo == codigo)
            filial = f.Filial;
    lblFilialCitiBank->setText(filial);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(TDBEdit* edit, const std::function<void()>& saida)
{
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(kTagModalidade + QStringLiteral(
        " SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull())
        return;
    DefineCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), codigo.toLongLong());
    AtualizaControlesModalidade(this);
    saida();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoInss(TDBEdit* edit, const std::function<void()>& saida)
{
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(kTagModalidade + QStringLiteral(
        " SELECT codigo \"Código\", SUBSTR(descricao, 1, 250) \"Descrição\" FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS"
        "  WHERE UPPER(descricao) LIKE :WordSearch ORDER BY codigo"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull())
        return;
    DefineCampo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), codigo.toLongLong());
    AtualizaControlesModalidade(this);
    saida();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(TDBEdit* edit, const std::function<void()>& saida)
{
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->Close();
    // The boleto bank is bound as a value, never put into the statement's text.
    F_PesquisaGlobal->Query->SetSQLText(kTagModalidade + QStringLiteral(
        " SELECT descricao \"Descrição\", id_tipo_codbar \"Código\" FROM KORVU_FIN.tipo_codbar"
        "  WHERE Codigo_Banco = :banco AND UPPER(descricao) LIKE :WordSearch"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("banco")).Value = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant tipo;
    F_PesquisaGlobal->Open(tipo);
    if (tipo.isNull())
        return;
    DefineCampo(QStringLiteral("ID_TIPO_CODBAR"), tipo.toLongLong());
    AtualizaControlesModalidade(this);
    saida();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaLista(TDBEdit* edit, const QString& sql, int coluna, const QString& campo)
{
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(sql);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = false;
    QVariant valor;
    F_PesquisaGlobal->Open(valor);
    if (valor.isNull())
        return;
    DefineCampo(campo, valor.toString());
    AtualizaControlesModalidade(this);
}
