// The bank tabs of the payment-modality form: what each tab and sheet holds, with the system's
// names. Every data-aware control carries the row column it shows as the property
// "campoModalidade" (or "campoGrade" for the barcode-field grid), which Liga binds.
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/LimiteTexto.h"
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

#include <cstddef>
#include <variant>
#include <vector>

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

// The balance-check time of the Pag-For sheets: hours and minutes.
TDBHora* cmHora(QWidget* pai, const char* nome, const char* campo)
{
    auto* e = nomeia(new TDBHora(pai), nome);
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    e->setFixedWidth(70);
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

// The name of a boleto's bank, read from its code in the row.
TDBNomeBanco* cmNomeBanco(QWidget* pai, const char* nome)
{
    auto* l = nomeia(new TDBNomeBanco(pai), nome);
    l->setProperty(kCampoModalidade, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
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
    m->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR_MODALIDADE"), QString::fromLatin1(campo)));
    m->setFixedHeight(altura);
    return m;
}

QLineEdit* cmEntrada(QWidget* pai, const char* nome)
{
    auto* e = nomeia(new QLineEdit(pai), nome);
    // A typeable line as printed (47 digits, dots and blanks: 54 characters) fits whole.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(54, u'0')) + 2 * e->fontMetrics().averageCharWidth() + 12);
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
    void Lado(const QList<QWidget*>& controles)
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

// A boleto's field grid: its header and the nine lines of a typeable line's layout, none of them
// under the header or cut at the bottom.
void cmAlturaGradeBoleto(QWidget* grade)
{
    const int linha = grade->fontMetrics().height() + 8;
    grade->setMinimumHeight(linha * 10 + 4);
    grade->setMaximumHeight(linha * 11 + 4);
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
            {cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, n.busca, QStringLiteral("Pesquisa Banco")), cmNomeBanco(p, n.nomeBanco), cadastro});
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
    cmAlturaGradeBoleto(grade);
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

namespace {

// --- What a sheet holds after its part: a group of codes, the FGTS box, a list, or a piece of one
// sheet alone ---------------------------------------------------------------------------------------------------

struct TControleFolha {
    enum TTipo { Grupo, MarcaFgts, ListaFinalidade, Especial } Tipo;
    const char* Nome = nullptr;
    const char* Titulo = nullptr;
    TListaCodigo Codigos = TListaCodigo::TipoPessoa;
    int Colunas = 1;
    bool AoLado = false;              // on the row of the control before it
    const char* Painel = nullptr;     // Grupo: inside a panel of this name
    bool PainelSemMargem = false;
    void (*Monta)(TGradeModalidade& g) = nullptr;  // Especial
};

TControleFolha abaGrupo(const char* nome, const char* titulo, TListaCodigo codigos, int colunas = 1)
{
    return {TControleFolha::Grupo, nome, titulo, codigos, colunas};
}

TControleFolha aoLado(TControleFolha c)
{
    c.AoLado = true;
    return c;
}

TControleFolha emPainel(const char* painel, bool semMargem, TControleFolha c)
{
    c.Painel = painel;
    c.PainelSemMargem = semMargem;
    return c;
}

TControleFolha marcaFgts(const char* nome) { return {TControleFolha::MarcaFgts, nome}; }
TControleFolha abaFinalidadeDoc(const char* nome) { return {TControleFolha::ListaFinalidade, nome}; }

TControleFolha abaEspecial(void (*monta)(TGradeModalidade& g))
{
    TControleFolha c{TControleFolha::Especial};
    c.Monta = monta;
    return c;
}

QWidget* cmControle(QWidget* f, const TControleFolha& c)
{
    const QString titulo = QString::fromUtf8(c.Titulo);
    if (c.Tipo == TControleFolha::MarcaFgts)
        return cmMarca(f, c.Nome, QStringLiteral("Pagamento de FGTS"), false);
    if (!c.Painel)
        return cmGrupo(f, c.Nome, titulo, c.Codigos, c.Colunas);
    auto* painel = cmPainel(f, c.Painel);
    auto* h = new QHBoxLayout(painel);
    if (c.PainelSemMargem)
        h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cmGrupo(painel, c.Nome, titulo, c.Codigos, c.Colunas));
    return painel;
}

void cmControles(TGradeModalidade& g, const std::vector<TControleFolha>& controles)
{
    QWidget* f = g.Painel();
    for (std::size_t i = 0; i < controles.size();) {
        const TControleFolha& c = controles[i];
        if (c.Tipo == TControleFolha::Especial) {
            c.Monta(g);
            ++i;
        } else if (c.Tipo == TControleFolha::ListaFinalidade) {
            g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, c.Nome, "FINALIDADE_DOC", 300)});
            ++i;
        } else {
            QList<QWidget*> linha{cmControle(f, c)};
            for (++i; i < controles.size() && controles[i].AoLado; ++i)
                linha << cmControle(f, controles[i]);
            if (linha.size() == 1)
                g.Inteiro(linha.first());
            else
                g.Lado(linha);
        }
    }
}

// --- The pieces of one sheet alone -----------------------------------------------------------------------------

void cmCreditoPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, "DBEdit19", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, "SpeedButton2"),
                                      cmTexto(f, "DBTextBancoCreditoBrd", "BANCO_CREDITO")});
    g.Campo(QStringLiteral("Agência / Conta"),
            {cmEdit(f, "DBEditAgenciaBrd", "CODIGO_AGENCIA_FORNECEDOR", 70, 5), cmEdit(f, "DBEditDigitoAgenciaBrd", "DIGITO_AGENCIA_FORNECEDOR", 36, 2),
             cmEdit(f, "DBEditContaBrd", "CONTA_CORRENTE_FORNECEDOR", 120, 20), cmEdit(f, "DBEditDigitoContaBrd", "DIGITO_CONTA_FORNECEDOR", 36, 3)});
    // The document type's caption right above its options (both shown and hidden together).
    auto* caixaDoc = new QWidget(f);
    auto* cd = new QVBoxLayout(caixaDoc);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(2);
    cd->addWidget(cmRotuloCampo(caixaDoc, "Label45", QStringLiteral("Tipo de Documento")));
    cd->addWidget(cmGrupo(caixaDoc, "DuvuviRadioGroup5", QString(), TListaCodigo::TipoDocumentoPagfor, 3));
    g.Lado({cmGrupo(f, "DuvuviRadioGroup1", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca), caixaDoc});
    auto* rotuloHora = cmRotuloCampo(f, "Label3", QStringLiteral("Horário de Consulta de Saldo"));
    g.Campo(QString(), {rotuloHora, cmHora(f, "DuvuviDBDateTimeEdit1", "HORA_CONSULTA_SALDO")});
}

void cmDocPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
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
                        cmHora(f, "DuvuviDBDateTimeEdit4", "HORA_CONSULTA_SALDO")});
}

// The Pag-For's boleto of a third party: the boleto's parts without the labelled panel of the
// newer tabs.
void cmTerceiroPagfor(TGradeModalidade& g)
{
    QWidget* p = g.Painel();
    g.Campo(QStringLiteral("Banco do Título"),
            {cmEdit(p, "edBanco", "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, "B_Banco_Pagfor", QStringLiteral("Pesquisa Banco")),
             cmNomeBanco(p, "lbbanco"), cmBotao(p, "SpeedButton5", QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"))});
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
    cmAlturaGradeBoleto(grade);
    g.Inteiro(grade);
    auto* valor = nomeia(new TDBEdit(p), "dbeCampoBoletoBrd");
    valor->setProperty(kCampoGrade, QStringLiteral("VALOR_CAMPO"));
    valor->setFixedWidth(220);
    g.Campo(QStringLiteral("Valor do campo"), {valor});
}

void cmChequeOpPagfor(TGradeModalidade& g) { g.Campo(QStringLiteral("Instrução"), {cmEdit(g.Painel(), "Edit1", "INSTRUCAO", 330, 40)}); }

void cmDdaPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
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
}

void cmCodigoPagamentoHsbc(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QString(), {cmRotuloCampo(f, "Label17", QStringLiteral("Código de Pagamento")), cmEdit(f, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", 60),
                        cmBusca(f, "SpeedButton9"), cmTexto(f, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS")});
}

// The GPS identifier kind and payment code of the fixed list.
void cmGpsUnibanco(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    auto* painel = cmPainelCampo(f, "pnlTipoDocumentoTribUnb", QStringLiteral("Tipo de Identificador GPS"),
                                 {cmEdit(f, "dbeTipoDocUnb", "TIPO_DOCUMENTO", 40, 1), cmBusca(f, "psqTipoDocUnb")});
    g.Inteiro(painel);
    g.Campo(QStringLiteral("Código de Pagamento GPS"), {cmEdit(f, "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO", 70, 10), cmBusca(f, "psqCodPagGPSUnb")});
}

void cmFilialCitibank(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Inteiro(cmPainelCampo(f, "pnlFilialCCCtb", QStringLiteral("Filial de Destino"),
                            {cmEdit(f, "dbeFilialCitiBank", "CODIGO_FILIAL", 50, 3), cmBusca(f, "psqFilialCitiBank"), cmRotulo(f, "lblFilialCitiBank")}));
}

void cmPagadorItau(TGradeModalidade& g)
{
    auto* pagador = cmPainel(g.Painel(), "pnlPagadorItau");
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
}

// The electronic-payment remark of the title (a column of the payable, not of this row).
void cmObservacaoSantander(QTabWidget* pg)
{
    auto* observacao = cmPainel(pg->parentWidget(), "pnlObservacao");
    auto* ho = new QHBoxLayout(observacao);
    ho->setContentsMargins(6, 0, 6, 0);
    ho->addWidget(new QLabel(QStringLiteral("Observação Pag. Eletrônico"), observacao));
    auto* edt = nomeia(new QPlainTextEdit(observacao), "edtObservacaoPagforSantander");
    edt->setFixedHeight(36);
    edt->setReadOnly(true);
    ho->addWidget(edt, 1);
    static_cast<QVBoxLayout*>(pg->parentWidget()->layout())->insertWidget(2, observacao);
}

void cmContaSantander(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    auto* conta = cmPainel(f, "pnlTipoContaSantander");
    (new QHBoxLayout(conta))->addWidget(cmGrupo(conta, "rgTipoContaSantander", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaSantander));
    auto* camara = cmPainel(f, "pnlCamaraCompensacaoSantander");
    (new QHBoxLayout(camara))
        ->addWidget(cmGrupo(camara, "rgCamaraCompensacaoSantander", QStringLiteral("Câmara de Compensação"), TListaCodigo::CompensacaoSantander, 2));
    auto* fgts = cmPainel(f, "pnlFGTSSantander");
    g.Lado({conta, camara, fgts});
}

void cmPixBanrisul(TGradeModalidade& g)
{
    auto* pix = cmPainel(g.Painel(), "pnlBanrisulPix");
    TGradeModalidade gp(pix);
    gp.Lado({cmGrupo(pix, "ckb_Banrisul_tipo_chave_pix", QStringLiteral("Tipo PIX"), TListaCodigo::TipoChaveBanrisul, 3),
             cmGrupo(pix, "ckb_Banrisul_tipo_conta_pix", QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPix, 1)});
    gp.Campo(QStringLiteral("Chave PIX"), {cmEdit(pix, "edt_Banrisul_chave_pix", "CHAVE_PIX", 360, 100)});
    g.Inteiro(pix);
}

// --- A bank's tab: its header, its sheets -----------------------------------------------------------------------

struct TParteEspecial {
    void (*Monta)(TGradeModalidade& g);
};
using TParteFolha = std::variant<TNomesConta, TNomesBoleto, TNomesTributo, TNomesIpva, TNomesContas, TNomesPix, TNomesCreditoLista,
                                 TNomesTributoLista, TParteEspecial>;

struct TFolhaBanco {
    const char* Nome;
    const char* Titulo;
    TParteFolha Parte;
    std::vector<TControleFolha> Controles = {};
};

// The Pag-For's and HSBC's header: the payee, the form of payment and the amount in one panel.
struct TCabecalhoSimples {
    const char* aba;
    const char* favorecido;
    const char* tipoPessoa;
    const char* cnpj;
    const char* seletor;
    const char* valor;
    const char* paginas;
};
// The header of cmAba, with the combo of the forms of payment.
struct TCabecalhoSeletor {
    TNomesCabecalho nomes;
    const char* seletor;
};
// The header of cmAbaLista: the forms of payment from the bank's view.
struct TCabecalhoLista {
    const char* aba;
    const char* paginas;
    const char* seletor;
    const char* valor;
    const char* painel;
    const char* favorecido;
    const char* painelDados;  // nullptr: none
    const char* tipoPessoa;
    const char* cnpj;
};
using TCabecalhoBanco = std::variant<TCabecalhoSimples, TCabecalhoSeletor, TCabecalhoLista>;

struct TAbaBanco {
    TAbaModalidade Aba;
    TCabecalhoBanco Cabecalho;
    void (*DepoisCabecalho)(QTabWidget* paginas);  // nullptr: nothing
    std::vector<TFolhaBanco> Folhas;
};

QTabWidget* cmCabecalhoSimples(QTabWidget* pc1, TAbaModalidade abaModalidade, const TCabecalhoSimples& n)
{
    auto* aba = nomeia(new QWidget(pc1), n.aba);
    pc1->addTab(aba, LegendaAba(abaModalidade));
    auto* v = new QVBoxLayout(aba);
    auto* cabeca = new QWidget(aba);
    TGradeModalidade gc(cabeca);
    auto* nome = cmEdit(cabeca, n.favorecido, "RAZAO_SOCIAL_FAVORECIDO");
    nome->setMinimumWidth(360);
    gc.Campo(QStringLiteral("Favorecido"), {nome});
    auto* tipo = cmGrupo(cabeca, n.tipoPessoa, QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
    tipo->setFlat(true);
    gc.Campo(QStringLiteral("CNPJ/CPF"), {tipo, cmEdit(cabeca, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18)});
    gc.Campo(QStringLiteral("Forma de Lançamento"),
             {cmSeletor(cabeca, n.seletor, abaModalidade), new QLabel(QStringLiteral("Valor"), cabeca), cmValor(cabeca, n.valor, "VALOR")});
    v->addWidget(cabeca);
    auto* pg = nomeia(new QTabWidget(aba), n.paginas);
    v->addWidget(pg, 1);
    return pg;
}

QTabWidget* cmCabecalho(QTabWidget* pc1, QWidget* form, TAbaModalidade aba, const TCabecalhoBanco& cabecalho)
{
    if (const auto* s = std::get_if<TCabecalhoSimples>(&cabecalho))
        return cmCabecalhoSimples(pc1, aba, *s);
    if (const auto* s = std::get_if<TCabecalhoSeletor>(&cabecalho))
        return cmAba(pc1, s->nomes, aba, cmSeletor(form, s->seletor, aba));
    const auto& l = std::get<TCabecalhoLista>(cabecalho);
    return cmAbaLista(pc1, l.aba, aba, l.paginas, l.seletor, l.valor, l.painel, l.favorecido, l.painelDados, l.tipoPessoa, l.cnpj);
}

struct TMontaParte {
    TGradeModalidade& g;
    void operator()(const TNomesConta& n) const { cmConta(g, n); }
    void operator()(const TNomesBoleto& n) const { cmBoleto(g, n); }
    void operator()(const TNomesTributo& n) const { cmTributo(g, n); }
    void operator()(const TNomesIpva& n) const { cmIpva(g, n); }
    void operator()(const TNomesContas& n) const { cmContas(g, n); }
    void operator()(const TNomesPix& n) const { cmPix(g, n); }
    void operator()(const TNomesCreditoLista& n) const { cmCreditoLista(g, n); }
    void operator()(const TNomesTributoLista& n) const { cmTributoLista(g, n); }
    void operator()(const TParteEspecial& n) const { n.Monta(g); }
};

void cmAbaBanco(QTabWidget* pc1, QWidget* form, const TAbaBanco& b)
{
    QTabWidget* pg = cmCabecalho(pc1, form, b.Aba, b.Cabecalho);
    if (b.DepoisCabecalho)
        b.DepoisCabecalho(pg);
    for (const TFolhaBanco& folha : b.Folhas) {
        TGradeModalidade g(cmFolha(pg, folha.Nome, QString::fromUtf8(folha.Titulo)));
        std::visit(TMontaParte{g}, folha.Parte);
        cmControles(g, folha.Controles);
        g.Fim();
    }
}

// --- The fourteen tabs, one row each, in the order of the form -----------------------------------------------------

const char* const kFolhaCredito = "Crédito em Conta Corrente";
const char* const kFolhaCobranca = "Liquidação de Títulos em Carteira de Cobrança";
const char* const kFolhaContas = "Contas e Tributos com Código de Barras";
const char* const kTipoServico = "Tipo do Serviço / Tipo do Pagamento";
const char* const kCamara = "Câmara de Compensação";

const std::vector<TAbaBanco>& AbasBancos()
{
    using L = TListaCodigo;
    static const std::vector<TAbaBanco> abas{
        {TAbaModalidade::Bradesco,
         TCabecalhoSimples{"TabBradesco", "DBEdit32", "rgTipoPessoaBradescoPagfor", "DBEditCnpjCpfBrd", "DBComboBox1", "DBEdit1", "PageControl2"},
         nullptr,
         {{"TabSheet_cc", kFolhaCredito, TParteEspecial{cmCreditoPagfor}},
          {"TabSheet_doc", "DOC - Documento de Ordem de Crédito", TParteEspecial{cmDocPagfor}},
          {"TabSheet_terceiro", "Título de Terceiro", TParteEspecial{cmTerceiroPagfor}},
          {"TabSheet_ChequeOp", "Cheque OP", TParteEspecial{cmChequeOpPagfor}},
          {"TabDDA", "Rastreamento de Títulos (DDA)", TParteEspecial{cmDdaPagfor}}}},
        {TAbaModalidade::HSBC,
         TCabecalhoSimples{"TabHSBC", "DBEdit4", "rgTipoPessoaHSBC", "DBEdit5", "DBComboBox2", "DBEdit3", "PageControl3"},
         nullptr,
         {{"TabSheet1", kFolhaCredito, TNomesConta{"DBEdit6", "SpeedButton8", "DBTextBancoCreditoHSBC", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"},
           {abaGrupo("DuvuviDBRadioGroup6", "Tipo de Conta", L::TipoContaCorrentePoupanca),
            aoLado(abaGrupo("rgCamaraCompensacaoHSBC", kCamara, L::CompensacaoDocTed)),
            abaGrupo("DuvuviDBRadioGroup12", kTipoServico, L::FinalidadeHsbc, 3), abaEspecial(cmCodigoPagamentoHsbc)}},
          {"TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC",
           TNomesBoleto{"DBEdit13", "SpeedButton10", "Label21", "SpeedButton11", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC",
                        "rgTipoLayoutHSBC", "Label20", "edtCodBarHSBC", "SpeedButton12", "dbgCampoBoletoHSBC", "dbeCampoBoletoHSBC"}}}},
        {TAbaModalidade::Brasil,
         TCabecalhoSeletor{{"TabBrasil", "pgFormaLancBB", "pnlFavorecidoBB", "dbeFavorecidoBB", "pnlDadosFavorecidoBB", "rgTipoPessoaBB", "dbeCnpjCpfBB",
                            "dbeValorBB"},
                           "dbFormaLancamento"},
         nullptr,
         {{"TabCreditoCCBB", kFolhaCredito,
           TNomesConta{"dbeCodBancoForn", "psqBancoBB1", "dbtBancoCreditoBB", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"},
           {abaGrupo("rgCamaraCompensacaoBB", kCamara, L::CompensacaoDocTed, 2),
            emPainel("pnlTipoServPagBB", true, abaGrupo("rgTipoServicoBB", kTipoServico, L::FinalidadeBrasilCredito, 3))}},
          {"TabDupBancariaBB", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "cadBancoBB", "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB",
                        "rgTipoLayoutBB", "lblCodBarBB", "edtCodBarBB", "btnApagaCodBarBB", "dbgCampoBoletoBB", "dbeCampoBoletoBB"},
           {abaGrupo("rgTipoServicoDupBB", kTipoServico, L::FinalidadeTributo, 2), aoLado(marcaFgts("ckPagFGTSBB"))}},
          {"TabTributoBB", "Tributo",
           TNomesTributo{.contribuinte = "rgTipoContribuinteBB", .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = "pnlDataExercicioBB",
                         .rotuloExercicio = "lblExercicioBB", .parcela = "pnlParcelaTributoBB", .receita = "pnlReceitaTributoBB",
                         .outrasEntidades = "pnlValorOutrasEntidadesBB", .ie = "pnlIeTributoBB", .dividaAtiva = "pnlDividaAtivaTributoBB",
                         .tipoServico = "pnlTipoServicoTributoBB", .grupoServico = "rgTipoServicoTributoBB", .fgts = "pnlFGTSBB"}}}},
        {TAbaModalidade::Real,
         TCabecalhoSeletor{{"TabReal", "pgFormaLancReal", "pnlFavorecidoReal", "dbeFavorecidoReal", "pnlDadosFavorecidoReal", "rgTipoPessoaReal",
                            "dbeCnpjCpfReal", "dbeValorReal"},
                           "dbFormaLancamentoReal"},
         nullptr,
         {{"TabCreditoCCReal", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornReal", "psqBancoReal1", "dbtBancoCreditoReal", "dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal", "dbDigCcFornReal"},
           {abaGrupo("rgCamaraCompensacaoReal", kCamara, L::CompensacaoDocTed, 2),
            abaGrupo("rgTipoServicoReal", kTipoServico, L::FinalidadeRealCredito, 3)}},
          {"TabDupBancariaReal", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "cadBancoReal", "dbtTipoCodBarReal", "psqTipoCodBarReal",
                        "lblTipoCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "edtCodBarReal", "SpeedButton16", "dbgCampoBoletoReal",
                        "dbeCampoBoletoReal"},
           {abaGrupo("rgTipoServicoDupReal", kTipoServico, L::FinalidadeTributo, 2), aoLado(marcaFgts("ckPagFGTSReal"))}},
          {"TabTributoReal", "Tributo ",
           TNomesTributo{.contribuinte = "rgTipoContribuinteReal", .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = "pnlDataExercicio",
                         .rotuloExercicio = "lblExercicio", .parcela = "pnlParcelaTributoReal", .receita = "pnlReceitaTributoReal",
                         .outrasEntidades = "pnlValorOutrasEntidadesReal", .ie = "pnlIeTributoReal", .dividaAtiva = "pnlDividaAtivaTributoReal",
                         .tipoServico = "pnlTipoServicoTributoReal", .grupoServico = "rgTipoServicoTributoReal",
                         .rotuloReferencia = "lblReferenciaTributo", .referencia = "dbeReferenciaTributo", .fgts = "pnlFGTSReal"}},
          {"TabIpvaReal", "Ipva",
           TNomesIpva{.contribuinte = "rgTipoContribuinteIpvaReal", .parcela = "rgParcelaIpvaReal", .listaParcela = L::ParcelaIpvaReal,
                      .painelParcela = "pnlParcelaIpvaReal"}}}},
        {TAbaModalidade::Unibanco,
         TCabecalhoSeletor{{"TabUnibanco", "pgFormaLancUnb", "pnlFavorecidoUnb", "dbeFavorecidoUnb", "pnlDadosFavorecidoUnb", "rgTipoPessoaUnb",
                            "dbeCnpjCpfUnb", "dbeValorUnb"},
                           "dbFormaLancamentoUnb"},
         nullptr,
         {{"TabCreditoCCUnb", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornUnb", "psqBancoUnb1", "dbtBancoCreditoUnb", "dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb", "dbDigCcFornUnb"},
           {abaGrupo("rgCamaraCompensacaoUnb", kCamara, L::CompensacaoUnibanco, 3),
            abaGrupo("rgTipoServicoUnb", kTipoServico, L::FinalidadeUnibancoCredito, 3)}},
          {"TabDupBancariaUnb", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "cadBancoUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb",
                        "rgTipoLayoutUnb", "lblCodBarUnb", "edtCodBarUnb", "SpeedButton18", "dbgCampoBoletoUnb", "dbeCampoBoletoUnb"}},
          {"TabTributoUnb", "Tributo",
           TNomesTributo{.contribuinte = "rgTipoContribuinteUnb", .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = "pnlDataExercicioUnb",
                         .rotuloExercicio = "lblExercicioUnb", .parcela = "pnlParcelaTributoUnb", .receita = "pnlReceitaTributoUnb",
                         .outrasEntidades = "pnlValorOutrasEntidadesUnb", .ie = "pnlIeTributoUnb", .dividaAtiva = "pnlDividaAtivaTributoUnb",
                         .tipoServico = "pnlTipoServicoTributoUnb", .grupoServico = "rgTipoServicoTributoUnb",
                         .rotuloReferencia = "lblReferenciaTributoUnb", .referencia = "dbeReferenciaTributoUnb", .fgts = "pnlFGTSUnb"},
           {abaEspecial(cmGpsUnibanco)}}}},
        {TAbaModalidade::Citibank,
         TCabecalhoSeletor{{"TabCitibank", "pgFormaLancCtb", "pnlFavorecidoCtb", "dbeFavorecidoCtb", "pnlDadosFavorecidoCtb", "rgTipoPessoaCtb",
                            "dbeCnpjCpfCtb", "dbeValorCtb"},
                           "dbFormaLancamentoCtb"},
         nullptr,
         {{"TabCreditoCCCtb", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornCtb", "psqBancoCtb1", "dbtBancoCreditoCtb", "dbAgFornCtb", "dbDigAgFornCtb", "dbCcFornCtb", "dbDigCcFornCtb"},
           {abaEspecial(cmFilialCitibank)}},
          {"TabDupBancariaCtb", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "cadBancoCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb",
                        "rgTipoLayoutCtb", "lblCodBarCtb", "edtCodBarCtb", "SpeedButton20", "dbgCampoBoletoCtb", "dbeCampoBoletouCtb"}}}},
        {TAbaModalidade::Itau,
         TCabecalhoSeletor{{"TabItau", "pgFormaLancItau", "pnlFavorecidoItau", "dbeFavorecidoItau", "pnlDadosFavorecidoItau", "rgTipoPessoaItau",
                            "dbeCnpjCpfItau", "dbeValorItau"},
                           "dbFormaLancamentoItau"},
         nullptr,
         {{"TabCreditoCCItau", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornItau", "psqBancoItau1", "dbtBancoCreditoItau", "dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau",
                       "lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"},
           {abaGrupo("rgTipoServicoItau", kTipoServico, L::FinalidadeItauCredito, 3)}},
          {"TabDupBancariaItau", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "cadBancoItau", "dbtTipoCodBarItau", "psqTipoCodBarItau",
                        "lblTipoCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "edtCodBarItau", "SpeedButton22", "dbgCampoBoletoItau",
                        "dbeCampoBoletoItau"},
           {abaEspecial(cmPagadorItau), abaGrupo("rgTipoServicoDupItau", kTipoServico, L::FinalidadeTituloItauBradesco, 3)}},
          {"TabTributoItau", "Tributo",
           TNomesTributo{.contribuinte = "rgTipoContribuinteItau", .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = "pnlDataExercicioItau",
                         .rotuloExercicio = "lblExercicioItau", .parcela = "pnlParcelaTributoItau", .receita = "pnlReceitaTributoItau",
                         .outrasEntidades = "pnlValorOutrasEntidadesItau", .ie = "pnlIeTributoItau", .dividaAtiva = "pnlDividaAtivaTributoItau",
                         .tipoServico = "pnlTipoServicoTributoItau", .grupoServico = "rgTipoServicoTributoItau",
                         .listaServico = L::FinalidadeTributoItauBradesco, .honorario = "pnlHonorarioItau", .painelCodigoPagamento = "pnlCodigoPagamento",
                         .codigoPagamento = "dbtCodigoPagamentoItau", .buscaCodigoPagamento = "psqCodigoPagamentoItau",
                         .descricaoCodigoPagamento = "dbtDescricaoPagamentoItau", .numReferencia = "pnlNumReferenciaItau"}},
          {"TabIpvaItau", "Ipva", TNomesIpva{.contribuinte = "rgTipoContribuinteIpvaItau", .parcela = "rgParcelaIpvaItau"}},
          {"tbPIX", "Pix",
           TNomesPix{"cxTipoChave", L::TipoChavePix, "memoChave", "memoQRCode", "cxDBRG_itau_pix", L::FinalidadeItauCredito, "rgTipoContaPixItau"}}}},
        {TAbaModalidade::Santander,
         TCabecalhoSeletor{{"TabSantander", "pgFormaLancSantander", "pnlFavorecidoSantander", "dbeFavorecidoSantander", "pnlDadosFavorecidoSantander",
                            "rgTipoPessoaSantander", "dbeCnpjCpfSantander", "dbeValorSantander"},
                           "dbFormaLancamentoSantander"},
         cmObservacaoSantander,
         {{"TabCreditoCCSantander", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornSantander", "psqBancoSantander1", "dbtBancoCreditoSantander", "dbAgFornSantander", "dbDigAgFornSantander",
                       "dbCcFornSantander", "dbDigCcFornSantander"},
           {abaEspecial(cmContaSantander),
            emPainel("pnlTipoServicoSantander", false, abaGrupo("rgTipoServicoSantander", kTipoServico, L::FinalidadeSantander, 3))}},
          {"TabDupBancariaSantander", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander", "cadBancoSantander", "dbtTipoCodBarSantander",
                        "psqTipoCodBarSantander", "lblTipoCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", "edtCodBarSantander",
                        "SpeedButton23", "dbgCampoBoletoSantander", "dbeCampoBoletoSantander"},
           {abaGrupo("rgTipoServicoDupSantander", kTipoServico, L::FinalidadeSantander, 3)}},
          {"TabTributoSantander", "Tributo",
           TNomesTributo{.contribuinte = "rgTipoContribuinteSantander", .listaContribuinte = L::ContribuinteCpfUm,
                         .dataExercicio = "pnlDataExercicioSantander", .rotuloExercicio = "lblExercicioSantander",
                         .parcela = "pnlParcelaTributoSantander", .receita = "pnlReceitaTributoSantander",
                         .outrasEntidades = "pnlValorOutrasEntidadesSantander", .ie = "pnlIeTributoSantander",
                         .dividaAtiva = "pnlDividaAtivaTributoSantander", .tipoServico = "pnlTipoServicoTributoSantander",
                         .grupoServico = "rgTipoServicoTributoSantander", .rotuloReferencia = "lblReferenciaTributoSantander",
                         .referencia = "dbeReferenciaTributoSantander"}},
          {"TabIpvaSantander", "Ipva", TNomesIpva{.contribuinte = "rgTipoContribuinteIpvaSantander", .novoRenavam = true}},
          {"TabContasTributosComCodigoBarrasSantander", kFolhaContas,
           TNomesContas{"rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtCodBarraSantanderCtaTriComCodigoBarra",
                        {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra", "edtLinDig3SantanderCtaTriComCodigoBarra",
                         "edtLinDig4SantanderCtaTriComCodigoBarra"},
                        "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtDataPagamentoSantanderCtaTriComCodigoBarra",
                        "edtValorSantanderCtaTriComCodigoBarra"}}}},
        {TAbaModalidade::BradescoCnab240,
         TCabecalhoSeletor{{"TabBradescoCNAB240", "pgFormaLancBradesco", "pnlFavorecidoBradesco", "dbeFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
                            "rgTipoPessoaBradesco", "dbeCnpjCpfBradesco", "dbeValorBradesco"},
                           "DBCBFormaLancamentoBradesco"},
         nullptr,
         {{"TabCreditoCCBradesco", kFolhaCredito,
           TNomesConta{"dbeCodBancoFornBradesco", "psqBancoBradesco", "dbtBancoCreditoBradesco", "dbAgFornBradesco", "dbDigAgFornBradesco",
                       "dbCcFornBradesco", "dbDigCcFornBradesco", "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco",
                       "lblDigContaFornBradesco"},
           {abaGrupo("rgTipoServicoBradesco", kTipoServico, L::FinalidadeBradescoCnab240, 3)}},
          {"TabDupBancariaBradesco", kFolhaCobranca,
           TNomesBoleto{"dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco", "cadBancoBradesco", "dbtTipoCodBarBradesco",
                        "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "rgTipoLayoutBradesco", "lblCodBarBradesco", "edtCodBarBradesco",
                        "SpeedButton26", "dbgCampoBoletoBradesco", "DBEdit157"},
           {abaGrupo("rgTipoServicoDupBradesco", kTipoServico, L::FinalidadeTituloItauBradesco, 3)}},
          {"TabTributoBradesco", "Tributo",
           TNomesTributo{.contribuinte = "rgTipoContribuinteBradesco", .listaContribuinte = L::ContribuinteCnpjUm,
                         .dataExercicio = "pnlDataExercicioBradesco", .rotuloExercicio = "lblExercicioBradesco",
                         .parcela = "pnlParcelaTributoBradesco", .receita = "pnlReceitaTributoBradesco",
                         .outrasEntidades = "pnlValorOutrasEntidadesBradesco", .ie = "pnlIeTributoBradesco",
                         .dividaAtiva = "pnlDividaAtivaTributoBradesco", .tipoServico = "pnlTipoServicoTributoBradesco",
                         .grupoServico = "rgTipoServicoTributoBradesco", .listaServico = L::FinalidadeTributoItauBradesco,
                         .honorario = "pnlHonorarioBradesco", .painelCodigoPagamento = "pnlCodigoPagamentoBradesco",
                         .codigoPagamento = "dbtCodigoPagamentoBradesco", .buscaCodigoPagamento = "psqCodigoPagamentoBradesco",
                         .descricaoCodigoPagamento = "dbtDescricaoPagamentoBradesco", .numReferencia = "pnlNumReferenciaBradesco"}},
          {"TabIpvaBradeco", "Ipva", TNomesIpva{.contribuinte = "rgTipoContribuinteIpvaBradesco", .parcela = "rgParcelaIpvaBradesco"}},
          {"TabContasTributosComCodigoBarras", kFolhaContas,
           TNomesContas{"rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtCodBarraBradescoCtaTriComCodigoBarra",
                        {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra", "edtLinDig3BradescoCtaTriComCodigoBarra",
                         "edtLinDig4BradescoCtaTriComCodigoBarra"},
                        "edtDataVencimentoCtaTriComCodigoBarra", "edtDataPagamentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra"}},
          {"TabPix", "Pix",
           TNomesPix{"cxDBRG_tipo_chave_pix", L::TipoChavePix, "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_do_pagamento", L::FinalidadeBradescoCnab240,
                     "rgTipoContaPixBradesco"}}}},
        {TAbaModalidade::Sicoob,
         TCabecalhoLista{"TbSSicoob", "PgCSicoob", "DBLkC_ModalidadeSicoob", "dbeValorSicoob", "PnlFavorecidoSicoob", "dbeFavorecidoSicoob",
                         "PnlFavorecidoCPF_CNPJSicoob", "rgTipoPessoaSicoob", "dbeCnpjCpfSicoob"},
         nullptr,
         {{"TbSCreditoCCSicoob", kFolhaCredito,
           TNomesCreditoLista{"DBEdit156", "SpeedButton29", "dbtBancoCreditoSicoob", "dbAgFornSicoob", "dbDigAgFornSicoob", "dbCcFornSicoob",
                              "dbDigCcFornSicoob", "cxDBRadioGroup28", L::CompensacaoDocTed, "rgIndicativoSicoob", "lkcFinalidadeDocSicoob",
                              "lkcCompTipoServicoSicoob", "lkcFinalidadeTedSicoob"}},
          {"TbSDupBancariaSicoob", kFolhaCobranca,
           TNomesBoleto{"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob", "SpeedButton31", "DBEdTipoCodBarSicoob",
                        "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "RdGTipoLayoutSicoob", "Label296", "EdtCodBarraSicoob",
                        "SpBCodigoBarraSicoob", "dbgCampoBoletoSicoob", "DBEdit184"},
           {abaFinalidadeDoc("lkcFinalidadeDocDupSicoob")}},
          {"TbSTributoSicoob", "Tributo",
           TNomesTributoLista{"rgTipoContribuinteSicoob", "LblCodigoPagamentoSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
                              "dbtDescricaoPagamentoSicoob", "LblReferenciaSicoob", "EdtReferenciaSicoob", "LblExercicioSicoob",
                              "DBEditExercicioSicoob", "lkcFinalidadeDocTributoSicoob"}},
          {"TbSContasTributosComCodigoBarrasSicoob", kFolhaContas,
           TNomesContas{"RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
                        {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra", "EdtLinDig3SicoobCtaTriComCodigoBarra",
                         "EdtLinDig4SicoobCtaTriComCodigoBarra"},
                        "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "EdtDataPagamentoSicoobCtaTriComCodigoBarra",
                        "edtValorSicoobCtaTriComCodigoBarra", "CkBPgtoFGTSSicoob"}}}},
        {TAbaModalidade::Sofisa,
         TCabecalhoLista{"tabSofisa", "pgcSofisaTipoDocumentos", "cmbSofisaModalidade", "dbeValorSofisa", "pnlSofisaFavorecido", "edtSofisaFavorecido",
                         nullptr, "rgTipoPessoaSofisa", "dbeCnpjCpfSofisa"},
         nullptr,
         {{"tabSofisaContaCorrente", kFolhaCredito,
           TNomesCreditoLista{"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "dbtBancoCreditoSofisa", "edtSofisaAgenciaFornecedor",
                              "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor", "edtSofisaDigitoContaCorrenteFornecedor",
                              "rgpSofisaCamaraCompensacao", L::CompensacaoDocTed, "rgIndicativoSofisa", "lkcFinalidadeDocSofisa",
                              "lkcCompTipoServicoSofisa", "lkcFinalidadeTedSofisa"}},
          {"tabSofisaTT", kFolhaCobranca,
           TNomesBoleto{"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa", "SpeedButton36", "edtSofisaTipoCodBarraTT",
                        "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "rgpSofisaTipoLayout", "lblSofisaCodBarras", "edtSofisaCodBarraTT",
                        "btnSofisaCodBarraLimpa", "dbgCampoBoletoSofisa", "edtSofisaCampoCodBarraTT"},
           {abaFinalidadeDoc("lkcFinalidadeDocDupSofisa")}},
          {"tabSofisaTributo", "Tributo",
           TNomesTributoLista{"rgTipoContribuinteSofisa", "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
                              "ettSofisaTributoCodPagamento", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                              "LblExercicioSofisa", "edtExercicioSofisa", "lkcFinalidadeDocTributoSofisa"}},
          {"tabSofisaContasTributosComCodigoBarras", kFolhaContas,
           TNomesContas{"RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
                        {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra", "EdtLinDig3SofisaCtaTriComCodigoBarra",
                         "EdtLinDig4SofisaCtaTriComCodigoBarra"},
                        "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "cxDBDateEdit2", "edtValorSofisaCtaTriComCodigoBarra", "cxDBCheckBox1"}},
          {"tabSofisaPIX", "PIX",
           TNomesPix{"ckb_Sofisa_tipo_chave_pix", L::TipoChavePix, "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode", "ckb_sofisa_tipo_do_pagamento",
                     L::FinalidadeBradescoCnab240, "rgTipoContaPixSofisa"}}}},
        {TAbaModalidade::Banrisul,
         TCabecalhoLista{"tabBanrisul", "pgcBanrisulTipoDocumentos", "cmbBanrisulModalidade", "dbeValorBanrisul", "PnlBanrisulFavorecido",
                         "edtBanrisulFavorecido", nullptr, "rgTipoPessoaBanrisul", "dbeCnpjCpfBanrisul"},
         nullptr,
         {{"tabBanrisulContaCorrente", kFolhaCredito,
           TNomesCreditoLista{"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "dbtBancoCreditoBanrisul", "edtBanrisulAgenciaFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor",
                              "rgpBanrisulCamaraCompensacao", L::CompensacaoBanrisul, nullptr, "lkcFinalidadeDocBanrisul",
                              "lkcCompTipoServicoBanrisul", "lkcFinalidadeTedBanrisul"},
           {abaEspecial(cmPixBanrisul)}},
          {"tabBanrisulTT", kFolhaCobranca,
           TNomesBoleto{"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul", "SpeedButton35", "edtBanrisulTipoCodBarraTT",
                        "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
                        "edtBanrisulCodBarraTT", "btnBanrisulCodBarraLimpa", "dbgCampoBoletoBanrisul", "edtBanrisulCampoCodBarraTT"},
           {abaFinalidadeDoc("lkcFinalidadeDocDupBanrisul")}},
          {"tabBanrisulTributo", "Tributo",
           TNomesTributoLista{"rgTipoContribuinteBanrisul", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                              "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "lblBanrisulTributoNumeroReferencia",
                              "edtBanrisulTributoNumeroReferencia", "LblExercicioBanrisul", "edtExercicioBanrisul", "lkcFinalidadeDocTributoBanrisul"}},
          {"tabBanrisulContasTributosComCodigoBarras", kFolhaContas,
           TNomesContas{"RdGTipoLayoutTributosBanrisul", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
                        {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra", "edtLinDig3BanrisulCtaTriComCodigoBarra",
                         "edtLinDig4BanrisulCtaTriComCodigoBarra"},
                        "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtDatapagamentoBanrisulCtaTriComCodigoBarra",
                        "edtValorBanrisulCtaTriComCodigoBarra", "cxDBCheckBox2"}}}},
        {TAbaModalidade::Safra,
         TCabecalhoLista{"tabSafra", "pgcSafraTipoDocumentos", "cmbSafraModalidade", "dbeValorSafra", "PnlSafraFavorecido", "edtSafraFavorecido", nullptr,
                         "rgTipoPessoaSafra", "dbeCnpjCpfSafra"},
         nullptr,
         {{"tabSafraContaCorrente", kFolhaCredito,
           TNomesConta{"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "dbtBancoCreditoSafra", "edtSafraAgenciaFornecedor",
                       "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"},
           {emPainel("pnlSafraCamaraCompensacao", false, abaGrupo("rgpSafraCamaraCompensacao", kCamara, L::CompensacaoSafra, 3)),
            abaGrupo("rgSafraTipoDocumento", "Tipo de Documento", L::TipoDocumentoSafra, 2),
            aoLado(abaGrupo("rgSafraCodigoOcorrencia", "Ocorrência", L::OcorrenciaSafra, 2))}},
          {"tabSafraTitulo", kFolhaCobranca,
           TNomesBoleto{"edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra", "btnCadastraBancoSafra", "edtSafraTipoCodBarraTT",
                        "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "rgpSafraTipoLayout", "lblSafraCodBarras", "edtSafraCodBarraTT",
                        "btnSafraCodBarraLimpa", "dbgCampoBoletoSafra", "edtSafraCampoCodBarraTT"},
           {abaGrupo("rgSafraTipoDocumentoTT", "Tipo de Documento", L::TipoDocumentoSafra, 2),
            aoLado(abaGrupo("rgSafraCodigoOcorrenciaTT", "Ocorrência", L::OcorrenciaSafra, 2))}}}},
        {TAbaModalidade::Sicredi,
         TCabecalhoLista{"TabSicredi", "PgCSicredi", "LkCSicrediModalidade", "dbeValorSicredi", "PnlFavorecidoSicredi", "EdtSicrediFavorecido",
                         "Pnl_FavorecidoCPF_CNPJSicredi", "rgTipoPessoaSicredi", "dbeCnpjCpfSicredi"},
         nullptr,
         {{"TbSCreditoCCSicredi", kFolhaCredito,
           TNomesCreditoLista{"Edt_CredioBancoFornecedorSicredi", "SpB_CredioBancoFornecedorSicredi", "dbtBancoCreditoSicredi", "dbAgFornSicredi",
                              "dbDigAgFornSicredi", "dbCcFornSicredi", "dbDigCcFornSicredi", "RGCompensacaoSicredi", L::CompensacaoDocTed, nullptr,
                              "lkcFinalidadeDocSicredi", "lkcCompTipoServicoSicredi", "lkcFinalidadeTedSicredi"}},
          {"TbSDupBancariaSicredi", "Liquidação de Títulos Sicredi",
           TNomesBoleto{"DBEdt_CodBancoFornSicredi", "SpB_BancoFornSicredi", "LblBancoFornSicredi", "SpeedButton37", "DBEd_TipoCodBarSicredi",
                        "SpB_TipoCodigoBarraSicredi", "LblTipoCodigoBarraSicredi", "RdGTipoLayoutSicredi", "Lbl_CodigoBarraSicredi",
                        "Edt_CodBarraSicredi", "SpB_CodigoBarraSicredi", "dbgCampoBoletoSicredi", "DBEdit210"},
           {abaFinalidadeDoc("lkcFinalidadeDocDupSicredi")}},
          {"TbSTributoSicredi", "Tributo",
           TNomesTributoLista{"rgTipoContribuinteSicredi", "LblSicrediTributoCodPagamento", "EdtSicrediTributoCodPagamento",
                              "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento", "LblSicrediTributoNumeroReferencia",
                              "EdtSicrediTributoNumeroReferencia", "LblExercicioSicredi", "EdtExercicioSicredi", "lkcFinalidadeDocTributoSicredi"}},
          {"TbSContasTributosComCodigoBarrasSicredi", kFolhaContas,
           TNomesContas{"RdGTipoLayoutTributosSicredi", "EdtCodBarraSicrediCtaTriComCodigoBarra",
                        {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra", "EdtLinDig3SicrediCtaTriComCodigoBarra",
                         "EdtLinDig4SicrediCtaTriComCodigoBarra"},
                        "EdtDataVencimentoSicrediCtaTriComCodigoBarra", "EdtDataPagamentoSicrediCtaTriComCodigoBarra",
                        "edtValorSicrediCtaTriComCodigoBarra", "CkBPgtoFGTSSicredi"}}}},
    };
    return abas;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAbasBancos()
{
    auto* pc1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (const TAbaBanco& aba : AbasBancos())
        cmAbaBanco(pc1, this, aba);
}
