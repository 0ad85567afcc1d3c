// The bank tabs of the payment-modality form: what each tab and sheet holds, with the system's
// names. Every data-aware control carries the row column it shows as the property
// "campoModalidade" (or "campoGrade" for the barcode-field grid), which Liga binds.
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/modalities/ControlesModalidade.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

const char* const kCampoModalidade = "campoModalidade";
const char* const kCampoGrade = "campoGrade";

template <class T>
T* nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

TDBEdit* cmEdit(QWidget* pai, const char* nome, const char* campo, int largura = 0, int maximo = 0)
{
    auto* e = nomeia(new TDBEdit(pai), nome);
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    if (largura > 0)
        e->setFixedWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

TDBValor* cmValor(QWidget* pai, const char* nome, const char* campo)
{
    auto* e = nomeia(new TDBValor(pai), nome);
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    e->setFixedWidth(120);
    return e;
}

TDBText* cmTexto(QWidget* pai, const char* nome, const char* campo)
{
    auto* t = nomeia(new TDBText(pai), nome);
    t->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    t->setMinimumWidth(180);
    t->setStyleSheet(QStringLiteral("color: #00306e;"));
    return t;
}

QLabel* cmRotulo(QWidget* pai, const char* nome, const QString& texto = QString())
{
    auto* l = nomeia(new QLabel(texto, pai), nome);
    l->setMinimumWidth(120);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QToolButton* cmBusca(QWidget* pai, const char* nome, const QString& dica = QStringLiteral("Pesquisa (F3)"))
{
    auto* b = nomeia(new QToolButton(pai), nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

QToolButton* cmBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = nomeia(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

TDBRadioGroup* cmGrupo(QWidget* pai, const char* nome, const QString& titulo, TListaCodigo lista, int colunas = 1,
                       const char* campo = nullptr)
{
    auto* g = nomeia(new TDBRadioGroup(titulo, pai), nome);
    g->setProperty(kCampoModalidade, campo ? QString::fromLatin1(campo) : ColunaLista(lista));
    for (const TItemCodigo& i : ItensLista(lista))
        g->AdicionaItem(i.Legenda, i.Valor);
    if (colunas > 1) {
        // The items in columns, filled down each column.
        const QList<QRadioButton*> botoes = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        delete g->layout();
        auto* grade = new QGridLayout(g);
        grade->setContentsMargins(6, 2, 6, 2);
        grade->setVerticalSpacing(0);
        const int linhas = (int(botoes.size()) + colunas - 1) / colunas;
        for (int i = 0; i < botoes.size(); ++i)
            grade->addWidget(botoes[i], i % linhas, i / linhas);
    } else {
        g->layout()->setContentsMargins(6, 2, 6, 2);
        g->layout()->setSpacing(0);
    }
    return g;
}

TDBComboBox* cmSeletor(QWidget* pai, const char* nome, TAbaModalidade aba)
{
    auto* c = nomeia(new TDBComboBox(pai), nome);
    // Bound to the code: a stored description that lost a list text's trailing tab still shows
    // its entry, and a code the list does not offer shows as itself. The HSBC list's blank entry
    // chooses nothing, so the selector leaves it out.
    c->setProperty(kCampoModalidade, QStringLiteral("MODALIDADE_PAGAMENTO"));
    for (const TFormaLancamento& f : FormasLancamento(aba))
        if (!f.Codigo.isEmpty())
            c->AdicionaItem(QString(f.Texto).replace(u'\t', QString()).trimmed(), f.Codigo);
    c->setMinimumWidth(380);
    return c;
}

TDBLookupCombo* cmLista(QWidget* pai, const char* nome, const char* campo, int largura = 380)
{
    auto* c = nomeia(new TDBLookupCombo(pai), nome);
    c->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    c->setMinimumWidth(largura);
    return c;
}

TDBCheckBox* cmMarca(QWidget* pai, const char* nome, const QString& texto, bool zeroDesmarcado)
{
    auto* c = nomeia(new TDBCheckBox(texto, pai), nome);
    c->setProperty(kCampoModalidade, QStringLiteral("PAGAMENTO_FGTS"));
    // The older sheets store only the ticked value; the newer ones "0" when not ticked.
    if (!zeroDesmarcado)
        c->ValueUnchecked = QString();
    return c;
}

TDBMemo* cmMemo(QWidget* pai, const char* nome, const char* campo, int altura = 44)
{
    auto* m = nomeia(new TDBMemo(pai), nome);
    m->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    m->setFixedHeight(altura);
    return m;
}

QLineEdit* cmEntrada(QWidget* pai, const char* nome)
{
    auto* e = nomeia(new QLineEdit(pai), nome);
    e->setMinimumWidth(360);
    return e;
}

TGrupoEscolha* cmLeiaute(QWidget* pai, const char* nome)
{
    auto* g = nomeia(new TGrupoEscolha(QStringLiteral(" Tipo Lay-Out "), {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")}, pai),
                     nome);
    return g;
}

QFrame* cmPainel(QWidget* pai, const char* nome)
{
    auto* p = nomeia(new QFrame(pai), nome);
    return p;
}

// Rows of a label and its controls.
class TGradeModalidade {
public:
    explicit TGradeModalidade(QWidget* painel) : g_(new QGridLayout(painel))
    {
        g_->setContentsMargins(6, 4, 6, 4);
        g_->setHorizontalSpacing(6);
        g_->setVerticalSpacing(3);
        g_->setColumnStretch(1, 1);
    }
    QWidget* Painel() const { return g_->parentWidget(); }
    // A labelled row; the controls side by side.
    void Campo(const QString& rotulo, std::initializer_list<QWidget*> controles)
    {
        if (!rotulo.isEmpty()) {
            auto* l = new QLabel(rotulo, Painel());
            if (controles.size() > 0)
                l->setBuddy(*controles.begin());
            g_->addWidget(l, linha_, 0);
        }
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* c : controles)
            h->addWidget(c);
        h->addStretch(1);
        g_->addLayout(h, linha_++, 1);
    }
    // A control across both columns.
    void Inteiro(QWidget* controle) { g_->addWidget(controle, linha_++, 0, 1, 2); }
    // Several controls across both columns.
    void Lado(std::initializer_list<QWidget*> controles)
    {
        auto* h = new QHBoxLayout;
        for (QWidget* c : controles)
            h->addWidget(c, 0, Qt::AlignTop);
        h->addStretch(1);
        g_->addLayout(h, linha_++, 0, 1, 2);
    }
    void Fim() { g_->setRowStretch(linha_, 1); }

private:
    QGridLayout* g_;
    int linha_ = 0;
};

// A labelled panel: a frame holding a row.
QFrame* cmPainelCampo(QWidget* pai, const char* nome, const QString& rotulo, std::initializer_list<QWidget*> controles,
                      QLabel* rotuloControle = nullptr)
{
    auto* p = cmPainel(pai, nome);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    QLabel* l = rotuloControle ? rotuloControle : new QLabel(rotulo, p);
    if (rotuloControle)
        rotuloControle->setText(rotulo);
    l->setParent(p);
    l->setMinimumWidth(150);
    l->setStyleSheet(QString());
    h->addWidget(l);
    for (QWidget* c : controles) {
        c->setParent(p);
        h->addWidget(c);
    }
    h->addStretch(1);
    return p;
}

QWidget* cmFolha(QTabWidget* paginas, const char* nome, const QString& titulo)
{
    auto* f = nomeia(new QWidget(paginas), nome);
    paginas->addTab(f, titulo);
    return f;
}

// --- The parts the tabs share ------------------------------------------------------------------------

struct TNomesCabecalho {
    const char* aba;
    const char* paginas;
    const char* painelFavorecido;
    const char* favorecido;
    const char* painelDados;  // nullptr: the document in the payee's panel
    const char* tipoPessoa;
    const char* cnpj;
    const char* valor;
};

// The tab: the payee (name, person type, CNPJ/CPF), the form of payment and the amount, then the
// page control of the sheets.
QTabWidget* cmAba(QTabWidget* pc1, const TNomesCabecalho& n, TAbaModalidade aba, QWidget* seletor)
{
    auto* pagina = nomeia(new QWidget(pc1), n.aba);
    pc1->addTab(pagina, LegendaAba(aba));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    auto* favorecido = cmPainel(pagina, n.painelFavorecido);
    TGradeModalidade gf(favorecido);
    auto* nome = cmEdit(favorecido, n.favorecido, "RAZAO_SOCIAL_FAVORECIDO");
    nome->setMinimumWidth(360);
    gf.Campo(QStringLiteral("Favorecido"), {nome});
    QWidget* dadosPai = favorecido;
    if (n.painelDados) {
        auto* dados = cmPainel(favorecido, n.painelDados);
        gf.Inteiro(dados);
        dadosPai = dados;
        auto* h = new QHBoxLayout(dados);
        h->setContentsMargins(0, 0, 0, 0);
        auto* tipo = cmGrupo(dados, n.tipoPessoa, QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
        tipo->setFlat(true);
        auto* cnpj = cmEdit(dados, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18);
        auto* l = new QLabel(QStringLiteral("CNPJ/CPF"), dados);
        l->setMinimumWidth(0);
        auto* espaco = new QLabel(dados);
        espaco->setFixedWidth(gf.Painel()->fontMetrics().horizontalAdvance(QStringLiteral("Favorecido")));
        h->addWidget(espaco);
        h->addWidget(tipo);
        h->addWidget(l);
        h->addWidget(cnpj);
        h->addStretch(1);
    } else {
        auto* tipo = cmGrupo(favorecido, n.tipoPessoa, QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
        tipo->setFlat(true);
        auto* cnpj = cmEdit(favorecido, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18);
        gf.Campo(QStringLiteral("CNPJ/CPF"), {tipo, cnpj});
    }
    Q_UNUSED(dadosPai);
    v->addWidget(favorecido);

    auto* linha = new QWidget(pagina);
    TGradeModalidade gl(linha);
    seletor->setParent(linha);
    auto* valor = cmValor(linha, n.valor, "VALOR");
    auto* lv = new QLabel(QStringLiteral("&Valor"), linha);
    lv->setBuddy(valor);
    gl.Campo(QStringLiteral("Forma de Lançamento"), {seletor, lv, valor});
    v->addWidget(linha);

    auto* paginas = nomeia(new QTabWidget(pagina), n.paginas);
    v->addWidget(paginas, 1);
    return paginas;
}

struct TNomesConta {
    const char* banco;
    const char* busca;
    const char* nomeBanco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    // Labels named by the system (nullptr: plain labels).
    const char* rotuloAgencia = nullptr;
    const char* rotuloDigitoAgencia = nullptr;
    const char* rotuloConta = nullptr;
    const char* rotuloDigitoConta = nullptr;
};

QLabel* cmRotuloCampo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The payee's bank, agency and account of a credit.
void cmConta(TGradeModalidade& g, const TNomesConta& n)
{
    QWidget* p = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, n.busca),
                                      cmTexto(p, n.nomeBanco, "BANCO_CREDITO")});
    auto* rotuloAgencia = cmRotuloCampo(p, n.rotuloAgencia, QStringLiteral("Agência"));
    auto* agencia = cmEdit(p, n.agencia, "CODIGO_AGENCIA_FORNECEDOR", 70, 5);
    auto* rotuloDigitoAgencia = cmRotuloCampo(p, n.rotuloDigitoAgencia, QStringLiteral("Dígito"));
    auto* digitoAgencia = cmEdit(p, n.digitoAgencia, "DIGITO_AGENCIA_FORNECEDOR", 36, 2);
    auto* rotuloConta = cmRotuloCampo(p, n.rotuloConta, QStringLiteral("Conta Corrente"));
    auto* conta = cmEdit(p, n.conta, "CONTA_CORRENTE_FORNECEDOR", 120, 20);
    auto* rotuloDigitoConta = cmRotuloCampo(p, n.rotuloDigitoConta, QStringLiteral("Dígito"));
    auto* digitoConta = cmEdit(p, n.digitoConta, "DIGITO_CONTA_FORNECEDOR", 36, 3);
    g.Campo(QString(), {rotuloAgencia, agencia, rotuloDigitoAgencia, digitoAgencia, rotuloConta, conta, rotuloDigitoConta, digitoConta});
}

struct TNomesBoleto {
    const char* banco;
    const char* busca;
    const char* nomeBanco;
    const char* cadastro;  // "Cadastrar Bancos"
    const char* tipo;
    const char* buscaTipo;
    const char* descricaoTipo;
    const char* leiaute;
    const char* rotuloCodigo;
    const char* entrada;
    const char* limpa;
    const char* grade;
    const char* valorGrade;
};

// The boleto of a title settlement: its bank, barcode type, the scanned barcode or typeable line,
// and the barcode-field grid.
void cmBoleto(TGradeModalidade& g, const TNomesBoleto& n)
{
    QWidget* p = g.Painel();
    auto* cadastro = cmBotao(p, n.cadastro, QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"));
    g.Campo(QStringLiteral("Banco do Título"),
            {cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, n.busca, QStringLiteral("Pesquisa Banco")), cmRotulo(p, n.nomeBanco), cadastro});
    g.Campo(QStringLiteral("Tipo Código Barra"),
            {cmEdit(p, n.tipo, "ID_TIPO_CODBAR", 60), cmBusca(p, n.buscaTipo), cmRotulo(p, n.descricaoTipo)});
    auto* leiaute = cmLeiaute(p, n.leiaute);
    auto* rotulo = cmRotulo(p, n.rotuloCodigo, QStringLiteral("Código de Barra"));
    rotulo->setStyleSheet(QString());
    auto* entrada = cmEntrada(p, n.entrada);
    auto* limpa = cmBotao(p, n.limpa, QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras"));
    auto* caixa = new QWidget(p);
    auto* cv = new QGridLayout(caixa);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(rotulo, 0, 0);
    cv->addWidget(entrada, 1, 0);
    cv->addWidget(limpa, 1, 1);
    g.Lado({leiaute, caixa});
    auto* grade = nomeia(new TDBGrid(p), n.grade);
    grade->setMinimumHeight(90);
    grade->setMaximumHeight(130);
    auto* valor = nomeia(new TDBEdit(p), n.valorGrade);
    valor->setProperty(kCampoGrade, QStringLiteral("VALOR_CAMPO"));
    valor->setFixedWidth(220);
    g.Inteiro(grade);
    g.Campo(QStringLiteral("Valor do campo"), {valor});
}

// The names of a tax sheet's panels and controls.
struct TNomesTributo {
    const char* contribuinte;  // the contributor-type group
    TListaCodigo listaContribuinte;
    const char* dataExercicio;
    const char* rotuloExercicio;
    const char* editExercicio = nullptr;  // nullptr: an unnamed edit
    const char* parcela = nullptr;
    const char* receita = nullptr;
    const char* outrasEntidades = nullptr;
    const char* ie = nullptr;
    const char* dividaAtiva = nullptr;
    const char* tipoServico = nullptr;
    const char* grupoServico = nullptr;
    TListaCodigo listaServico = TListaCodigo::FinalidadeTributo;
    const char* rotuloReferencia = nullptr;
    const char* referencia = nullptr;
    const char* honorario = nullptr;
    const char* painelCodigoPagamento = nullptr;  // the INSS payment code
    const char* codigoPagamento = nullptr;
    const char* buscaCodigoPagamento = nullptr;
    const char* descricaoCodigoPagamento = nullptr;
    const char* rotuloCodigoPagamento = nullptr;
    const char* numReferencia = nullptr;
    const char* fgts = nullptr;
};

QWidget* cmEditSemNome(QWidget* pai, const char* campo, int largura = 0, int maximo = 0)
{
    return cmEdit(pai, "", campo, largura, maximo);
}

void cmTributo(TGradeModalidade& g, const TNomesTributo& n)
{
    QWidget* p = g.Painel();
    auto* tipo = cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), n.listaContribuinte, 4);
    g.Inteiro(tipo);
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    if (n.codigoPagamento) {
        QWidget* codigo = cmEdit(p, n.codigoPagamento, "CODIGO_PARAMETRO_PAG_INSS", 60);
        QWidget* busca = cmBusca(p, n.buscaCodigoPagamento);
        QWidget* descricao = n.descricaoCodigoPagamento ? static_cast<QWidget*>(cmTexto(p, n.descricaoCodigoPagamento, "DESCRICAO_PARAMETRO_PAG_INSS"))
                                                        : cmRotulo(p, "");
        QLabel* rotulo = n.rotuloCodigoPagamento ? cmRotuloCampo(p, n.rotuloCodigoPagamento, QString()) : nullptr;
        if (n.painelCodigoPagamento)
            g.Inteiro(cmPainelCampo(p, n.painelCodigoPagamento, QStringLiteral("Código de Pagamento"), {codigo, busca, descricao}, rotulo));
        else
            g.Campo(QStringLiteral("Código de Pagamento"), {codigo, busca, descricao});
    }
    QLabel* rotuloExercicio = cmRotuloCampo(p, n.rotuloExercicio, QString());
    QWidget* exercicio = n.editExercicio ? cmEdit(p, n.editExercicio, "EXERCICIO", 90, 8) : cmEditSemNome(p, "EXERCICIO", 90, 8);
    g.Inteiro(cmPainelCampo(p, n.dataExercicio, QStringLiteral("Exercício"), {exercicio}, rotuloExercicio));
    if (n.parcela)
        g.Inteiro(cmPainelCampo(p, n.parcela, QStringLiteral("Nº Parcela / Notificação"), {cmEditSemNome(p, "NUMERO_PARCELA_NOTIFICACAO", 120)}));
    if (n.receita)
        g.Inteiro(cmPainelCampo(p, n.receita, QStringLiteral("Receita Bruta Acumulada"),
                                {cmValor(p, "", "VALOR_RECEITA_BRUTA_ACUMULADA")}));
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(p, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    QLabel* rotuloReferencia = n.rotuloReferencia ? cmRotuloCampo(p, n.rotuloReferencia, QStringLiteral("Nº Referência")) : nullptr;
    QWidget* referencia = n.referencia ? cmEdit(p, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170) : cmEditSemNome(p, "NUMERO_REFERENCIA_TRIBUTO", 170);
    if (n.numReferencia)
        g.Inteiro(cmPainelCampo(p, n.numReferencia, QStringLiteral("Nº Referência"), {referencia}, rotuloReferencia));
    else if (rotuloReferencia)
        g.Lado({rotuloReferencia, referencia});
    else
        g.Campo(QStringLiteral("Nº Referência"), {referencia});
    if (n.outrasEntidades)
        g.Inteiro(cmPainelCampo(p, n.outrasEntidades, QStringLiteral("Valor Outras Entidades"), {cmValor(p, "", "VALOR_OUTRAS_ENTIDADES")}));
    if (n.ie)
        g.Inteiro(cmPainelCampo(p, n.ie, QStringLiteral("Inscrição Estadual / Município"), {cmEditSemNome(p, "INSCRICAO_ESTADUAL", 170)}));
    if (n.dividaAtiva)
        g.Inteiro(cmPainelCampo(p, n.dividaAtiva, QStringLiteral("Dívida Ativa / Nº Etiqueta"), {cmEditSemNome(p, "CODIGO_DIVIDA_ATIVA", 170)}));
    if (n.honorario)
        g.Inteiro(cmPainelCampo(p, n.honorario, QStringLiteral("Valor Honorário"), {cmValor(p, "", "VALOR_HONORARIO")}));
    if (n.fgts)
        g.Inteiro(cmPainelCampo(p, n.fgts, QStringLiteral("FGTS / Lacre"),
                                {cmEditSemNome(p, "ID_FGTS", 120), cmEditSemNome(p, "NUMERO_LACRE_CONECT_SOCIAL", 120),
                                 cmEditSemNome(p, "DIGITO_LACRE_CONECT_SOCIAL", 36)}));
    if (n.tipoServico) {
        auto* servico = cmGrupo(p, n.grupoServico, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), n.listaServico, 4);
        auto* painel = cmPainel(p, n.tipoServico);
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        servico->setParent(painel);
        h->addWidget(servico);
        g.Inteiro(painel);
    }
}

struct TNomesIpva {
    const char* contribuinte;
    const char* parcela = nullptr;
    TListaCodigo listaParcela = TListaCodigo::ParcelaIpvaItauBradesco;
    const char* painelParcela = nullptr;
    bool novoRenavam = false;
};

void cmIpva(TGradeModalidade& g, const TNomesIpva& n)
{
    QWidget* p = g.Painel();
    g.Inteiro(cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCnpjUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    g.Campo(QStringLiteral("Renavam"), {cmEditSemNome(p, n.novoRenavam ? "NOVO_RENAVAM" : "RENAVAM", 150, 20)});
    g.Campo(QStringLiteral("UF / Município"), {cmEditSemNome(p, "UNIDADE_FEDERATIVA", 40, 2), cmEditSemNome(p, "CODIGO_MUNICIPIO", 90, 10)});
    g.Campo(QStringLiteral("Placa / Exercício"), {cmEditSemNome(p, "PLACA", 90, 10), cmEditSemNome(p, "EXERCICIO", 60, 4)});
    if (n.parcela) {
        auto* parcela = cmGrupo(p, n.parcela, QStringLiteral("Parcela"), n.listaParcela, 3);
        if (n.painelParcela) {
            auto* painel = cmPainel(p, n.painelParcela);
            auto* h = new QHBoxLayout(painel);
            h->setContentsMargins(0, 0, 0, 0);
            parcela->setParent(painel);
            h->addWidget(parcela);
            g.Inteiro(painel);
        } else {
            g.Inteiro(parcela);
        }
    }
}

struct TNomesContas {
    const char* leiaute;
    const char* codigo;
    const char* blocos[4];
    const char* vencimento;
    const char* pagamento;
    const char* valor;
    const char* fgts = nullptr;  // the "Pagamento de FGTS" box
};

// Bills and taxes with barcode: the barcode or its four blocks, the dates and the amount.
void cmContas(TGradeModalidade& g, const TNomesContas& n)
{
    QWidget* p = g.Painel();
    g.Inteiro(cmLeiaute(p, n.leiaute));
    g.Campo(QStringLiteral("Código de Barras"), {cmEdit(p, n.codigo, "CODIGO_BARRA_BOLETO", 360, 44)});
    g.Campo(QStringLiteral("Linha Digitável"),
            {cmEdit(p, n.blocos[0], "LINHA_DIGITAVEL_BLOCO1", 110, 12), cmEdit(p, n.blocos[1], "LINHA_DIGITAVEL_BLOCO2", 110, 12),
             cmEdit(p, n.blocos[2], "LINHA_DIGITAVEL_BLOCO3", 110, 12), cmEdit(p, n.blocos[3], "LINHA_DIGITAVEL_BLOCO4", 110, 12)});
    g.Campo(QStringLiteral("Vencimento / Pagamento"),
            {cmEdit(p, n.vencimento, "DATA_VENCIMENTO_BOLETO", 100), cmEdit(p, n.pagamento, "DATA_PAGAMENTO_BOLETO", 100)});
    g.Campo(QStringLiteral("Valor"), {cmValor(p, n.valor, "VALOR")});
    if (n.fgts)
        g.Inteiro(cmMarca(p, n.fgts, QStringLiteral("Pagamento de FGTS"), true));
    g.Campo(QStringLiteral("FGTS / Lacre"),
            {cmEditSemNome(p, "ID_FGTS", 120), cmEditSemNome(p, "NUMERO_LACRE_CONECT_SOCIAL", 120), cmEditSemNome(p, "DIGITO_LACRE_CONECT_SOCIAL", 36)});
}

struct TNomesPix {
    const char* tipoChave;
    TListaCodigo listaChave = TListaCodigo::TipoChavePix;
    const char* chave;
    const char* qrcode;
    const char* finalidade;
    TListaCodigo listaFinalidade;
    const char* tipoConta;
};

void cmPix(TGradeModalidade& g, const TNomesPix& n)
{
    QWidget* p = g.Painel();
    g.Lado({cmGrupo(p, n.tipoChave, QStringLiteral("Tipo de Chave"), n.listaChave, 2),
            cmGrupo(p, n.tipoConta, QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPix, 1)});
    g.Campo(QStringLiteral("Chave Pix"), {cmMemo(p, n.chave, "CHAVE_PIX", 40)});
    g.Campo(QStringLiteral("Pix QR-CODE"), {cmMemo(p, n.qrcode, "PIX_QRCODE", 56)});
    g.Inteiro(cmGrupo(p, n.finalidade, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), n.listaFinalidade, 4));
    for (auto* m : p->findChildren<TDBMemo*>())
        m->setMinimumWidth(460);
}

}  // namespace

// --- TGrupoEscolha -----------------------------------------------------------------------------------------

TGrupoEscolha::TGrupoEscolha(const QString& titulo, const QStringList& itens, QWidget* parent) : QGroupBox(titulo, parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(0);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        v->addWidget(b);
        Itens << b;
        connect(b, &QRadioButton::clicked, this, [this, i] { emit Escolhido(i); });
    }
    SetItemIndex(0);
}

int TGrupoEscolha::ItemIndex() const
{
    for (int i = 0; i < Itens.size(); ++i)
        if (Itens[i]->isChecked())
            return i;
    return -1;
}

void TGrupoEscolha::SetItemIndex(int indice)
{
    for (int i = 0; i < Itens.size(); ++i) {
        Itens[i]->setAutoExclusive(false);
        Itens[i]->setChecked(i == indice);
        Itens[i]->setAutoExclusive(true);
    }
}

QString TGrupoEscolha::TextoEscolhido() const
{
    const int i = ItemIndex();
    return i < 0 ? QString() : Itens[i]->text();
}

// --- The tabs ------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaTopo()
{
    auto* topo = cmPainel(Panel_Client, "Panel1");
    TGradeModalidade g(topo);
    auto* banco = cmEdit(topo, "DBEdit2", "CODIGO_BANCO_MODALIDADE", 60);
    g.Campo(QStringLiteral("&Banco"), {banco, cmBusca(topo, "SpeedButton6", QStringLiteral("Pesquisa Banco")),
                                       cmTexto(topo, "DBText2", "BANCO_MODALIDADE"),
                                       cmBotao(topo, "SpeedButton7", QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"))});
    auto* pc = nomeia(new QTabWidget(Panel_Client), "PageControl1");
    auto* v = new QVBoxLayout(Panel_Client);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(topo);
    v->addWidget(pc, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaBradesco()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* aba = nomeia(new QWidget(pc1), "TabBradesco");
    pc1->addTab(aba, LegendaAba(TAbaModalidade::Bradesco));
    auto* v = new QVBoxLayout(aba);
    auto* cabeca = new QWidget(aba);
    TGradeModalidade gc(cabeca);
    auto* nome = cmEdit(cabeca, "DBEdit32", "RAZAO_SOCIAL_FAVORECIDO");
    nome->setMinimumWidth(360);
    gc.Campo(QStringLiteral("Favorecido"), {nome});
    auto* tipo = cmGrupo(cabeca, "rgTipoPessoaBradescoPagfor", QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
    tipo->setFlat(true);
    gc.Campo(QStringLiteral("CNPJ/CPF"), {tipo, cmEdit(cabeca, "DBEditCnpjCpfBrd", "CNPJ_CPF_FAVORECIDO", 170, 18)});
    gc.Campo(QStringLiteral("Forma de Lançamento"),
             {cmSeletor(cabeca, "DBComboBox1", TAbaModalidade::Bradesco), new QLabel(QStringLiteral("Valor"), cabeca),
              cmValor(cabeca, "DBEdit1", "VALOR")});
    v->addWidget(cabeca);
    auto* pg = nomeia(new QTabWidget(aba), "PageControl2");
    v->addWidget(pg, 1);

    {
        auto* f = cmFolha(pg, "TabSheet_cc", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        g.Campo(QStringLiteral("Banco"), {cmEdit(f, "DBEdit19", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, "SpeedButton2"),
                                          cmTexto(f, "DBTextBancoCreditoBrd", "BANCO_CREDITO")});
        g.Campo(QStringLiteral("Agência / Conta"),
                {cmEdit(f, "DBEditAgenciaBrd", "CODIGO_AGENCIA_FORNECEDOR", 70, 5), cmEdit(f, "DBEditDigitoAgenciaBrd", "DIGITO_AGENCIA_FORNECEDOR", 36, 2),
                 cmEdit(f, "DBEditContaBrd", "CONTA_CORRENTE_FORNECEDOR", 120, 20), cmEdit(f, "DBEditDigitoContaBrd", "DIGITO_CONTA_FORNECEDOR", 36, 3)});
        auto* documento = cmGrupo(f, "DuvuviRadioGroup5", QString(), TListaCodigo::TipoDocumentoPagfor, 3);
        g.Lado({cmGrupo(f, "DuvuviRadioGroup1", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca), documento});
        auto* rotuloDoc = cmRotuloCampo(f, "Label45", QStringLiteral("Tipo de Documento"));
        g.Lado({rotuloDoc});
        auto* rotuloHora = cmRotuloCampo(f, "Label3", QStringLiteral("Horário de Consulta de Saldo"));
        g.Campo(QString(), {rotuloHora, cmEdit(f, "DuvuviDBDateTimeEdit1", "HORA_CONSULTA_SALDO", 70)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabSheet_doc", QStringLiteral("DOC - Documento de Ordem de Crédito"));
        TGradeModalidade g(f);
        g.Campo(QStringLiteral("Banco"), {cmEdit(f, "DBEdit26", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, "SpeedButton3")});
        g.Lado({cmGrupo(f, "DuvuviRadioGroup2", QStringLiteral("Tipo DOC/TED"), TListaCodigo::TitularidadePagfor),
                cmGrupo(f, "DuvuviDBRadioGroup1", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPagforDoc, 2)});
        g.Inteiro(cmGrupo(f, "DuvuviRadioGroup3", QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforDoc, 3));
        // The purpose of the payable title itself; bound to the title by Liga.
        auto* titulo = cmGrupo(f, "DuvuviRadioGroup4", QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforTitulo, 2);
        titulo->setProperty(kCampoModalidade, QVariant());
        titulo->setProperty("campoTitulo", QStringLiteral("FINALIDADE_DOC"));
        g.Inteiro(titulo);
        g.Campo(QString(), {cmRotuloCampo(f, "Label2", QStringLiteral("Horário de Consulta de Saldo")),
                            cmEdit(f, "DuvuviDBDateTimeEdit4", "HORA_CONSULTA_SALDO", 70)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabSheet_terceiro", QStringLiteral("Título de Terceiro"));
        TGradeModalidade g(f);
        QWidget* p = f;
        g.Campo(QStringLiteral("Banco do Título"),
                {cmEdit(p, "edBanco", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, "B_Banco_Pagfor", QStringLiteral("Pesquisa Banco")),
                 cmRotulo(p, "lbbanco"), cmBotao(p, "SpeedButton5", QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"))});
        g.Campo(QStringLiteral("Tipo Código Barra"),
                {cmEdit(p, "dbtTipoCodBar", "ID_TIPO_CODBAR", 60), cmBusca(p, "psqTipoCodBar"), cmRotulo(p, "lblTipoCodBar")});
        auto* caixa = new QWidget(p);
        auto* cv = new QGridLayout(caixa);
        cv->setContentsMargins(0, 0, 0, 0);
        auto* rotulo = cmRotuloCampo(caixa, "lb_Linha_Barra", QStringLiteral("Código de Barra"));
        cv->addWidget(rotulo, 0, 0);
        cv->addWidget(cmEntrada(caixa, "ed_Codigo_Barra"), 1, 0);
        cv->addWidget(cmBotao(caixa, "SpeedButton1", QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras")), 1, 1);
        g.Lado({cmLeiaute(p, "rg_Linha_Barra"), caixa});
        auto* grade = nomeia(new TDBGrid(p), "dbgCampoBoletoBrd");
        grade->setMaximumHeight(130);
        g.Inteiro(grade);
        auto* valor = nomeia(new TDBEdit(p), "dbeCampoBoletoBrd");
        valor->setProperty(kCampoGrade, QStringLiteral("VALOR_CAMPO"));
        valor->setFixedWidth(220);
        g.Campo(QStringLiteral("Valor do campo"), {valor});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabSheet_ChequeOp", QStringLiteral("Cheque OP"));
        TGradeModalidade g(f);
        g.Campo(QStringLiteral("Instrução"), {cmEdit(f, "Edit1", "INSTRUCAO", 330, 40)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDDA", QStringLiteral("Rastreamento de Títulos (DDA)"));
        TGradeModalidade g(f);
        g.Campo(QStringLiteral("Banco"), {cmEdit(f, "DBEdit115", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, "SpeedButton4")});
        g.Campo(QStringLiteral("Código de Rastreamento"), {cmEdit(f, "DBEditRastreamentoBrd", "CODIGO_RASTREAMENTO", 220, 30)});
        g.Lado({cmGrupo(f, "cxDBRadioGroup10", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca),
                cmGrupo(f, "cxDBRadioGroup18", QStringLiteral("Tipo de Documento"), TListaCodigo::TipoDocumentoPagfor, 2)});
        auto* painel = cmPainel(f, "Panel14");
        TGradeModalidade gp(painel);
        gp.Campo(QStringLiteral("Moeda / Dígito"), {cmEditSemNome(painel, "MOEDA", 36, 1), cmEditSemNome(painel, "DIGITO_CODIGO_BARRA", 36, 1)});
        gp.Campo(QStringLiteral("Campo Livre"), {cmEditSemNome(painel, "CAMPO_LIVRE", 240, 25)});
        gp.Campo(QStringLiteral("Reconhecimento / Alegação"),
                 {cmEditSemNome(painel, "RECONHECIMENTO_DIVIDA", 36, 2), cmEditSemNome(painel, "CODIGO_MOTIVO_ALEGACAO", 60, 4)});
        g.Inteiro(painel);
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaHsbc()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* aba = nomeia(new QWidget(pc1), "TabHSBC");
    pc1->addTab(aba, LegendaAba(TAbaModalidade::HSBC));
    auto* v = new QVBoxLayout(aba);
    auto* cabeca = new QWidget(aba);
    TGradeModalidade gc(cabeca);
    auto* nome = cmEdit(cabeca, "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO");
    nome->setMinimumWidth(360);
    gc.Campo(QStringLiteral("Favorecido"), {nome});
    auto* tipo = cmGrupo(cabeca, "rgTipoPessoaHSBC", QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
    tipo->setFlat(true);
    gc.Campo(QStringLiteral("CNPJ/CPF"), {tipo, cmEdit(cabeca, "DBEdit5", "CNPJ_CPF_FAVORECIDO", 170, 18)});
    gc.Campo(QStringLiteral("Forma de Lançamento"), {cmSeletor(cabeca, "DBComboBox2", TAbaModalidade::HSBC),
                                                     new QLabel(QStringLiteral("Valor"), cabeca), cmValor(cabeca, "DBEdit3", "VALOR")});
    v->addWidget(cabeca);
    auto* pg = nomeia(new QTabWidget(aba), "PageControl3");
    v->addWidget(pg, 1);
    {
        auto* f = cmFolha(pg, "TabSheet1", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"DBEdit6", "SpeedButton8", "DBTextBancoCreditoHSBC", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"});
        g.Lado({cmGrupo(f, "DuvuviDBRadioGroup6", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca),
                cmGrupo(f, "rgCamaraCompensacaoHSBC", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoDocTed)});
        g.Inteiro(cmGrupo(f, "DuvuviDBRadioGroup12", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeHsbc, 3));
        g.Campo(QString(), {cmRotuloCampo(f, "Label17", QStringLiteral("Código de Pagamento")), cmEdit(f, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", 60),
                            cmBusca(f, "SpeedButton9"), cmTexto(f, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS")});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabSheet2", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
        TGradeModalidade g(f);
        cmBoleto(g, {"DBEdit13", "SpeedButton10", "Label21", "SpeedButton11", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC",
                     "rgTipoLayoutHSBC", "Label20", "edtCodBarHSBC", "SpeedButton12", "dbgCampoBoletoHSBC", "dbeCampoBoletoHSBC"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaBrasil()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1, {"TabBrasil", "pgFormaLancBB", "pnlFavorecidoBB", "dbeFavorecidoBB", "pnlDadosFavorecidoBB", "rgTipoPessoaBB", "dbeCnpjCpfBB", "dbeValorBB"},
                     TAbaModalidade::Brasil, cmSeletor(this, "dbFormaLancamento", TAbaModalidade::Brasil));
    {
        auto* f = cmFolha(pg, "TabCreditoCCBB", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"dbeCodBancoForn", "psqBancoBB1", "dbtBancoCreditoBB", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"});
        g.Inteiro(cmGrupo(f, "rgCamaraCompensacaoBB", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoDocTed, 2));
        auto* painel = cmPainel(f, "pnlTipoServPagBB");
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(cmGrupo(painel, "rgTipoServicoBB", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeBrasilCredito, 3));
        g.Inteiro(painel);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaBB", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "cadBancoBB", "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB",
                     "rgTipoLayoutBB", "lblCodBarBB", "edtCodBarBB", "btnApagaCodBarBB", "dbgCampoBoletoBB", "dbeCampoBoletoBB"});
        g.Lado({cmGrupo(f, "rgTipoServicoDupBB", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeTributo, 2),
                cmMarca(f, "ckPagFGTSBB", QStringLiteral("Pagamento de FGTS"), false)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoBB", QStringLiteral("Tributo"));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteBB", TListaCodigo::ContribuinteCnpjUm, "pnlDataExercicioBB", "lblExercicioBB"};
        n.parcela = "pnlParcelaTributoBB";
        n.receita = "pnlReceitaTributoBB";
        n.outrasEntidades = "pnlValorOutrasEntidadesBB";
        n.ie = "pnlIeTributoBB";
        n.dividaAtiva = "pnlDividaAtivaTributoBB";
        n.tipoServico = "pnlTipoServicoTributoBB";
        n.grupoServico = "rgTipoServicoTributoBB";
        n.fgts = "pnlFGTSBB";
        cmTributo(g, n);
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaReal()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabReal", "pgFormaLancReal", "pnlFavorecidoReal", "dbeFavorecidoReal", "pnlDadosFavorecidoReal", "rgTipoPessoaReal",
                      "dbeCnpjCpfReal", "dbeValorReal"},
                     TAbaModalidade::Real, cmSeletor(this, "dbFormaLancamentoReal", TAbaModalidade::Real));
    {
        auto* f = cmFolha(pg, "TabCreditoCCReal", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"dbeCodBancoFornReal", "psqBancoReal1", "dbtBancoCreditoReal", "dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal", "dbDigCcFornReal"});
        g.Inteiro(cmGrupo(f, "rgCamaraCompensacaoReal", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoDocTed, 2));
        g.Inteiro(cmGrupo(f, "rgTipoServicoReal", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeRealCredito, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaReal", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "cadBancoReal", "dbtTipoCodBarReal", "psqTipoCodBarReal",
                     "lblTipoCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "edtCodBarReal", "SpeedButton16", "dbgCampoBoletoReal",
                     "dbeCampoBoletoReal"});
        g.Lado({cmGrupo(f, "rgTipoServicoDupReal", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeTributo, 2),
                cmMarca(f, "ckPagFGTSReal", QStringLiteral("Pagamento de FGTS"), false)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoReal", QStringLiteral("Tributo "));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteReal", TListaCodigo::ContribuinteCnpjUm, "pnlDataExercicio", "lblExercicio"};
        n.parcela = "pnlParcelaTributoReal";
        n.receita = "pnlReceitaTributoReal";
        n.outrasEntidades = "pnlValorOutrasEntidadesReal";
        n.ie = "pnlIeTributoReal";
        n.dividaAtiva = "pnlDividaAtivaTributoReal";
        n.tipoServico = "pnlTipoServicoTributoReal";
        n.grupoServico = "rgTipoServicoTributoReal";
        n.rotuloReferencia = "lblReferenciaTributo";
        n.referencia = "dbeReferenciaTributo";
        n.fgts = "pnlFGTSReal";
        cmTributo(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabIpvaReal", QStringLiteral("Ipva"));
        TGradeModalidade g(f);
        TNomesIpva n{"rgTipoContribuinteIpvaReal"};
        n.parcela = "rgParcelaIpvaReal";
        n.listaParcela = TListaCodigo::ParcelaIpvaReal;
        n.painelParcela = "pnlParcelaIpvaReal";
        cmIpva(g, n);
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaUnibanco()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabUnibanco", "pgFormaLancUnb", "pnlFavorecidoUnb", "dbeFavorecidoUnb", "pnlDadosFavorecidoUnb", "rgTipoPessoaUnb",
                      "dbeCnpjCpfUnb", "dbeValorUnb"},
                     TAbaModalidade::Unibanco, cmSeletor(this, "dbFormaLancamentoUnb", TAbaModalidade::Unibanco));
    {
        auto* f = cmFolha(pg, "TabCreditoCCUnb", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"dbeCodBancoFornUnb", "psqBancoUnb1", "dbtBancoCreditoUnb", "dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb", "dbDigCcFornUnb"});
        g.Inteiro(cmGrupo(f, "rgCamaraCompensacaoUnb", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoUnibanco, 3));
        g.Inteiro(cmGrupo(f, "rgTipoServicoUnb", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeUnibancoCredito, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaUnb", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "cadBancoUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb",
                     "rgTipoLayoutUnb", "lblCodBarUnb", "edtCodBarUnb", "SpeedButton18", "dbgCampoBoletoUnb", "dbeCampoBoletoUnb"});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoUnb", QStringLiteral("Tributo"));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteUnb", TListaCodigo::ContribuinteCpfUm, "pnlDataExercicioUnb", "lblExercicioUnb"};
        n.parcela = "pnlParcelaTributoUnb";
        n.receita = "pnlReceitaTributoUnb";
        n.outrasEntidades = "pnlValorOutrasEntidadesUnb";
        n.ie = "pnlIeTributoUnb";
        n.dividaAtiva = "pnlDividaAtivaTributoUnb";
        n.tipoServico = "pnlTipoServicoTributoUnb";
        n.grupoServico = "rgTipoServicoTributoUnb";
        n.rotuloReferencia = "lblReferenciaTributoUnb";
        n.referencia = "dbeReferenciaTributoUnb";
        n.fgts = "pnlFGTSUnb";
        cmTributo(g, n);
        // The GPS identifier kind and payment code of the fixed list.
        auto* painel = cmPainelCampo(f, "pnlTipoDocumentoTribUnb", QStringLiteral("Tipo de Identificador GPS"),
                                     {cmEdit(f, "dbeTipoDocUnb", "TIPO_DOCUMENTO", 40, 1), cmBusca(f, "psqTipoDocUnb")});
        g.Inteiro(painel);
        g.Campo(QStringLiteral("Código de Pagamento GPS"), {cmEdit(f, "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO", 70, 10), cmBusca(f, "psqCodPagGPSUnb")});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaCitibank()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabCitibank", "pgFormaLancCtb", "pnlFavorecidoCtb", "dbeFavorecidoCtb", "pnlDadosFavorecidoCtb", "rgTipoPessoaCtb",
                      "dbeCnpjCpfCtb", "dbeValorCtb"},
                     TAbaModalidade::Citibank, cmSeletor(this, "dbFormaLancamentoCtb", TAbaModalidade::Citibank));
    {
        auto* f = cmFolha(pg, "TabCreditoCCCtb", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"dbeCodBancoFornCtb", "psqBancoCtb1", "dbtBancoCreditoCtb", "dbAgFornCtb", "dbDigAgFornCtb", "dbCcFornCtb", "dbDigCcFornCtb"});
        g.Inteiro(cmPainelCampo(f, "pnlFilialCCCtb", QStringLiteral("Filial de Destino"),
                                {cmEdit(f, "dbeFilialCitiBank", "CODIGO_FILIAL", 50, 3), cmBusca(f, "psqFilialCitiBank"), cmRotulo(f, "lblFilialCitiBank")}));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaCtb", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "cadBancoCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb",
                     "rgTipoLayoutCtb", "lblCodBarCtb", "edtCodBarCtb", "SpeedButton20", "dbgCampoBoletoCtb", "dbeCampoBoletouCtb"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaItau()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabItau", "pgFormaLancItau", "pnlFavorecidoItau", "dbeFavorecidoItau", "pnlDadosFavorecidoItau", "rgTipoPessoaItau",
                      "dbeCnpjCpfItau", "dbeValorItau"},
                     TAbaModalidade::Itau, cmSeletor(this, "dbFormaLancamentoItau", TAbaModalidade::Itau));
    {
        auto* f = cmFolha(pg, "TabCreditoCCItau", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        TNomesConta n{"dbeCodBancoFornItau", "psqBancoItau1", "dbtBancoCreditoItau", "dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"};
        n.rotuloAgencia = "lblAgFornItau";
        n.rotuloDigitoAgencia = "lblDigAgFornItau";
        n.rotuloConta = "lblContaFornItau";
        n.rotuloDigitoConta = "lblDigContaFornItau";
        cmConta(g, n);
        g.Inteiro(cmGrupo(f, "rgTipoServicoItau", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeItauCredito, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaItau", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "cadBancoItau", "dbtTipoCodBarItau", "psqTipoCodBarItau",
                     "lblTipoCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "edtCodBarItau", "SpeedButton22", "dbgCampoBoletoItau",
                     "dbeCampoBoletoItau"});
        auto* pagador = cmPainel(f, "pnlPagadorItau");
        TGradeModalidade gp(pagador);
        auto* tipoPagador = cmGrupo(pagador, "rgTipoPessoaPagadorItau", QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_PAGADOR");
        tipoPagador->setFlat(true);
        gp.Campo(QStringLiteral("Pagador"), {cmEdit(pagador, "dbeRazaoSocialPagadorItau", "RAZAO_SOCIAL_PAGADOR", 260), tipoPagador,
                                             cmEdit(pagador, "dbeCnpjCpfPagadorItau", "CNPJ_CPF_PAGADOR", 150, 18)});
        auto* tipoSacador = cmGrupo(pagador, "rgTipoPessoaSacadorItau", QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_SACADOR");
        tipoSacador->setFlat(true);
        gp.Campo(QStringLiteral("Sacador"), {cmEdit(pagador, "dbeRazaoSocialSacadorItau", "RAZAO_SOCIAL_SACADOR", 260), tipoSacador,
                                             cmEdit(pagador, "dbeCnpjCpfSacadorItau", "CNPJ_CPF_SACADOR", 150, 18)});
        g.Inteiro(pagador);
        g.Inteiro(cmGrupo(f, "rgTipoServicoDupItau", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeTituloItauBradesco, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoItau", QStringLiteral("Tributo"));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteItau", TListaCodigo::ContribuinteCpfUm, "pnlDataExercicioItau", "lblExercicioItau"};
        n.parcela = "pnlParcelaTributoItau";
        n.receita = "pnlReceitaTributoItau";
        n.outrasEntidades = "pnlValorOutrasEntidadesItau";
        n.ie = "pnlIeTributoItau";
        n.dividaAtiva = "pnlDividaAtivaTributoItau";
        n.honorario = "pnlHonorarioItau";
        n.painelCodigoPagamento = "pnlCodigoPagamento";
        n.codigoPagamento = "dbtCodigoPagamentoItau";
        n.buscaCodigoPagamento = "psqCodigoPagamentoItau";
        n.descricaoCodigoPagamento = "dbtDescricaoPagamentoItau";
        n.tipoServico = "pnlTipoServicoTributoItau";
        n.grupoServico = "rgTipoServicoTributoItau";
        n.listaServico = TListaCodigo::FinalidadeTributoItauBradesco;
        n.numReferencia = "pnlNumReferenciaItau";
        cmTributo(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabIpvaItau", QStringLiteral("Ipva"));
        TGradeModalidade g(f);
        TNomesIpva n{"rgTipoContribuinteIpvaItau"};
        n.parcela = "rgParcelaIpvaItau";
        cmIpva(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "tbPIX", QStringLiteral("Pix"));
        TGradeModalidade g(f);
        cmPix(g, {"cxTipoChave", TListaCodigo::TipoChavePix, "memoChave", "memoQRCode", "cxDBRG_itau_pix", TListaCodigo::FinalidadeItauCredito,
                  "rgTipoContaPixItau"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaSantander()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabSantander", "pgFormaLancSantander", "pnlFavorecidoSantander", "dbeFavorecidoSantander", "pnlDadosFavorecidoSantander",
                      "rgTipoPessoaSantander", "dbeCnpjCpfSantander", "dbeValorSantander"},
                     TAbaModalidade::Santander, cmSeletor(this, "dbFormaLancamentoSantander", TAbaModalidade::Santander));
    // The electronic-payment remark of the title (a column of the payable, not of this row).
    auto* observacao = cmPainel(pg->parentWidget(), "pnlObservacao");
    auto* ho = new QHBoxLayout(observacao);
    ho->setContentsMargins(6, 0, 6, 0);
    ho->addWidget(new QLabel(QStringLiteral("Observação Pag. Eletrônico"), observacao));
    auto* edt = nomeia(new QPlainTextEdit(observacao), "edtObservacaoPagforSantander");
    edt->setFixedHeight(36);
    edt->setReadOnly(true);
    ho->addWidget(edt, 1);
    static_cast<QVBoxLayout*>(pg->parentWidget()->layout())->insertWidget(2, observacao);
    {
        auto* f = cmFolha(pg, "TabCreditoCCSantander", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"dbeCodBancoFornSantander", "psqBancoSantander1", "dbtBancoCreditoSantander", "dbAgFornSantander", "dbDigAgFornSantander",
                    "dbCcFornSantander", "dbDigCcFornSantander"});
        auto* conta = cmPainel(f, "pnlTipoContaSantander");
        (new QHBoxLayout(conta))->addWidget(cmGrupo(conta, "rgTipoContaSantander", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaSantander));
        auto* camara = cmPainel(f, "pnlCamaraCompensacaoSantander");
        (new QHBoxLayout(camara))
            ->addWidget(cmGrupo(camara, "rgCamaraCompensacaoSantander", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoSantander, 2));
        auto* fgts = cmPainel(f, "pnlFGTSSantander");
        g.Lado({conta, camara, fgts});
        auto* servico = cmPainel(f, "pnlTipoServicoSantander");
        (new QHBoxLayout(servico))
            ->addWidget(cmGrupo(servico, "rgTipoServicoSantander", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeSantander, 3));
        g.Inteiro(servico);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaSantander", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander", "cadBancoSantander", "dbtTipoCodBarSantander",
                     "psqTipoCodBarSantander", "lblTipoCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", "edtCodBarSantander",
                     "SpeedButton23", "dbgCampoBoletoSantander", "dbeCampoBoletoSantander"});
        g.Inteiro(cmGrupo(f, "rgTipoServicoDupSantander", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeSantander, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoSantander", QStringLiteral("Tributo"));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteSantander", TListaCodigo::ContribuinteCpfUm, "pnlDataExercicioSantander", "lblExercicioSantander"};
        n.parcela = "pnlParcelaTributoSantander";
        n.receita = "pnlReceitaTributoSantander";
        n.outrasEntidades = "pnlValorOutrasEntidadesSantander";
        n.ie = "pnlIeTributoSantander";
        n.dividaAtiva = "pnlDividaAtivaTributoSantander";
        n.tipoServico = "pnlTipoServicoTributoSantander";
        n.grupoServico = "rgTipoServicoTributoSantander";
        n.rotuloReferencia = "lblReferenciaTributoSantander";
        n.referencia = "dbeReferenciaTributoSantander";
        cmTributo(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabIpvaSantander", QStringLiteral("Ipva"));
        TGradeModalidade g(f);
        TNomesIpva n{"rgTipoContribuinteIpvaSantander"};
        n.novoRenavam = true;
        cmIpva(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabContasTributosComCodigoBarrasSantander", QStringLiteral("Contas e Tributos com Código de Barras"));
        TGradeModalidade g(f);
        cmContas(g, {"rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtCodBarraSantanderCtaTriComCodigoBarra",
                     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra", "edtLinDig3SantanderCtaTriComCodigoBarra",
                      "edtLinDig4SantanderCtaTriComCodigoBarra"},
                     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtDataPagamentoSantanderCtaTriComCodigoBarra",
                     "edtValorSantanderCtaTriComCodigoBarra"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaBradescoCnab240()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAba(pc1,
                     {"TabBradescoCNAB240", "pgFormaLancBradesco", "pnlFavorecidoBradesco", "dbeFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
                      "rgTipoPessoaBradesco", "dbeCnpjCpfBradesco", "dbeValorBradesco"},
                     TAbaModalidade::BradescoCnab240, cmSeletor(this, "DBCBFormaLancamentoBradesco", TAbaModalidade::BradescoCnab240));
    {
        auto* f = cmFolha(pg, "TabCreditoCCBradesco", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        TNomesConta n{"dbeCodBancoFornBradesco", "psqBancoBradesco", "dbtBancoCreditoBradesco", "dbAgFornBradesco", "dbDigAgFornBradesco",
                      "dbCcFornBradesco", "dbDigCcFornBradesco"};
        n.rotuloAgencia = "lblAgFornBradesco";
        n.rotuloDigitoAgencia = "lblDigAgFornBradesco";
        n.rotuloConta = "lblContaFornBradesco";
        n.rotuloDigitoConta = "lblDigContaFornBradesco";
        cmConta(g, n);
        g.Inteiro(cmGrupo(f, "rgTipoServicoBradesco", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeBradescoCnab240, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabDupBancariaBradesco", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco", "cadBancoBradesco", "dbtTipoCodBarBradesco",
                     "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "rgTipoLayoutBradesco", "lblCodBarBradesco", "edtCodBarBradesco",
                     "SpeedButton26", "dbgCampoBoletoBradesco", "DBEdit157"});
        g.Inteiro(cmGrupo(f, "rgTipoServicoDupBradesco", QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), TListaCodigo::FinalidadeTituloItauBradesco, 3));
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabTributoBradesco", QStringLiteral("Tributo"));
        TGradeModalidade g(f);
        TNomesTributo n{"rgTipoContribuinteBradesco", TListaCodigo::ContribuinteCnpjUm, "pnlDataExercicioBradesco", "lblExercicioBradesco"};
        n.parcela = "pnlParcelaTributoBradesco";
        n.receita = "pnlReceitaTributoBradesco";
        n.outrasEntidades = "pnlValorOutrasEntidadesBradesco";
        n.ie = "pnlIeTributoBradesco";
        n.dividaAtiva = "pnlDividaAtivaTributoBradesco";
        n.honorario = "pnlHonorarioBradesco";
        n.painelCodigoPagamento = "pnlCodigoPagamentoBradesco";
        n.codigoPagamento = "dbtCodigoPagamentoBradesco";
        n.buscaCodigoPagamento = "psqCodigoPagamentoBradesco";
        n.descricaoCodigoPagamento = "dbtDescricaoPagamentoBradesco";
        n.tipoServico = "pnlTipoServicoTributoBradesco";
        n.grupoServico = "rgTipoServicoTributoBradesco";
        n.listaServico = TListaCodigo::FinalidadeTributoItauBradesco;
        n.numReferencia = "pnlNumReferenciaBradesco";
        cmTributo(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabIpvaBradeco", QStringLiteral("Ipva"));
        TGradeModalidade g(f);
        TNomesIpva n{"rgTipoContribuinteIpvaBradesco"};
        n.parcela = "rgParcelaIpvaBradesco";
        cmIpva(g, n);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras"));
        TGradeModalidade g(f);
        cmContas(g, {"rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtCodBarraBradescoCtaTriComCodigoBarra",
                     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra", "edtLinDig3BradescoCtaTriComCodigoBarra",
                      "edtLinDig4BradescoCtaTriComCodigoBarra"},
                     "edtDataVencimentoCtaTriComCodigoBarra", "edtDataPagamentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra"});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TabPix", QStringLiteral("Pix"));
        TGradeModalidade g(f);
        cmPix(g, {"cxDBRG_tipo_chave_pix", TListaCodigo::TipoChavePix, "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_do_pagamento",
                  TListaCodigo::FinalidadeBradescoCnab240, "rgTipoContaPixBradesco"});
        g.Fim();
    }
}

// The sheets of the five banks whose lists come from the views.
namespace {

struct TNomesCreditoLista {
    const char* banco;
    const char* busca;
    const char* nomeBanco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* camara;
    TListaCodigo listaCamara;
    const char* indicativo;  // nullptr: none
    const char* finalidadeDoc;
    const char* compTipoServico;
    const char* finalidadeTed;
};

void cmCreditoLista(TGradeModalidade& g, const TNomesCreditoLista& n)
{
    QWidget* f = g.Painel();
    cmConta(g, {n.banco, n.busca, n.nomeBanco, n.agencia, n.digitoAgencia, n.conta, n.digitoConta});
    if (n.indicativo)
        g.Lado({cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 1),
                cmGrupo(f, n.indicativo, QStringLiteral("Forma de Pagamento"), TListaCodigo::IndicativoDebito)});
    else
        g.Inteiro(cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 3));
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidadeDoc, "FINALIDADE_DOC", 300)});
    g.Campo(QStringLiteral("Compl. Tipo do Serviço"), {cmLista(f, n.compTipoServico, "COMP_TIPO_SERVICO", 300)});
    g.Campo(QStringLiteral("Finalidade TED"), {cmLista(f, n.finalidadeTed, "FINALIDADE_TED", 300)});
}

struct TNomesTributoLista {
    const char* contribuinte;
    const char* rotuloCodigo;
    const char* codigo;
    const char* busca;
    const char* descricao;
    const char* rotuloReferencia;
    const char* referencia;
    const char* rotuloExercicio;
    const char* exercicio;
    const char* finalidade;
};

void cmTributoLista(TGradeModalidade& g, const TNomesTributoLista& n)
{
    QWidget* f = g.Painel();
    g.Inteiro(cmGrupo(f, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCpfUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(f, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(f, "NOME_CONTRIBUINTE", 330)});
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloCodigo, QStringLiteral("Código de Pagamento")), cmEdit(f, n.codigo, "CODIGO_PARAMETRO_PAG_INSS", 60),
                        cmBusca(f, n.busca), cmTexto(f, n.descricao, "DESCRICAO_PARAMETRO_PAG_INSS")});
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloReferencia, QStringLiteral("Nº Referência")), cmEdit(f, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170),
                        cmRotuloCampo(f, n.rotuloExercicio, QStringLiteral("Exercício")), cmEdit(f, n.exercicio, "EXERCICIO", 90, 8)});
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(f, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    g.Campo(QStringLiteral("Valor Outras Entidades"), {cmValor(f, "", "VALOR_OUTRAS_ENTIDADES")});
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidade, "FINALIDADE_DOC", 300)});
}

QTabWidget* cmAbaLista(QTabWidget* pc1, const char* nomeAba, TAbaModalidade aba, const char* nomePaginas, const char* seletor,
                       const char* valor, const char* painel, const char* favorecido, const char* painelDados, const char* tipoPessoa,
                       const char* cnpj)
{
    auto* pagina = nomeia(new QWidget(pc1), nomeAba);
    pc1->addTab(pagina, LegendaAba(aba));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    auto* cabeca = cmPainel(pagina, painel);
    TGradeModalidade g(cabeca);
    auto* nome = cmEdit(cabeca, favorecido, "RAZAO_SOCIAL_FAVORECIDO");
    nome->setMinimumWidth(360);
    g.Campo(QStringLiteral("Favorecido"), {nome});
    auto* tipo = cmGrupo(cabeca, tipoPessoa, QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
    tipo->setFlat(true);
    auto* documento = cmEdit(cabeca, cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18);
    if (painelDados) {
        auto* dados = cmPainelCampo(cabeca, painelDados, QStringLiteral("CNPJ/CPF"), {tipo, documento});
        g.Inteiro(dados);
    } else {
        g.Campo(QStringLiteral("CNPJ/CPF"), {tipo, documento});
    }
    v->addWidget(cabeca);
    auto* linha = new QWidget(pagina);
    TGradeModalidade gl(linha);
    gl.Campo(QStringLiteral("Forma de Lançamento"),
             {cmLista(linha, seletor, "MODALIDADE_PAGAMENTO"), new QLabel(QStringLiteral("Valor"), linha), cmValor(linha, valor, "VALOR")});
    v->addWidget(linha);
    auto* paginas = nomeia(new QTabWidget(pagina), nomePaginas);
    v->addWidget(paginas, 1);
    return paginas;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaSicoob()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAbaLista(pc1, "TbSSicoob", TAbaModalidade::Sicoob, "PgCSicoob", "DBLkC_ModalidadeSicoob", "dbeValorSicoob", "PnlFavorecidoSicoob",
                          "dbeFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "rgTipoPessoaSicoob", "dbeCnpjCpfSicoob");
    {
        TGradeModalidade g(cmFolha(pg, "TbSCreditoCCSicoob", QStringLiteral("Crédito em Conta Corrente")));
        cmCreditoLista(g, {"DBEdit156", "SpeedButton29", "dbtBancoCreditoSicoob", "dbAgFornSicoob", "dbDigAgFornSicoob", "dbCcFornSicoob",
                           "dbDigCcFornSicoob", "cxDBRadioGroup28", TListaCodigo::CompensacaoDocTed, "rgIndicativoSicoob",
                           "lkcFinalidadeDocSicoob", "lkcCompTipoServicoSicoob", "lkcFinalidadeTedSicoob"});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TbSDupBancariaSicoob", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob", "SpeedButton31", "DBEdTipoCodBarSicoob",
                     "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "RdGTipoLayoutSicoob", "Label296", "EdtCodBarraSicoob",
                     "SpBCodigoBarraSicoob", "dbgCampoBoletoSicoob", "DBEdit184"});
        g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, "lkcFinalidadeDocDupSicoob", "FINALIDADE_DOC", 300)});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "TbSTributoSicoob", QStringLiteral("Tributo")));
        cmTributoLista(g, {"rgTipoContribuinteSicoob", "LblCodigoPagamentoSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
                           "dbtDescricaoPagamentoSicoob", "LblReferenciaSicoob", "EdtReferenciaSicoob", "LblExercicioSicoob",
                           "DBEditExercicioSicoob", "lkcFinalidadeDocTributoSicoob"});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "TbSContasTributosComCodigoBarrasSicoob", QStringLiteral("Contas e Tributos com Código de Barras")));
        cmContas(g, {"RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
                     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra", "EdtLinDig3SicoobCtaTriComCodigoBarra",
                      "EdtLinDig4SicoobCtaTriComCodigoBarra"},
                     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "EdtDataPagamentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra",
                     "CkBPgtoFGTSSicoob"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaSofisa()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAbaLista(pc1, "tabSofisa", TAbaModalidade::Sofisa, "pgcSofisaTipoDocumentos", "cmbSofisaModalidade", "dbeValorSofisa",
                          "pnlSofisaFavorecido", "edtSofisaFavorecido", nullptr, "rgTipoPessoaSofisa", "dbeCnpjCpfSofisa");
    {
        TGradeModalidade g(cmFolha(pg, "tabSofisaContaCorrente", QStringLiteral("Crédito em Conta Corrente")));
        cmCreditoLista(g, {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "dbtBancoCreditoSofisa", "edtSofisaAgenciaFornecedor",
                           "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor", "edtSofisaDigitoContaCorrenteFornecedor",
                           "rgpSofisaCamaraCompensacao", TListaCodigo::CompensacaoDocTed, "rgIndicativoSofisa", "lkcFinalidadeDocSofisa",
                           "lkcCompTipoServicoSofisa", "lkcFinalidadeTedSofisa"});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "tabSofisaTT", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa", "SpeedButton36", "edtSofisaTipoCodBarraTT",
                     "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "rgpSofisaTipoLayout", "lblSofisaCodBarras", "edtSofisaCodBarraTT",
                     "btnSofisaCodBarraLimpa", "dbgCampoBoletoSofisa", "edtSofisaCampoCodBarraTT"});
        g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, "lkcFinalidadeDocDupSofisa", "FINALIDADE_DOC", 300)});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "tabSofisaTributo", QStringLiteral("Tributo")));
        cmTributoLista(g, {"rgTipoContribuinteSofisa", "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
                           "ettSofisaTributoCodPagamento", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                           "LblExercicioSofisa", "edtExercicioSofisa", "lkcFinalidadeDocTributoSofisa"});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "tabSofisaContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras")));
        cmContas(g, {"RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
                     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra", "EdtLinDig3SofisaCtaTriComCodigoBarra",
                      "EdtLinDig4SofisaCtaTriComCodigoBarra"},
                     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "cxDBDateEdit2", "edtValorSofisaCtaTriComCodigoBarra", "cxDBCheckBox1"});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "tabSofisaPIX", QStringLiteral("PIX")));
        cmPix(g, {"ckb_Sofisa_tipo_chave_pix", TListaCodigo::TipoChavePix, "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode",
                  "ckb_sofisa_tipo_do_pagamento", TListaCodigo::FinalidadeBradescoCnab240, "rgTipoContaPixSofisa"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaBanrisul()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAbaLista(pc1, "tabBanrisul", TAbaModalidade::Banrisul, "pgcBanrisulTipoDocumentos", "cmbBanrisulModalidade", "dbeValorBanrisul",
                          "PnlBanrisulFavorecido", "edtBanrisulFavorecido", nullptr, "rgTipoPessoaBanrisul", "dbeCnpjCpfBanrisul");
    {
        auto* f = cmFolha(pg, "tabBanrisulContaCorrente", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmCreditoLista(g, {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "dbtBancoCreditoBanrisul", "edtBanrisulAgenciaFornecedor",
                           "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor",
                           "rgpBanrisulCamaraCompensacao", TListaCodigo::CompensacaoBanrisul, nullptr, "lkcFinalidadeDocBanrisul",
                           "lkcCompTipoServicoBanrisul", "lkcFinalidadeTedBanrisul"});
        auto* pix = cmPainel(f, "pnlBanrisulPix");
        TGradeModalidade gp(pix);
        gp.Lado({cmGrupo(pix, "ckb_Banrisul_tipo_chave_pix", QStringLiteral("Tipo PIX"), TListaCodigo::TipoChaveBanrisul, 3),
                 cmGrupo(pix, "ckb_Banrisul_tipo_conta_pix", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPix, 1)});
        gp.Campo(QStringLiteral("Chave PIX"), {cmEdit(pix, "edt_Banrisul_chave_pix", "CHAVE_PIX", 360, 100)});
        g.Inteiro(pix);
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "tabBanrisulTT", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul", "SpeedButton35", "edtBanrisulTipoCodBarraTT",
                     "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
                     "edtBanrisulCodBarraTT", "btnBanrisulCodBarraLimpa", "dbgCampoBoletoBanrisul", "edtBanrisulCampoCodBarraTT"});
        g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, "lkcFinalidadeDocDupBanrisul", "FINALIDADE_DOC", 300)});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "tabBanrisulTributo", QStringLiteral("Tributo")));
        cmTributoLista(g, {"rgTipoContribuinteBanrisul", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                           "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "lblBanrisulTributoNumeroReferencia",
                           "edtBanrisulTributoNumeroReferencia", "LblExercicioBanrisul", "edtExercicioBanrisul", "lkcFinalidadeDocTributoBanrisul"});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "tabBanrisulContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras")));
        cmContas(g, {"RdGTipoLayoutTributosBanrisul", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
                     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra", "edtLinDig3BanrisulCtaTriComCodigoBarra",
                      "edtLinDig4BanrisulCtaTriComCodigoBarra"},
                     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtDatapagamentoBanrisulCtaTriComCodigoBarra",
                     "edtValorBanrisulCtaTriComCodigoBarra", "cxDBCheckBox2"});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaSafra()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAbaLista(pc1, "tabSafra", TAbaModalidade::Safra, "pgcSafraTipoDocumentos", "cmbSafraModalidade", "dbeValorSafra",
                          "PnlSafraFavorecido", "edtSafraFavorecido", nullptr, "rgTipoPessoaSafra", "dbeCnpjCpfSafra");
    {
        auto* f = cmFolha(pg, "tabSafraContaCorrente", QStringLiteral("Crédito em Conta Corrente"));
        TGradeModalidade g(f);
        cmConta(g, {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "dbtBancoCreditoSafra", "edtSafraAgenciaFornecedor",
                    "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"});
        auto* camara = cmPainel(f, "pnlSafraCamaraCompensacao");
        (new QHBoxLayout(camara))
            ->addWidget(cmGrupo(camara, "rgpSafraCamaraCompensacao", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoSafra, 3));
        g.Inteiro(camara);
        g.Lado({cmGrupo(f, "rgSafraTipoDocumento", QStringLiteral("Tipo de Documento"), TListaCodigo::TipoDocumentoSafra, 2),
                cmGrupo(f, "rgSafraCodigoOcorrencia", QStringLiteral("Ocorrência"), TListaCodigo::OcorrenciaSafra, 2)});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "tabSafraTitulo", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
        TGradeModalidade g(f);
        cmBoleto(g, {"edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra", "btnCadastraBancoSafra", "edtSafraTipoCodBarraTT",
                     "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "rgpSafraTipoLayout", "lblSafraCodBarras", "edtSafraCodBarraTT",
                     "btnSafraCodBarraLimpa", "dbgCampoBoletoSafra", "edtSafraCampoCodBarraTT"});
        g.Lado({cmGrupo(f, "rgSafraTipoDocumentoTT", QStringLiteral("Tipo de Documento"), TListaCodigo::TipoDocumentoSafra, 2),
                cmGrupo(f, "rgSafraCodigoOcorrenciaTT", QStringLiteral("Ocorrência"), TListaCodigo::OcorrenciaSafra, 2)});
        g.Fim();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaSicredi()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pg = cmAbaLista(pc1, "TabSicredi", TAbaModalidade::Sicredi, "PgCSicredi", "LkCSicrediModalidade", "dbeValorSicredi",
                          "PnlFavorecidoSicredi", "EdtSicrediFavorecido", "Pnl_FavorecidoCPF_CNPJSicredi", "rgTipoPessoaSicredi",
                          "dbeCnpjCpfSicredi");
    {
        TGradeModalidade g(cmFolha(pg, "TbSCreditoCCSicredi", QStringLiteral("Crédito em Conta Corrente")));
        cmCreditoLista(g, {"Edt_CredioBancoFornecedorSicredi", "SpB_CredioBancoFornecedorSicredi", "dbtBancoCreditoSicredi", "dbAgFornSicredi",
                           "dbDigAgFornSicredi", "dbCcFornSicredi", "dbDigCcFornSicredi", "RGCompensacaoSicredi", TListaCodigo::CompensacaoDocTed,
                           nullptr, "lkcFinalidadeDocSicredi", "lkcCompTipoServicoSicredi", "lkcFinalidadeTedSicredi"});
        g.Fim();
    }
    {
        auto* f = cmFolha(pg, "TbSDupBancariaSicredi", QStringLiteral("Liquidação de Títulos Sicredi"));
        TGradeModalidade g(f);
        cmBoleto(g, {"DBEdt_CodBancoFornSicredi", "SpB_BancoFornSicredi", "LblBancoFornSicredi", "SpeedButton37", "DBEd_TipoCodBarSicredi",
                     "SpB_TipoCodigoBarraSicredi", "LblTipoCodigoBarraSicredi", "RdGTipoLayoutSicredi", "Lbl_CodigoBarraSicredi",
                     "Edt_CodBarraSicredi", "SpB_CodigoBarraSicredi", "dbgCampoBoletoSicredi", "DBEdit210"});
        g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, "lkcFinalidadeDocDupSicredi", "FINALIDADE_DOC", 300)});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "TbSTributoSicredi", QStringLiteral("Tributo")));
        cmTributoLista(g, {"rgTipoContribuinteSicredi", "LblSicrediTributoCodPagamento", "EdtSicrediTributoCodPagamento",
                           "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento", "LblSicrediTributoNumeroReferencia",
                           "EdtSicrediTributoNumeroReferencia", "LblExercicioSicredi", "EdtExercicioSicredi", "lkcFinalidadeDocTributoSicredi"});
        g.Fim();
    }
    {
        TGradeModalidade g(cmFolha(pg, "TbSContasTributosComCodigoBarrasSicredi", QStringLiteral("Contas e Tributos com Código de Barras")));
        cmContas(g, {"RdGTipoLayoutTributosSicredi", "EdtCodBarraSicrediCtaTriComCodigoBarra",
                     {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra", "EdtLinDig3SicrediCtaTriComCodigoBarra",
                      "EdtLinDig4SicrediCtaTriComCodigoBarra"},
                     "EdtDataVencimentoSicrediCtaTriComCodigoBarra", "EdtDataPagamentoSicrediCtaTriComCodigoBarra",
                     "edtValorSicrediCtaTriComCodigoBarra", "CkBPgtoFGTSSicredi"});
        g.Fim();
    }
}
