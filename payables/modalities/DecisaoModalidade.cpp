/*
 * Decides, for one modality row, which tabs, panels and boxes the form shows and which fields take
 * a value. DecideFormaLancamento runs the set-up of the paying bank, for five banks also the
 * clearing of a new row, and then the tail that fills in the payee. No widget is touched: the
 * functions append steps to one list and write to a working copy of the row. Order carries
 * meaning, since a later step on a control overrides an earlier one, and later code reads both the
 * row and the steps made so far. DecideTabBanco works out the bank tabs separately.
 */
#include "payables/modalities/DecisaoModalidade.h"

#include "payables/modalities/ListasModalidade.h"
#include "shared/Rotinas.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

// Named, not anonymous: the unity build joins this file with its neighbours.
namespace decisaomod {

using P = TPassoTela::Tipo;

// Compared exactly, blanks included. For bank 237 this text selects decideBradesco240 and its own
// bank tab; a different layout text takes decidePagfor.
const QString kCnab240 = QStringLiteral("CNAB 240");

// An item of -1 means that the step concerns the whole control. TDecisaoModalidade::Estado
// compares the item too, so a step on one radio button is not mistaken for a step on its group.
TPassoTela passo(P acao, const QString& controle, const QVariant& valor, int item = -1, const QString& texto = QString())
{
    TPassoTela p{acao, controle, valor, item, texto};
    return p;
}

// A name or list of the tables below as a text made once: every row's decision names the same
// controls and codes again (a table's entry stays where it is, so the text found is kept there).
const QString& nome(const char* texto)
{
    // The key is the address of the text, not its characters, so callers must pass literals or
    // entries of static tables. A temporary buffer could reuse an address and get back the text
    // stored for an earlier one. The map is kept per thread and needs no lock, and references to
    // its values stay good when it grows.
    thread_local std::unordered_map<const char*, QString> feitos;
    auto it = feitos.find(texto);
    if (it == feitos.end())
        it = feitos.emplace(texto, QString::fromUtf8(texto)).first;
    return it->second;
}

// The decision being built: its steps, the row with its writes, and what the steps left on each
// control (the tail reads it; a control no step touched keeps its design state, which the
// applier restores before every run).
class TMontaDecisaoModalidade {
public:
    // Members are initialised in the order they are declared, which matters here: codigo_ is read
    // from linha_, so linha_ has to come first. The entry is held by reference and must outlive
    // this object.
    explicit TMontaDecisaoModalidade(const TEntradaModalidade& e)
        : e_(e), linha_(e.Linha), codigo_(linha_.Texto(kModalidade)), abas_(DecideTabBanco(e.Banco, e.LeiautePagfor))
    {
        // Room for a bank's steps: the list is not grown step by step.
        passos_.reserve(64);
    }

    // The entry as it came in, which no step changes. linha_ starts as a copy of its row and takes
    // the writes, so code that needs the value from before the set-up, such as the TIPO_CHAVE test
    // in limpaCampos, reads it from e_.Linha.
    const TEntradaModalidade& e_;
    TRegistroModalidade linha_;
    QString codigo_;  // the row's MODALIDADE_PAGAMENTO, read again when a step writes it
    // The bank tabs as MostraTabBanco left them before these steps (the tail reads them; the
    // form applies them there, so they are not among the decision's steps).
    const QList<TPassoTela> abas_;
    QList<TPassoTela> passos_;
    // The last form of payment to report back. It starts as the entry's UltimaModalidade and is
    // replaced by branches of limpaCampos, so a row being changed hands back the value it
    // received.
    QString ultima_;

    static inline const QString kModalidade = QStringLiteral("MODALIDADE_PAGAMENTO");

    const QString& codigo() const { return codigo_; }
    // Tests the current code against a list such as "30, 31". An empty code is in no list, so a
    // row without a form of payment takes none of the branches chosen this way.
    bool em(const QString& lista) const { return CodigoNaLista(codigo_, lista); }

    void vis(const QString& c, bool v) { passos_.append(passo(P::Visivel, c, v)); }
    void aba(const QString& c, bool v) { passos_.append(passo(P::AbaVisivel, c, v)); }
    void ativa(const QString& c) { passos_.append(passo(P::PaginaAtiva, c, true)); }
    void hab(const QString& c, bool v) { passos_.append(passo(P::Habilitado, c, v)); }
    void editavel(const QString& c, bool v) { passos_.append(passo(P::Editavel, c, v)); }
    // The text travels both as the step's value and as its Texto, so Estado can return it like the
    // value of the other steps.
    void legenda(const QString& c, const QString& t) { passos_.append(passo(P::Legenda, c, t, -1, t)); }
    void item(const QString& c, int i, bool v) { passos_.append(passo(P::ItemHabilitado, c, v, i)); }
    void maximo(const QString& c, int n) { passos_.append(passo(P::TamanhoMaximo, c, n)); }
    void texto(const QString& c, const QString& t) { passos_.append(passo(P::Texto, c, t, -1, t)); }
    void chama(const QString& nome, const QString& arg = QString()) { passos_.append(passo(P::Chamada, nome, QVariant(), -1, arg)); }
    // Writes the row and records the step together, so later code reads the new value from linha_
    // while the form can repeat the write. Setting linha_ directly would leave the form without
    // the change. A write to MODALIDADE_PAGAMENTO, in upper or lower case, also refreshes codigo_,
    // which em() tests.
    void campo(const QString& f, const QVariant& v)
    {
        linha_.Define(f, v);
        if (f.compare(kModalidade, Qt::CaseInsensitive) == 0)
            codigo_ = linha_.Texto(kModalidade);
        passos_.append(passo(P::Campo, f, v));
    }
    // Empties with a null value, not with an empty text. Nulo() tells the two apart, and the end
    // of cauda depends on that difference.
    void limpa(const QString& f) { campo(f, QVariant()); }
    void limpa(const QStringList& fs)
    {
        for (const QString& f : fs)
            limpa(f);
    }

    // "only X": X active and tab-visible, the page control's other sheets hidden.
    void so(const QStringList& folhas, const QString& x)
    {
        // The page is made active and then each sheet of the list gets its own visibility step.
        // With the three sheets of kFolhasBB and x = "TabTributoBB", that gives one active step,
        // two hidden tabs and one shown tab. A sheet left out of the list gets no step and would
        // keep the state it had.
        ativa(x);
        for (const QString& f : folhas)
            aba(f, f == x);
    }
    void paineis(const QStringList& nomes, const QString& vh)
    {
        // Letter i of the mask rules panel i: V shows it, H hides it and a hyphen adds no step.
        // "VHHVHHH" shows the first and fourth of seven panels and hides the other five. The
        // shorter of the two lengths ends the loop, so a panel beyond the mask stays untouched.
        for (int i = 0; i < nomes.size() && i < vh.size(); ++i)
            if (vh[i] != QLatin1Char('-'))
                vis(nomes[i], vh[i] == QLatin1Char('V'));
    }

    // What the steps so far left on a control; its design state (shown) when none touched it.
    bool visivel(const QString& c) const
    {
        // Searched from the end because the last step on a control is the one that holds.
        // pnlObservacao, for example, is hidden at the start of a decision and may be shown again
        // further on.
        for (auto it = passos_.crbegin(); it != passos_.crend(); ++it)
            if (it->Acao == P::Visivel && it->Controle == c)
                return it->Valor.toBool();
        return true;
    }
    bool abaVisivel(const QString& c) const
    {
        // The decision's own steps are searched before the bank tabs, so a step made here outranks
        // the state left by DecideTabBanco. Within each list the latest entry wins.
        for (const QList<TPassoTela>* lista : {&passos_, &abas_})
            for (auto it = lista->crbegin(); it != lista->crend(); ++it)
                if (it->Acao == P::AbaVisivel && it->Controle == c)
                    return it->Valor.toBool();
        return true;
    }
};

// The sheets that so() switches between: a sheet added to the page control belongs in this list
// too, or it would stay visible beside the chosen one.
const QStringList kFolhasBB = {QStringLiteral("TabCreditoCCBB"), QStringLiteral("TabDupBancariaBB"), QStringLiteral("TabTributoBB")};
// The order is part of the meaning: the masks in decideBrasil address these panels by position.
// Moving or inserting a name here changes what every mask of that function shows.
const QStringList kImpostosBB = {QStringLiteral("pnlDataExercicioBB"), QStringLiteral("pnlParcelaTributoBB"),
                                 QStringLiteral("pnlReceitaTributoBB"), QStringLiteral("pnlValorOutrasEntidadesBB"),
                                 QStringLiteral("pnlIeTributoBB"), QStringLiteral("pnlDividaAtivaTributoBB"),
                                 QStringLiteral("pnlTipoServicoTributoBB")};

// Set-up for bank 1. The first part picks a sheet by the group the code belongs to; a code in no
// group leaves the sheets alone. The steps after it run for whatever code the row has, so boxes
// disabled for one form of payment are enabled again for the next.
void decideBrasil(TMontaDecisaoModalidade& d)
{
    const bool fgts = d.linha_.Inteiro(QStringLiteral("PAGAMENTO_FGTS")) == 1;
    if (d.em(QStringLiteral("01, 02, 03, 04, 05, 10"))) {
        d.so(kFolhasBB, QStringLiteral("TabCreditoCCBB"));
        d.vis(QStringLiteral("pnlFavorecidoBB"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoBB"), true);
    } else if (d.em(QStringLiteral("11"))) {
        // Code 11 uses the boleto sheet, with the payee's name panel but not the document panel.
        // so() does not fit here because the tax tab may have to stay visible as well: with
        // PAGAMENTO_FGTS at 1 it is shown carrying the FGTS panel, while the seven tax panels are
        // hidden. The default purpose "98" is written when the row is not an FGTS payment.
        d.ativa(QStringLiteral("TabDupBancariaBB"));
        d.aba(QStringLiteral("TabDupBancariaBB"), true);
        d.aba(QStringLiteral("TabCreditoCCBB"), false);
        d.aba(QStringLiteral("TabTributoBB"), fgts);
        d.vis(QStringLiteral("pnlFavorecidoBB"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoBB"), false);
        d.vis(QStringLiteral("pnlFGTSBB"), fgts);
        d.paineis(kImpostosBB, QStringLiteral("HHHHHHH"));
        if (!fgts)
            d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98"));
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    } else if (d.em(QStringLiteral("16, 17, 18, 21, 22, 23, 24"))) {
        d.so(kFolhasBB, QStringLiteral("TabTributoBB"));
        // With both payee panels hidden, the tail empties the payee's name and document on a new
        // row.
        d.vis(QStringLiteral("pnlFavorecidoBB"), false);
        d.vis(QStringLiteral("pnlDadosFavorecidoBB"), false);
        d.vis(QStringLiteral("pnlFGTSBB"), false);
        // One line per tax: codes, panel mask over kImpostosBB and caption of the period box. Code
        // 21 has "VHHHVHH", so positions 0 and 4 are shown, the period and pnlIeTributoBB, and the
        // caption asks for the period and the instalment number. The texts are literals in a
        // static table, as nome() requires.
        struct {
            const char* codigos;
            const char* paineis;
            const char* legenda;
        } static const impostos[] = {{"16", "VHHVHHH", "Exercício (DDMMAAAA)"},
                                     {"17", "VHHVHHH", "Exercício (MMAAAA)"},
                                     {"18", "VHVVHHH", "Exercício (MMAAAA)"},
                                     {"21", "VHHHVHH", "Exercício (MMAAAA) / N° Parcela"},
                                     {"22, 23, 24", "VVHVVVH", "Exercício (MMAAAA)"}};
        for (const auto& l : impostos)
            if (d.em(nome(l.codigos))) {
                d.paineis(kImpostosBB, nome(l.paineis));
                d.legenda(QStringLiteral("lblExercicioBB"), nome(l.legenda));
            }
    } else if (d.em(QStringLiteral("30, 31"))) {
        d.so(kFolhasBB, QStringLiteral("TabDupBancariaBB"));
        d.vis(QStringLiteral("pnlFavorecidoBB"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoBB"), true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    }
    // Code 10 disables the bank box and the four agency and account boxes. Code 02 disables those
    // four but keeps the bank box open. Both values of each condition are written, so going back
    // to code 01 enables them all.
    const QString c = d.codigo();
    d.hab(QStringLiteral("dbeCodBancoForn"), c != u"10");
    for (const char* n : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        d.hab(nome(n), !d.em(QStringLiteral("02, 10")));
    // Code 05 takes away the first service type and leaves the group's other buttons as they are.
    d.item(QStringLiteral("rgTipoServicoBB"), 0, c != u"05");
    d.hab(QStringLiteral("rgTipoServicoDupBB"), !d.em(QStringLiteral("30, 31")));
    d.vis(QStringLiteral("pnlTipoServPagBB"), c != u"04");
    d.vis(QStringLiteral("ckPagFGTSBB"), c == u"11");
}

// The sheets that folha switches between in decideSantander, the one for bills and taxes with a
// barcode included.
const QStringList kFolhasSantander = {QStringLiteral("TabCreditoCCSantander"), QStringLiteral("TabDupBancariaSantander"),
                                      QStringLiteral("TabTributoSantander"), QStringLiteral("TabIpvaSantander"),
                                      QStringLiteral("TabContasTributosComCodigoBarrasSantander")};
// Same positions as the masks in decideSantander; the last one, pnlTipoServicoTributoSantander, is
// shown by every mask of that table.
const QStringList kImpostosSantander = {QStringLiteral("pnlDataExercicioSantander"), QStringLiteral("pnlParcelaTributoSantander"),
                                        QStringLiteral("pnlReceitaTributoSantander"), QStringLiteral("pnlValorOutrasEntidadesSantander"),
                                        QStringLiteral("pnlIeTributoSantander"), QStringLiteral("pnlDividaAtivaTributoSantander"),
                                        QStringLiteral("pnlTipoServicoTributoSantander")};

void decideSantander(TMontaDecisaoModalidade& d)
{
    // c is a caption here, not a payment code as in the functions for the other banks. It is the
    // entry's TextoSantander or, when that is empty, DescricaoDetalhe, and it becomes the title of
    // the chosen sheet. The code itself is still tested through d.em().
    const QString c = d.e_.TextoSantander.isEmpty() ? d.e_.DescricaoDetalhe : d.e_.TextoSantander;
    const QString semCodigo = QStringLiteral("Tributos e Impostos SEM código de barras - ") + c;
    d.ativa(QStringLiteral("TabSantander"));
    // Shows one sheet with its caption and sets both payee panels alike. The tail reads those two
    // panels, so passing false for favorecido also means that a new row ends with an empty payee
    // name and document.
    const auto folha = [&](const QString& x, const QString& legenda, bool favorecido) {
        d.so(kFolhasSantander, x);
        d.legenda(x, legenda);
        d.vis(QStringLiteral("pnlFavorecidoSantander"), favorecido);
        d.vis(QStringLiteral("pnlDadosFavorecidoSantander"), favorecido);
    };
    bool observacao = false;
    // contaCamara holds two letters, the account type panel first and the clearing chamber panel
    // second: code 03 passes "VV" and shows both, code 01 passes "HH" and hides both. A true fgts
    // adds the step that hides the FGTS panel; false adds no step for it. obs is only remembered,
    // for the end of the function.
    const auto credito = [&](const char* contaCamara, bool fgts, bool obs) {
        folha(QStringLiteral("TabCreditoCCSantander"), c, true);
        if (fgts)
            d.vis(QStringLiteral("pnlFGTSSantander"), false);
        d.vis(QStringLiteral("pnlTipoContaSantander"), contaCamara[0] == 'V');
        d.vis(QStringLiteral("pnlCamaraCompensacaoSantander"), contaCamara[1] == 'V');
        d.vis(QStringLiteral("pnlTipoServicoSantander"), true);
        observacao = obs;
    };
    if (d.em(QStringLiteral("01, 05, 10")))
        credito("HH", true, true);
    else if (d.em(QStringLiteral("03")))
        credito("VV", true, true);
    else if (d.em(QStringLiteral("20")))
        credito("HH", false, true);
    else if (d.em(QStringLiteral("35")))
        credito("HH", false, false);
    else if (d.em(QStringLiteral("11"))) {
        // Code 11 has its own sheet here. The purpose "98" is written without looking at
        // PAGAMENTO_FGTS, unlike in decideBrasil. The layout switch comes before the call that
        // builds the field grid.
        folha(QStringLiteral("TabContasTributosComCodigoBarrasSantander"), c, true);
        d.chama(ChamadaModalidade::AlternaLayoutContasTributos, QStringLiteral("B"));
        d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98"));
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    } else if (d.em(QStringLiteral("16, 17, 18, 22, 23, 24"))) {
        folha(QStringLiteral("TabTributoSantander"), semCodigo, false);
        d.vis(QStringLiteral("pnlFGTSSantander"), false);
        struct {
            const char* codigos;
            const char* paineis;
            const char* legenda;
            // For code 16 the reference label and box are enabled, for 17 they are disabled. A
            // hyphen makes no step, so codes 18, 22, 23 and 24 leave them in their design state.
            char referencia;  // E enabled, D disabled, - untouched
        } static const impostos[] = {{"16", "VHHVHHV", "Exercício (\"DDMMAAAA\")", 'E'},
                                     {"17", "VHHVHHV", "Exercício (\"MMAAAA\")", 'D'},
                                     {"18", "VHVVHHV", "Exercício (\"DDMMAAAA\")", '-'},
                                     {"22, 23, 24", "VVHHVVV", "Exercício (\"MMAAAA\")", '-'}};
        for (const auto& l : impostos)
            if (d.em(nome(l.codigos))) {
                // Code 18 has "VHVVHHV": the period, the revenue, the other entities' amount and
                // the service type are shown, and the remaining three panels are hidden.
                d.paineis(kImpostosSantander, nome(l.paineis));
                d.legenda(QStringLiteral("lblExercicioSantander"), nome(l.legenda));
                if (l.referencia != '-')
                    for (const char* n : {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"})
                        d.hab(nome(n), l.referencia == 'E');
            }
    } else if (d.em(QStringLiteral("25, 26, 27"))) {
        folha(QStringLiteral("TabIpvaSantander"), semCodigo, false);
    } else if (d.em(QStringLiteral("30, 31"))) {
        folha(QStringLiteral("TabDupBancariaSantander"), c, true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    }
    // The supplier bank box and its search button are open unless the code is 01 or the title
    // names a payee of its own. In that second case the tail writes the payee's bank into a new
    // row, so typing one here would be pointless.
    const bool livre = d.codigo() != u"01" && d.e_.Titulo.Inteiro(QStringLiteral("CODIGO_FAVORECIDO")) == 0;
    d.hab(QStringLiteral("dbeCodBancoFornSantander"), livre);
    d.hab(QStringLiteral("psqBancoSantander1"), livre);
    // pnlObservacao was hidden by the second step of the decision. This later step overrides that
    // one for the credit codes except 35.
    if (observacao)
        d.vis(QStringLiteral("pnlObservacao"), true);
}

// The tax panels of Itaú and of Bradesco CNAB 240 (one table on two sets of panels).
void impostosItau(TMontaDecisaoModalidade& d, const QStringList& paineis, const QString& rotulo)
{
    // The masks have ten positions, and both callers must pass their panels in the same order. For
    // code 17, "VHHVHHHHVH" shows positions 0, 3 and 8: the period, the other entities' amount and
    // the service type. Code 16 also shows 7 and 9, the payment code and the reference number.
    // Another code adds no step.
    struct {
        const char* codigo;
        const char* paineis;
        const char* legenda;
    } static const impostos[] = {{"16", "VHHVHHHVVV", "Exercício (DDMMAAAA)"},
                                 {"17", "VHHVHHHHVH", "Exercício (MMAAAA)"},
                                 {"18", "VHVVHHHHVH", "Exercício (DDMMAAAA)"},
                                 {"22", "VVHHVVVHVH", "Exercício (MMAAAA)"}};
    for (const auto& l : impostos)
        if (d.em(nome(l.codigo))) {
            d.paineis(paineis, nome(l.paineis));
            d.legenda(rotulo, nome(l.legenda));
        }
}

// The buttons of a purpose group enabled for the codes listed per button.
void itensPorCodigo(TMontaDecisaoModalidade& d, const QString& grupo, std::initializer_list<const char*> listas)
{
    // The position of a list is the index of the button it rules, so a list cannot be dropped or
    // moved without shifting the ones after it. With code 19 and the lists "13, 30, 31", "13, 30,
    // 31" and "19, 28", buttons 0 and 1 are disabled and button 2 is enabled. Buttons beyond the
    // last list get no step.
    int i = 0;
    for (const char* l : listas)
        d.item(grupo, i++, d.em(nome(l)));
}

// The PIX sheet is part of this list, so choosing an account, boleto or IPVA sheet through so()
// hides it again.
const QStringList kFolhasItau = {QStringLiteral("TabCreditoCCItau"), QStringLiteral("TabDupBancariaItau"), QStringLiteral("TabTributoItau"),
                                 QStringLiteral("TabIpvaItau"), QStringLiteral("tbPIX")};

// Set-up for bank 341. The branches pick the sheet; the agency, account and service type steps
// after them run for every code. The visibility of pnlFavorecidoItau also decides whether the tail
// fills in the drawer and the payer.
void decideItau(TMontaDecisaoModalidade& d)
{
    // The name panel is shown by each branch that calls this; only the document panel varies. For
    // taxes and IPVA the document is hidden, so the tail fills in the name of a new row but leaves
    // the document out.
    const auto favorecido = [&](bool dados) {
        d.vis(QStringLiteral("pnlFavorecidoItau"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoItau"), dados);
    };
    if (d.em(QStringLiteral("01, 02, 03, 05, 06, 07, 10, 41, 43, 60"))) {
        d.so(kFolhasItau, QStringLiteral("TabCreditoCCItau"));
        favorecido(true);
    } else if (d.em(QStringLiteral("13, 19, 28")) || d.em(QStringLiteral("30, 31"))) {
        d.so(kFolhasItau, QStringLiteral("TabDupBancariaItau"));
        favorecido(true);
        // The payer panel belongs to codes 30 and 31; codes 13, 19 and 28 use the same sheet
        // without it.
        d.vis(QStringLiteral("pnlPagadorItau"), d.em(QStringLiteral("30, 31")));
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    } else if (d.em(QStringLiteral("16, 17, 18, 22"))) {
        d.ativa(QStringLiteral("TabTributoItau"));
        d.aba(QStringLiteral("TabTributoItau"), true);
        for (const char* n : {"TabDupBancariaItau", "TabIpvaItau", "tbPIX"})
            d.aba(nome(n), false);
        favorecido(false);
        impostosItau(d,
                     {QStringLiteral("pnlDataExercicioItau"), QStringLiteral("pnlParcelaTributoItau"), QStringLiteral("pnlReceitaTributoItau"),
                      QStringLiteral("pnlValorOutrasEntidadesItau"), QStringLiteral("pnlIeTributoItau"),
                      QStringLiteral("pnlDividaAtivaTributoItau"), QStringLiteral("pnlHonorarioItau"), QStringLiteral("pnlCodigoPagamento"),
                      QStringLiteral("pnlTipoServicoTributoItau"), QStringLiteral("pnlNumReferenciaItau")},
                     QStringLiteral("lblExercicioItau"));
    } else if (d.em(QStringLiteral("25, 27"))) {
        d.so(kFolhasItau, QStringLiteral("TabIpvaItau"));
        favorecido(false);
    } else if (d.em(QStringLiteral("45, 47"))) {
        // Code 45 pays by PIX key and opens the key type and key boxes; code 47 pays by QR code
        // and opens that box instead. No step touches pnlFavorecidoItau in this branch, so
        // visivel() reports it as shown and the tail treats the payee, drawer and payer as on the
        // other sheets.
        const bool chave = d.codigo() == u"45";
        d.aba(QStringLiteral("tbPIX"), true);
        for (const char* n : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            d.aba(nome(n), false);
        d.hab(QStringLiteral("memoQRCode"), !chave);
        d.hab(QStringLiteral("cxTipoChave"), chave);
        d.hab(QStringLiteral("memoChave"), chave);
        d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));  // cxDBRG_itau_pix item 2, "Fornecedores"
    }
    // The labels are dimmed together with their boxes. Codes 02 and 10 need no supplier account,
    // so the whole set is disabled for them.
    for (const char* n : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau", "lblDigAgFornItau",
                          "lblContaFornItau", "lblDigContaFornItau"})
        d.hab(nome(n), !d.em(QStringLiteral("02, 10")));
    // Nine lists for buttons 0 to 8. Code 60 stands in the fifth list alone, so it leaves button 4
    // enabled and disables the others; code 16 leaves button 3. A code in none of the lists, such
    // as 45, disables the nine.
    itensPorCodigo(d, QStringLiteral("rgTipoServicoItau"),
                   {"01, 02, 03, 05, 10, 41", "01, 02, 03, 10, 41", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43",
                    "16, 17, 18, 19, 21, 22, 25, 27, 28, 29", "01, 02, 03, 10, 41, 60", "01, 02, 03, 05, 10, 41", "01, 02, 03, 10, 41",
                    "01, 02, 03, 10, 41", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43"});
    itensPorCodigo(d, QStringLiteral("rgTipoServicoDupItau"), {"13, 30, 31", "13, 30, 31", "19, 28"});
}

// so() hides whichever of these four sheets is not the chosen one.
const QStringList kFolhasReal = {QStringLiteral("TabCreditoCCReal"), QStringLiteral("TabDupBancariaReal"), QStringLiteral("TabTributoReal"),
                                 QStringLiteral("TabIpvaReal")};
// Positions for the masks in decideReal. The first panel has no bank suffix in its name, and
// neither have the period label and the reference boxes used with it.
const QStringList kImpostosReal = {QStringLiteral("pnlDataExercicio"), QStringLiteral("pnlParcelaTributoReal"),
                                   QStringLiteral("pnlReceitaTributoReal"), QStringLiteral("pnlValorOutrasEntidadesReal"),
                                   QStringLiteral("pnlIeTributoReal"), QStringLiteral("pnlDividaAtivaTributoReal"),
                                   QStringLiteral("pnlTipoServicoTributoReal")};

// Set-up for bank 356, built like decideBrasil: a sheet by group of codes, then steps that run for
// whatever code the row has, so that they also undo what an earlier code disabled.
void decideReal(TMontaDecisaoModalidade& d)
{
    const bool fgts = d.linha_.Inteiro(QStringLiteral("PAGAMENTO_FGTS")) == 1;
    const auto favorecido = [&](bool v) {
        d.vis(QStringLiteral("pnlFavorecidoReal"), v);
        d.vis(QStringLiteral("pnlDadosFavorecidoReal"), v);
    };
    if (d.em(QStringLiteral("01, 02, 03, 10"))) {
        d.so(kFolhasReal, QStringLiteral("TabCreditoCCReal"));
        favorecido(true);
        d.vis(QStringLiteral("pnlDataExercicio"), false);
        d.vis(QStringLiteral("pnlFGTSReal"), false);
    } else if (d.em(QStringLiteral("20, 41, 43"))) {
        d.so(kFolhasReal, QStringLiteral("TabCreditoCCReal"));
        favorecido(true);
    } else if (d.em(QStringLiteral("11"))) {
        // As for bank 1, code 11 keeps the tax tab next to the boleto sheet when PAGAMENTO_FGTS is
        // 1, showing just the FGTS panel there. The IPVA tab is hidden either way. The purpose
        // "98" is the default for a payment that is not FGTS.
        d.ativa(QStringLiteral("TabDupBancariaReal"));
        d.aba(QStringLiteral("TabDupBancariaReal"), true);
        d.aba(QStringLiteral("TabCreditoCCReal"), false);
        d.aba(QStringLiteral("TabIpvaReal"), false);
        d.aba(QStringLiteral("TabTributoReal"), fgts);
        d.vis(QStringLiteral("pnlFavorecidoReal"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoReal"), false);
        d.vis(QStringLiteral("pnlFGTSReal"), fgts);
        d.paineis(kImpostosReal, QStringLiteral("HHHHHHH"));
        if (!fgts)
            d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98"));
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    } else if (d.em(QStringLiteral("16, 17, 18, 19, 22, 23, 24"))) {
        d.so(kFolhasReal, QStringLiteral("TabTributoReal"));
        favorecido(false);
        d.vis(QStringLiteral("pnlFGTSReal"), false);
        struct {
            const char* codigos;
            const char* paineis;
            const char* legenda;
            // E enables the reference label and box, D disables them, and a hyphen leaves them in
            // their design state.
            char referencia;
        } static const impostos[] = {{"16", "VHHVHHV", "Exercício (\"DDMMAAAA\")", 'E'},
                                     {"17", "VHHVHHV", "Exercício (\"MMAAAA\")", 'D'},
                                     {"18", "VHVVHHV", "Exercício (\"DDMMAAAA\")", '-'},
                                     {"19", "HHHHHHV", "", '-'},
                                     {"22, 23, 24", "VVHHVVV", "Exercício (\"MMAAAA\")", '-'}};
        for (const auto& l : impostos)
            if (d.em(nome(l.codigos))) {
                // Code 19 has "HHHHHHV": six panels are hidden and only the service type remains.
                // Codes 22, 23 and 24 have "VVHHVVV" and hide just the revenue and the other
                // entities' amount.
                d.paineis(kImpostosReal, nome(l.paineis));
                if (*l.legenda)
                    d.legenda(QStringLiteral("lblExercicio"), nome(l.legenda));
                if (l.referencia != '-')
                    for (const char* n : {"lblReferenciaTributo", "dbeReferenciaTributo"})
                        d.hab(nome(n), l.referencia == 'E');
            }
    } else if (d.em(QStringLiteral("25, 26, 27"))) {
        d.so(kFolhasReal, QStringLiteral("TabIpvaReal"));
        favorecido(false);
    } else if (d.em(QStringLiteral("30, 31"))) {
        d.so(kFolhasReal, QStringLiteral("TabDupBancariaReal"));
        favorecido(true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    }
    const QString c = d.codigo();
    // Code 27 is the one IPVA sheet code without the instalment panel.
    d.vis(QStringLiteral("pnlParcelaIpvaReal"), c != u"27");
    // Code 01 closes the bank box and its search button together. Codes 02 and 10 leave the bank
    // open and close the account number and its digit instead.
    d.hab(QStringLiteral("dbeCodBancoFornReal"), c != u"01");
    d.hab(QStringLiteral("psqBancoReal1"), c != u"01");
    d.hab(QStringLiteral("dbCcFornReal"), !d.em(QStringLiteral("02, 10")));
    d.hab(QStringLiteral("dbDigCcFornReal"), !d.em(QStringLiteral("02, 10")));
    d.hab(QStringLiteral("rgTipoServicoDupReal"), !d.em(QStringLiteral("30, 31")));
    d.vis(QStringLiteral("ckPagFGTSReal"), c == u"11");
}

const QStringList kFolhasUnb = {QStringLiteral("TabCreditoCCUnb"), QStringLiteral("TabDupBancariaUnb"), QStringLiteral("TabTributoUnb")};

// Set-up for bank 409, whose codes 05, 06 and 07 are taxes, where other banks use 16 to 18. The
// common steps after the branches repeat the revenue panel with the same condition, so it is also
// hidden when the code is not a tax.
void decideUnibanco(TMontaDecisaoModalidade& d)
{
    const auto favorecido = [&](bool dados) {
        d.vis(QStringLiteral("pnlFavorecidoUnb"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoUnb"), dados);
    };
    if (d.em(QStringLiteral("01, 02, 03, 04"))) {
        d.so(kFolhasUnb, QStringLiteral("TabCreditoCCUnb"));
        favorecido(true);
    } else if (d.em(QStringLiteral("05, 06, 07"))) {
        d.so(kFolhasUnb, QStringLiteral("TabTributoUnb"));
        favorecido(false);
        // Hidden for the three tax codes alike; the panels in the next loop are shown for the
        // three. What differs between the taxes is set after them: the revenue for 05, the
        // document type for 07.
        for (const char* n : {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            d.vis(nome(n), false);
        for (const char* n : {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"})
            d.vis(nome(n), true);
        const QString c = d.codigo();
        d.vis(QStringLiteral("pnlReceitaTributoUnb"), c == u"05");
        d.vis(QStringLiteral("pnlTipoDocumentoTribUnb"), c == u"07");
        // The period is typed year first at this bank: six positions for code 07, eight for 05 and
        // 06.
        d.legenda(QStringLiteral("lblExercicioUnb"), c == u"07" ? QStringLiteral("Exercício (AAAAMM)") : QStringLiteral("Exercício (AAAAMMDD)"));
        d.hab(QStringLiteral("lblReferenciaTributoUnb"), c != u"05");
        d.hab(QStringLiteral("dbeReferenciaTributoUnb"), c != u"05");
    } else if (d.em(QStringLiteral("30, 31"))) {
        d.so(kFolhasUnb, QStringLiteral("TabDupBancariaUnb"));
        favorecido(true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    }
    const QString c = d.codigo();
    d.vis(QStringLiteral("pnlReceitaTributoUnb"), c == u"05");
    d.vis(QStringLiteral("psqCodPagGPSUnb"), c == u"07");
    // The third chamber button is for code 01 alone.
    d.item(QStringLiteral("rgCamaraCompensacaoUnb"), 2, c == u"01");
    for (int i = 0; i < 4; ++i)
        d.item(QStringLiteral("rgTipoServicoUnb"), i, d.em(QStringLiteral("01, 02")));
    // An empty code counts here along with 04, so a row with no form of payment yet can choose
    // buttons 4 and 5. It needs its own test because em() is false for an empty code.
    for (int i = 4; i < 6; ++i)
        d.item(QStringLiteral("rgTipoServicoUnb"), i, c == u"04" || c.isEmpty());
}

// The sheets of the layout that decidePagfor serves, the DDA sheet included.
const QStringList kFolhasPagfor = {QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"), QStringLiteral("TabSheet_terceiro"),
                                   QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("TabDDA")};

// Set-up for bank 237 when the layout is not CNAB 240. Here codes are compared one by one instead
// of through lists, and a code without a branch adds no step.
void decidePagfor(TMontaDecisaoModalidade& d)
{
    // An empty caption leaves the sheet's own caption in place. pagina shows PageControl2 when
    // true; when false it adds no step, which is not the same as hiding it.
    const auto folha = [&](const QString& x, const QString& legenda, bool pagina) {
        d.so(kFolhasPagfor, x);
        if (!legenda.isEmpty())
            d.legenda(x, legenda);
        if (pagina)
            d.vis(QStringLiteral("PageControl2"), true);
    };
    const QString c = d.codigo();
    if (c == u"01") {
        folha(QStringLiteral("TabSheet_cc"), QStringLiteral("Crédito em Conta Corrente"), false);
        // Written for a new row only, so the document type chosen in a saved row survives being
        // opened again. The same rule guards CAMPO_LIVRE for code 07.
        if (d.e_.Inserindo)
            d.campo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05"));
    } else if (c == u"02") {
        folha(QStringLiteral("TabSheet_ChequeOp"), QString(), true);
    } else if (c == u"03") {
        folha(QStringLiteral("TabSheet_doc"), QStringLiteral("DOC - Documento de Ordem de Crédito"), true);
    } else if (c == u"05") {
        folha(QStringLiteral("TabSheet_cc"), QStringLiteral("Crédito em Conta Corrente Real Time"), true);
    } else if (c == u"07") {
        folha(QStringLiteral("TabSheet_doc"), QStringLiteral("TED CIP"), true);
        if (d.e_.Inserindo)
            d.campo(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
    } else if (c == u"08") {
        folha(QStringLiteral("TabSheet_doc"), QStringLiteral("TED STR"), true);
    } else if (c == u"30") {
        folha(QStringLiteral("TabDDA"), QStringLiteral("Rastreamento de Titulos (DDA)"), true);
        // Panel14 is shown when the supplier's bank is known and is not 237. A null bank hides it
        // just as 237 does, and 341, for example, shows it.
        const bool outro = !d.linha_.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))
                        && d.linha_.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) != 237;
        d.vis(QStringLiteral("Panel14"), outro);
    } else if (c == u"31") {
        d.aba(QStringLiteral("TabSheet_terceiro"), true);
        for (const char* n : {"TabSheet_cc", "TabSheet_doc", "TabSheet_ChequeOp"})
            d.aba(nome(n), false);
        d.vis(QStringLiteral("PageControl2"), true);
    }
}

// so() works on these five sheets. TabPix is not among them: it is hidden at the start of each
// decision and shown by the PIX step further down.
const QStringList kFolhasBradesco = {QStringLiteral("TabCreditoCCBradesco"), QStringLiteral("TabDupBancariaBradesco"),
                                     QStringLiteral("TabTributoBradesco"), QStringLiteral("TabIpvaBradeco"),
                                     QStringLiteral("TabContasTributosComCodigoBarras")};

// Set-up for bank 237 with the CNAB 240 layout. It shares the tax table and the button rule with
// decideItau, but code 11 has a sheet of its own here and PIX is kept on a separate tab.
void decideBradesco240(TMontaDecisaoModalidade& d)
{
    const auto favorecido = [&](bool dados) {
        d.vis(QStringLiteral("pnlFavorecidoBradesco"), true);
        // The tail reads only this document panel for the CNAB 240 layout, for the name as well as
        // the document. With false, a new row therefore ends with both empty, even though the name
        // panel is shown.
        d.vis(QStringLiteral("pnlDadosFavorecidoBradesco"), dados);
    };
    if (d.em(QStringLiteral("01, 02, 03, 04, 05, 10, 41, 43"))) {
        d.so(kFolhasBradesco, QStringLiteral("TabCreditoCCBradesco"));
        favorecido(true);
    } else if (d.em(QStringLiteral("11"))) {
        d.so(kFolhasBradesco, QStringLiteral("TabContasTributosComCodigoBarras"));
        favorecido(true);
        d.chama(ChamadaModalidade::AlternaLayoutContasTributos, QStringLiteral("B"));
    } else if (d.em(QStringLiteral("19, 30, 31"))) {
        d.so(kFolhasBradesco, QStringLiteral("TabDupBancariaBradesco"));
        favorecido(true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    } else if (d.em(QStringLiteral("16, 17, 18, 22"))) {
        d.so(kFolhasBradesco, QStringLiteral("TabTributoBradesco"));
        favorecido(false);
        // The ten panels follow the order used by decideItau, since the masks of impostosItau
        // address them by position.
        impostosItau(d,
                     {QStringLiteral("pnlDataExercicioBradesco"), QStringLiteral("pnlParcelaTributoBradesco"),
                      QStringLiteral("pnlReceitaTributoBradesco"), QStringLiteral("pnlValorOutrasEntidadesBradesco"),
                      QStringLiteral("pnlIeTributoBradesco"), QStringLiteral("pnlDividaAtivaTributoBradesco"),
                      QStringLiteral("pnlHonorarioBradesco"), QStringLiteral("pnlCodigoPagamentoBradesco"),
                      QStringLiteral("pnlTipoServicoTributoBradesco"), QStringLiteral("pnlNumReferenciaBradesco")},
                     QStringLiteral("lblExercicioBradesco"));
    } else if (d.em(QStringLiteral("25, 27"))) {
        d.so(kFolhasBradesco, QStringLiteral("TabIpvaBradeco"));
        favorecido(false);
    }
    if (d.em(QStringLiteral("45, 47"))) {
        const bool chave = d.codigo() == u"45";
        // The five ordinary sheets are hidden and TabPix is shown, overriding the step that hid it
        // when the decision began. Code 45 opens the key type and key boxes, 47 the QR code box.
        for (const QString& f : kFolhasBradesco)
            d.aba(f, false);
        d.aba(QStringLiteral("TabPix"), true);
        d.hab(QStringLiteral("cxDBRG_tipo_chave_pix"), chave);
        d.hab(QStringLiteral("DBM_chave_pix"), chave);
        d.hab(QStringLiteral("DBM_pix_qrcode"), !chave);
        d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01"));  // cxDBRG_tipo_do_pagamento item 0
    }
    for (const char* n : {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco", "lblAgFornBradesco",
                          "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
        d.hab(nome(n), !d.em(QStringLiteral("02, 10")));
    // Lists for buttons 0 to 8. Code 04 is in the fifth one alone and so leaves button 4 enabled;
    // the tax codes 16, 17, 18 and 22 leave button 3.
    itensPorCodigo(d, QStringLiteral("rgTipoServicoBradesco"),
                   {"01, 02, 03, 05, 10, 41", "01, 02, 03, 10, 41", "01, 02, 03, 05, 10, 30, 31, 41, 43",
                    "16, 17, 18, 19, 21, 22, 25, 27", "01, 02, 03, 04, 10, 41", "01, 02, 03, 05, 10, 41", "01, 02, 03, 10, 41",
                    "01, 02, 03, 10, 41", "01, 02, 03, 05, 06, 10, 30, 31, 41, 43"});
    itensPorCodigo(d, QStringLiteral("rgTipoServicoDupBradesco"), {"30, 31", "13, 30, 31", "19, 28"});
}

// Set-up for bank 745, whose codes have three digits. Codes are compared as whole texts, so "71"
// would not match "071".
void decideCitibank(TMontaDecisaoModalidade& d)
{
    const QStringList folhas = {QStringLiteral("TabCreditoCCCtb"), QStringLiteral("TabDupBancariaCtb")};
    if (d.em(QStringLiteral("071, 072, 073, 083"))) {
        d.so(folhas, folhas[0]);
        d.vis(QStringLiteral("pnlFavorecidoCtb"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoCtb"), true);
    } else if (d.em(QStringLiteral("081"))) {
        d.so(folhas, folhas[1]);
        d.vis(QStringLiteral("pnlFavorecidoCtb"), true);
        d.vis(QStringLiteral("pnlDadosFavorecidoCtb"), true);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
    }
    d.vis(QStringLiteral("pnlFilialCCCtb"), d.codigo() == u"073");
    // Asks the steps made above: 081 hid the account sheet, so the branch office call is left out;
    // 071 showed it, so the call is made. A code in neither group leaves the sheet in its design
    // state, which counts as shown, and the call is made too.
    if (d.abaVisivel(folhas[0]))
        d.chama(ChamadaModalidade::FilialCitiBank);
}

// --- The five banks whose codes come from the database ------------------------------------------

struct TQuadroBanco {
    // A line describes one bank's controls and code lists, so one function can serve four banks
    // with the same logic. The texts are kept as pointers to literals because nome() looks them up
    // by address.
    int Banco;
    const char* PageControl;
    const char* Conta;
    const char* Titulo;
    const char* ContasTributos;
    const char* Tributo;
    // Tested by its first character before use, so a bank without a PIX sheet gets no step for
    // one.
    const char* Pix;  // "" for none
    const char* Favorecido;
    const char* Camara;
    const char* BancoConta;
    const char* BancoTitulo;
    // The label of the reference number, shown for code 16 and hidden for the bank's other tax
    // codes, together with the controls listed in Dependentes.
    const char* Referencia;
    std::initializer_list<const char*> Dependentes;
    const char* RotuloExercicio;
    const char* Exercicio;
    // configuraTab tries the account list first, then the title list, code 11, the tax list and
    // PIX, and the first match wins. A code belongs in one of the lists only.
    const char* ListaConta;
    const char* ListaTitulo;
    const char* ListaTributo;
    const char* ListaCamara;  // the codes that fix the chamber (Sofisa, Sicoob, Sicredi)
    const char* Receita;      // the tax sub-tab's gross revenue panel, shown for the DARF Simples
};

// Finds a bank's line in a table made on first use. The address returned stays good for the whole
// run. A bank without a line gives nullptr, which the call in DecideFormaLancamento does not test,
// so a bank added to that switch needs a line here and in gruposLimpeza.
const TQuadroBanco* quadroBanco(int banco)
{
    static const TQuadroBanco quadros[] = {
        {41, "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras",
         "tabBanrisulTributo", "", "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao", "edtBanrisulBancoFornecedor",
         "edtBanrisulBancoFornecedorTT", "lblBanrisulTributoNumeroReferencia",
         {"edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
          "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
         "LblExercicioBanrisul", "edtExercicioBanrisul", "01, 03, 05, 10, 41, 43, 45", "20, 30, 31", "16, 17, 18", "", "pnlReceitaTributoBanrisul"},
        {637, "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras",
         "tabSofisaTributo", "tabSofisaPIX", "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao", "edtSofisaBancoFornecedor",
         "edtSofisaBancoFornecedorTT", "lblSofisaTributoNumeroReferencia",
         {"edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
          "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
         "LblExercicioSofisa", "edtExercicioSofisa", "01, 03, 04, 05, 41, 43, 44, 50, 70", "30, 31",
         "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "03, 41, 43, 44", "pnlReceitaTributoSofisa"},
        {756, "PgCSicoob", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob", "",
         "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28", "DBEdit156", "DBEdtCodBancoFornSicoob", "LblReferenciaSicoob",
         {"EdtReferenciaSicoob", "LblCodigoPagamentoSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
          "dbtDescricaoPagamentoSicoob"},
         "LblExercicioSicoob",
         "DBEditExercicioSicoob", "01, 03, 05, 41, 43", "30, 31", "16, 17, 18", "03, 41, 43", "pnlReceitaTributoSicoob"},
        {748, "PgCSicredi", "TbSCreditoCCSicredi", "TbSDupBancariaSicredi", "TbSContasTributosComCodigoBarrasSicredi", "TbSTributoSicredi",
         "", "Pnl_FavorecidoCPF_CNPJSicredi", "RGCompensacaoSicredi", "Edt_CredioBancoFornecedorSicredi", "DBEdt_CodBancoFornSicredi",
         "LblSicrediTributoNumeroReferencia",
         {"EdtSicrediTributoNumeroReferencia", "LblSicrediTributoCodPagamento", "EdtSicrediTributoCodPagamento",
          "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento"},
         "LblExercicioSicredi", "EdtExercicioSicredi", "01, 03, 05, 10, 41, 43", "30, 31", "16, 17, 18", "03, 41", "pnlReceitaTributoSicredi"},
    };
    for (const TQuadroBanco& q : quadros)
        if (q.Banco == banco)
            return &q;
    return nullptr;
}

// configuraTab and configuraTabSafra hide the page control and its sheets first; this brings back
// the page control and one sheet. The three steps must come after the hiding ones, because the
// later step holds. Both names go through nome(), so they must be literals or table entries.
void mostraFolhaQuadro(TMontaDecisaoModalidade& d, const char* pageControl, const char* folha)
{
    d.vis(nome(pageControl), true);
    d.ativa(nome(folha));
    d.aba(nome(folha), true);
}

// ConfiguraTabBanrisul, ConfiguraTabSofisa, ConfiguraTabSicoob, ConfiguraTabSicredi.
void configuraTab(TMontaDecisaoModalidade& d, const TQuadroBanco& q)
{
    const bool banrisul = q.Banco == 41;
    // The page control and its sheets start hidden, and the branch that matches shows one of them.
    // A code outside the bank's lists leaves the whole page control hidden. The payee panel goes
    // the other way: it starts shown and the tax branch hides it.
    d.vis(nome(q.PageControl), false);
    d.aba(nome(q.Conta), false);
    d.aba(nome(q.Titulo), false);
    if (*q.Pix)
        d.aba(nome(q.Pix), false);
    d.aba(nome(q.ContasTributos), false);
    d.aba(nome(q.Tributo), false);
    d.vis(nome(q.Favorecido), true);
    // A new row starts without chamber and key type, so values left by the previous form of
    // payment do not carry over. The branches below may write the chamber again, and limpaCampos
    // looks at the key type in the entry, not in this emptied copy.
    if (banrisul && d.e_.Inserindo) {
        d.limpa(QStringLiteral("CODIGO_COMPENSACAO"));
        d.limpa(QStringLiteral("TIPO_CHAVE"));
    }
    const QString c = d.codigo();
    if (d.em(nome(q.ListaConta))) {
        mostraFolhaQuadro(d, q.PageControl, q.Conta);
        d.hab(nome(q.Camara), true);
        if (banrisul) {
            // The PIX controls start closed and the account boxes open for every account code of
            // bank 41. Code 45 opens the PIX controls again below, and that later step is the one
            // that holds.
            for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                d.hab(nome(n), false);
            d.editavel(QStringLiteral("edt_Banrisul_chave_pix"), false);
            for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                                  "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
                d.editavel(nome(n), true);
            d.hab(QStringLiteral("btnBanrisulBancoFornecedor"), true);
        }
        // The exit action of the bank box is requested for a bank code above zero, with the name
        // of the box as its argument. A row without a bank, or with 0, skips it.
        if (d.linha_.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) > 0)
            d.chama(ChamadaModalidade::SaidaBanco, nome(q.BancoConta));
        if (banrisul) {
            // Of the account codes in this bank's list, 01 and 10 keep the chamber group open. For
            // 03, 05, 41, 43 and 45 the code itself fixes the chamber.
            d.hab(nome(q.Camara), !d.em(QStringLiteral("03, 05, 41, 43, 45")));
            // 03 and 05 write chamber "700", 41 and 43 write "018". Code 01 enters this block but
            // writes nothing, so the clerk's choice in a saved row is kept.
            if (d.em(QStringLiteral("01, 03, 05, 41, 43"))) {
                if (d.em(QStringLiteral("03, 05")))
                    d.campo(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("700"));
                else if (d.em(QStringLiteral("41, 43")))
                    d.campo(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("018"));
            } else if (c == u"45") {
                // The PIX key sits on the account sheet: its caption says it is a PIX.
                d.legenda(QLatin1String(q.Conta), QStringLiteral("Transferência PIX"));
                for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                    d.hab(nome(n), true);
                d.editavel(QStringLiteral("edt_Banrisul_chave_pix"), true);
                d.hab(nome(q.Camara), false);
                // For a new row limpaCampos empties the chamber afterwards and writes "009" again;
                // for a row being changed this write is the one that remains.
                d.campo(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("009"));
            }
            d.chama(ChamadaModalidade::ChavePixBanrisul);
        } else if (d.em(nome(q.ListaCamara))) {
            // The chamber follows from the code, so the group is closed. A row being changed gets
            // "700" for 03 and "018" for the other codes in the list, such as 41.
            d.hab(nome(q.Camara), false);
            // Only a row being changed takes the chamber here; a new row gets it from the clearing.
            if (!d.e_.Inserindo)
                d.campo(QStringLiteral("CODIGO_COMPENSACAO"), c == u"03" ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            // Account codes with no fixed chamber lose a value left by another form of payment. At
            // bank 637, changing a row from 03 to 50 turns "700" into null.
            d.limpa(QStringLiteral("CODIGO_COMPENSACAO"));
        }
    } else if (d.em(nome(q.ListaTitulo))) {
        mostraFolhaQuadro(d, q.PageControl, q.Titulo);
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
        // The title sheet tests the bank as text, so anything but blanks counts, while the account
        // sheet asks for a number above zero.
        if (!d.linha_.Texto(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed().isEmpty())
            d.chama(ChamadaModalidade::SaidaBanco, nome(q.BancoTitulo));
    } else if (c == u"11") {
        mostraFolhaQuadro(d, q.PageControl, q.ContasTributos);
        // The layout chosen on the sheet is passed on: 0 gives "B", another value gives "L". Here
        // the choice survives a new run of the decision, whereas Santander and Bradesco pass "B"
        // each time.
        d.chama(ChamadaModalidade::AlternaLayoutContasTributos, d.e_.LayoutContasTributos == 0 ? QStringLiteral("B") : QStringLiteral("L"));
    } else if (d.em(nome(q.ListaTributo))) {
        mostraFolhaQuadro(d, q.PageControl, q.Tributo);
        const bool comReferencia = c == u"16";
        if (*q.Referencia)
            d.vis(nome(q.Referencia), comReferencia);
        for (const char* n : q.Dependentes)
            d.vis(nome(n), comReferencia);
        // With this panel hidden, the tail empties the payee of a new row at banks 41, 637 and
        // 756. Bank 748 is the exception, because its indicator has Limpa false.
        d.vis(nome(q.Favorecido), false);
        // Not a box of the layout's sheet: without the revenue every DARF Simples would be refused.
        d.vis(nome(q.Receita), c == u"18");
        // Caption and length have to agree: DDMMAAAA takes 8 characters for codes 16 and 18,
        // MMAAAA takes 6 for the other tax codes, such as 17.
        const bool dia = d.em(QStringLiteral("16, 18"));
        d.legenda(nome(q.RotuloExercicio), dia ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)"));
        d.maximo(nome(q.Exercicio), dia ? 8 : 6);
    } else if (*q.Pix && d.em(QStringLiteral("45, 47"))) {
        mostraFolhaQuadro(d, q.PageControl, q.Pix);
        // Code 45 opens the key type and the key, 47 opens the QR code. Each box gets a step in
        // both cases, so changing from one code to the other closes what was open.
        d.hab(QStringLiteral("ckb_Sofisa_tipo_chave_pix"), c == u"45");
        d.hab(QStringLiteral("edt_Sofisa_chave_pix"), c == u"45");
        d.hab(QStringLiteral("edt_sofisa_pix_qrcode"), c == u"47");
        d.campo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01"));  // ckb_sofisa_tipo_do_pagamento item 0
    }
}

// Set-up for bank 422, whose codes are letters rather than numbers. It follows the pattern of
// configuraTab, hiding everything and then showing one sheet, but has two sheets and no tax or PIX
// branch.
void configuraTabSafra(TMontaDecisaoModalidade& d)
{
    d.vis(QStringLiteral("pgcSafraTipoDocumentos"), false);
    d.aba(QStringLiteral("tabSafraContaCorrente"), false);
    d.aba(QStringLiteral("tabSafraTitulo"), false);
    d.vis(QStringLiteral("PnlSafraFavorecido"), true);
    // A new row drops the chamber and key type of the form of payment chosen before; a saved row
    // keeps them.
    if (d.e_.Inserindo) {
        d.limpa(QStringLiteral("CODIGO_COMPENSACAO"));
        d.limpa(QStringLiteral("TIPO_CHAVE"));
    }
    const QString c = d.codigo();
    if (d.em(QStringLiteral("CC, DOC, TED, CHQ"))) {
        mostraFolhaQuadro(d, "pgcSafraTipoDocumentos", "tabSafraContaCorrente");
        d.vis(QStringLiteral("pnlSafraCamaraCompensacao"), c != u"CHQ");
        if (c != u"CHQ") {
            d.legenda(QStringLiteral("tabSafraContaCorrente"), QStringLiteral("DOC / TED / Crédito em Conta"));
            // The chamber is derived from the code, DOC giving "01", TED "02" and CC "03", and the
            // group is closed so the two cannot disagree. A cheque has no chamber: its panel is
            // hidden and no value is written.
            d.campo(QStringLiteral("CODIGO_COMPENSACAO"),
                    c == u"DOC" ? QStringLiteral("01") : c == u"TED" ? QStringLiteral("02") : QStringLiteral("03"));
            d.hab(QStringLiteral("rgpSafraCamaraCompensacao"), false);
        } else {
            d.legenda(QStringLiteral("tabSafraContaCorrente"), QStringLiteral("Cheque Administrativo"));
        }
        for (const char* n : {"edtSafraAgenciaFornecedor", "edtSafraBancoFornecedor", "edtSafraDigitoAgenciaFornecedor",
                              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
            d.editavel(nome(n), true);
        d.hab(QStringLiteral("btnSafraBancoFornecedor"), true);
        // The bank box's exit action is requested only when the row already has a bank above zero.
        if (d.linha_.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) > 0)
            d.chama(ChamadaModalidade::SaidaBanco, QStringLiteral("edtSafraBancoFornecedor"));
        d.campo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
        d.campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    } else if (d.em(QStringLiteral("CAB, COB"))) {
        mostraFolhaQuadro(d, "pgcSafraTipoDocumentos", "tabSafraTitulo");
        d.legenda(QStringLiteral("tabSafraTitulo"), QStringLiteral("Liquidação de cobrança"));
        d.chama(ChamadaModalidade::MontaGridCampoBoleto);
        if (!d.linha_.Texto(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed().isEmpty())
            d.chama(ChamadaModalidade::SaidaBanco, QStringLiteral("edtSafraBancoFornecedorTT"));
        // A document type known to the Safra list is kept and an unknown one becomes "OUT". The
        // payment indicator is treated alike, with "01" as its default. This protects the choices
        // in a saved row; a new row gets both defaults written again by limpaCampos.
        if (IndiceCodigo(TListaCodigo::TipoDocumentoSafra, d.linha_.Texto(QStringLiteral("TIPO_DOCUMENTO"))) < 0)
            d.campo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
        if (IndiceCodigo(TListaCodigo::OcorrenciaSafra, d.linha_.Texto(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"))) < 0)
            d.campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    }
}

// --- LimpaCampos* ------------------------------------------------------------------------------------

const QStringList kCamposBarra = {QStringLiteral("CODIGO_BARRA_BOLETO"),    QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
                                  QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
                                  QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
                                  QStringLiteral("DATA_PAGAMENTO_BOLETO")};
// These field lists are the units that limpaCampos empties. Adding a field to one of them empties
// it in each branch that names the list.
const QStringList kCamposFgts = {QStringLiteral("ID_FGTS"), QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"),
                                 QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL")};
// Contains TIPO_CONTRIBUINTE, so the branches that empty this list also undo the 2 that
// limpaCampos writes at its start. The tax branch does not empty it, and the 2 remains there.
const QStringList kCamposTributo = {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"),
                                    QStringLiteral("TIPO_CONTRIBUINTE"),      QStringLiteral("ID_CONTRIBUINTE"),
                                    QStringLiteral("NOME_CONTRIBUINTE"),      QStringLiteral("EXERCICIO"),
                                    QStringLiteral("VALOR_OUTRAS_ENTIDADES")};
const QStringList kCamposInss = {QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"),
                                 QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")};
// INDICATIVO_FORMA_PAGAMENTO is one of these fields. Safra's title branch must keep its value and
// therefore empties the other three by name.
const QStringList kCamposTransferencia = {QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("COMP_TIPO_SERVICO"),
                                          QStringLiteral("FINALIDADE_TED"), QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")};
// The supplier's bank, agency and account, emptied when a PIX payment replaces a transfer to an
// account.
const QStringList kCamposConta = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"),   QStringLiteral("BANCO_CREDITO"),
                                  QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                                  QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR")};
// The same fields as kCamposBarra except the first: the QR code takes the place of
// CODIGO_BARRA_BOLETO.
const QStringList kCamposPixBoleto = {QStringLiteral("PIX_QRCODE"),
                                      QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
                                      QStringLiteral("LINHA_DIGITAVEL_BLOCO2"),
                                      QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
                                      QStringLiteral("LINHA_DIGITAVEL_BLOCO4"),
                                      QStringLiteral("DATA_VENCIMENTO_BOLETO"),
                                      QStringLiteral("DATA_PAGAMENTO_BOLETO")};

struct TGruposLimpeza {
    // One line per bank for limpaCampos: the controls it resets and the code lists that choose a
    // branch. The lists are tried in the order Credito, Titulo, Tributo, Pix. They are separate
    // from those of TQuadroBanco, so a new code has to be entered in both tables.
    int Banco;
    const char* Camara;  // "" for none
    const char* Entrada;
    const char* RotuloBanco;
    const char* RotuloTipo;
    const char* Credito;
    // Forms of payment that count as the same family as a credit. Coming from one of them keeps
    // the barcode type; coming from another, such as 30, empties it.
    const char* Anteriores;
    const char* DocTed;
    const char* Titulo;
    const char* Tributo;
    // The one tax code that keeps the reference number and the INSS parameters.
    const char* TributoComReferencia;
    const char* Pix;
};

// Finds the bank's line, or nullptr when there is none. DecideFormaLancamento dereferences the
// result, so the five banks it clears must each have a line.
const TGruposLimpeza* gruposLimpeza(int banco)
{
    static const TGruposLimpeza grupos[] = {
        {41, "rgpBanrisulCamaraCompensacao", "edtBanrisulCodBarraTT", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul",
         "01, 03, 10, 41, 43, 45", "01, 10, 03, 41, 43, 45", "03, 41, 43, 10", "20, 30, 31", "16, 17, 18", "16", ""},
        {422, "", "edtSafraCodBarraTT", "LblBancoFornSafra", "LblTipoCodigoBarraSafra", "CC, DOC, TED, CHQ", "", "", "CAB, COB", "", "", ""},
        {637, "rgpSofisaCamaraCompensacao", "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
         "01, 03, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44", "03, 41, 43, 44", "30, 31",
         "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "16", "45, 47"},
        {756, "cxDBRadioGroup28", "EdtCodBarraSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob", "01, 03, 05, 41, 43",
         "01, 03, 05, 41, 43", "03, 41, 43", "30, 31", "16, 17, 18", "16", ""},
        {748, "RGCompensacaoSicredi", "Edt_CodBarraSicredi", "LblBancoFornSicredi", "LblTipoCodigoBarraSicredi", "01, 03, 10, 41",
         "01, 03, 10, 41", "03, 41", "30, 31", "11, 17, 18", "11", ""},
    };
    for (const TGruposLimpeza& g : grupos)
        if (g.Banco == banco)
            return &g;
    return nullptr;
}

// LimpaCamposBanrisul, LimpaCamposSafra, LimpaCamposSofisa, LimpaCamposSicoob, LimpaCamposSicredi:
// a row being inserted keeps only the fields of its form of payment's group.
void limpaCampos(TMontaDecisaoModalidade& d, const TGruposLimpeza& g)
{
    // A saved row leaves here unchanged, so opening it does not lose data that belongs to another
    // group. It also keeps ultima_ as received.
    if (!d.e_.Inserindo)
        return;
    const bool safra = g.Banco == 422;
    const bool banrisul = g.Banco == 41;
    const QString c = d.codigo();
    // A starting value only. When the payee's document is known, the tail compares it with this
    // "F" and changes it to "J" for a document of 14 digits.
    d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    d.campo(QStringLiteral("TIPO_CONTRIBUINTE"), 2);
    // A stored 0 is not a bank and becomes null; a bank that is already null needs no step.
    if (!d.linha_.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) && d.linha_.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 0)
        d.limpa(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (safra) {
        d.campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
        d.campo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
    }
    const auto rotulosVazios = [&] {
        d.legenda(nome(g.RotuloBanco), QString());
        d.legenda(nome(g.RotuloTipo), QString());
    };
    // The purpose written by the title and tax branches: "20" for bank 748 and "3" for the other
    // banks that reach it.
    const QString sicrediOuTres = g.Banco == 748 ? QStringLiteral("20") : QStringLiteral("3");
    // The credit branch of the four numbered banks. It empties first and writes defaults
    // afterwards, and that order is needed: INDICATIVO_FORMA_PAGAMENTO is emptied here and set to
    // "01" a few lines below.
    if (d.em(nome(g.Credito)) && !safra) {
        d.hab(nome(g.Camara), true);
        d.limpa(kCamposBarra);
        d.limpa(kCamposFgts);
        d.limpa(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"));
        d.limpa(kCamposTributo);
        d.limpa(kCamposInss);
        d.limpa(QStringLiteral("VALOR_DOCUMENTO"));
        // The entry box holds its own text and is bound to no field in these steps, so emptying
        // the barcode columns would leave the old code on screen.
        d.texto(nome(g.Entrada), QString());
        // Needs a known previous form of payment. At bank 637, going from 30 to 01 empties the
        // barcode type and both labels; going from 03 to 01 keeps them, and so does a first choice
        // with nothing before it.
        if (!d.e_.UltimaModalidade.isEmpty() && !CodigoNaLista(d.e_.UltimaModalidade, nome(g.Anteriores))) {
            d.limpa(QStringLiteral("ID_TIPO_CODBAR"));
            rotulosVazios();
        }
        d.chama(ChamadaModalidade::FechaGrid);
        // Defaults "5", "20" and "01" for the three transfer fields. Bank 41 gets a default only
        // where the field is still empty; the other banks have what was there replaced.
        for (const auto& [campo, valor] : {std::pair{"FINALIDADE_TED", "5"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}})
            if (!banrisul || d.linha_.Vazio(nome(campo)))
                d.campo(nome(campo), nome(valor));
        d.campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
        // The chamber is decided again for the new row: "700" for 03 and "018" for the other codes
        // in this list, with the group closed. Account codes outside it, such as 01, end with no
        // chamber and an open group.
        if (d.em(nome(g.DocTed))) {
            d.hab(nome(g.Camara), false);
            d.campo(QStringLiteral("CODIGO_COMPENSACAO"), c == u"03" ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            d.limpa(QStringLiteral("CODIGO_COMPENSACAO"));
        }
        d.ultima_ = c;
        if (banrisul && c == u"45") {
            // Code 45 is not in DocTed, so the step just before emptied the "009" that
            // configuraTab had written. It is written again here.
            d.campo(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("009"));
            // The key-type group as the row came in (the set-up has emptied TIPO_CHAVE of a new row).
            if (d.e_.Linha.Texto(QStringLiteral("TIPO_CHAVE")) != u"05") {
                // For a key type other than "05" the account, key type and key are dropped before
                // the supplier's own are offered. With "05" the account data in the row is kept.
                d.limpa(kCamposConta);
                d.limpa(QStringLiteral("TIPO_CHAVE"));
                d.limpa(QStringLiteral("CHAVE_PIX"));
            }
            d.limpa(kCamposPixBoleto);
            // The supplier's key and key type fill the gaps only, so a key still present in the
            // row is not replaced. The call that follows runs after both are settled.
            if (d.linha_.Vazio(QStringLiteral("CHAVE_PIX")))
                d.campo(QStringLiteral("CHAVE_PIX"), d.e_.ChavePixFornecedor);
            if (d.linha_.Vazio(QStringLiteral("TIPO_CHAVE")))
                d.campo(QStringLiteral("TIPO_CHAVE"), d.e_.TipoChaveFornecedor);
            d.chama(ChamadaModalidade::ChavePixBanrisul);
        }
    } else if (d.em(nome(g.Credito))) {
        // Safra's credit branch leaves the chamber, the document type and the payment indicator
        // alone, because configuraTabSafra has just derived them from the code.
        d.limpa(kCamposBarra);
        d.limpa(kCamposFgts);
        d.limpa(kCamposTributo);
        d.limpa(kCamposInss);
        d.limpa(QStringLiteral("VALOR_DOCUMENTO"));
        d.limpa(QStringLiteral("FINALIDADE_DOC"));
        d.texto(nome(g.Entrada), QString());
        d.chama(ChamadaModalidade::FechaGrid);
        d.ultima_ = c;
    } else if (d.em(nome(g.Titulo))) {
        if (safra) {
            // INDICATIVO_FORMA_PAGAMENTO is left out on purpose: "01" was written to it at the
            // start of this function, and kCamposTransferencia would empty it again.
            for (const char* n : {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"})
                d.limpa(nome(n));
        } else {
            d.limpa(kCamposTransferencia);
        }
        // The barcode columns are emptied, but unlike in the credit and tax branches
        // VALOR_DOCUMENTO, the entry box and the grid are left alone, since a title still uses
        // them.
        d.limpa(kCamposFgts);
        d.limpa(kCamposTributo);
        d.limpa(kCamposInss);
        d.limpa(kCamposBarra);
        if (safra) {
            d.limpa(QStringLiteral("FINALIDADE_DOC"));
            d.limpa(QStringLiteral("ID_TIPO_CODBAR"));
            rotulosVazios();
        } else {
            d.campo(QStringLiteral("FINALIDADE_DOC"), sicrediOuTres);
        }
        d.ultima_ = c;
    } else if (d.em(nome(g.Tributo))) {
        // Empties what a tax does not use: transfer fields, barcode columns and type, document
        // value, entry box and grid. The taxpayer fields stay, as they are what this sheet is for.
        d.limpa(kCamposTransferencia);
        d.limpa(kCamposBarra);
        d.limpa(QStringLiteral("ID_TIPO_CODBAR"));
        d.limpa(QStringLiteral("VALOR_DOCUMENTO"));
        d.texto(nome(g.Entrada), QString());
        rotulosVazios();
        d.chama(ChamadaModalidade::FechaGrid);
        // At bank 756, code 16 keeps the reference number and the INSS parameters; 17 and 18 lose
        // them, matching the controls that configuraTab hides for those codes.
        if (c != nome(g.TributoComReferencia)) {
            d.limpa(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"));
            d.limpa(kCamposInss);
        }
        d.campo(QStringLiteral("FINALIDADE_DOC"), sicrediOuTres);
        d.ultima_ = c;
    } else if (d.em(nome(g.Pix))) {
        // A PIX row drops the account, the old key and QR code, and the typeable line, so the
        // clerk starts with empty PIX boxes.
        d.limpa(kCamposConta);
        d.limpa(QStringLiteral("TIPO_CHAVE"));
        d.limpa(QStringLiteral("CHAVE_PIX"));
        d.limpa(kCamposPixBoleto);
    }
}

// --- The tail: the payee, drawer and payer ------------------------------------------------------------

struct TIndicadorFavorecido {
    // Tells the tail where a bank shows the payee. Nome and Dados may be the same control, in
    // which case the name and the document are filled or emptied together.
    QString Nome;      // the panel that shows the payee's name
    QString Dados;     // the panel that shows the payee's document
    bool Aba = false;  // the indicators are the bank tab itself
    bool Limpa = true; // a hidden indicator empties the payee
};

// Gives the payee indicator of a bank, or nothing for a bank without one; the tail then neither
// fills the payee from the supplier nor empties it. Bank 1 has two panels, so for code 11, where
// only the name panel is shown, a new row gets the name and not the document.
std::optional<TIndicadorFavorecido> indicadorFavorecido(int banco, bool cnab240)
{
    switch (banco) {
    case 341: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoItau"), QStringLiteral("pnlDadosFavorecidoItau")};
    case 237:
        if (cnab240)
            return TIndicadorFavorecido{QStringLiteral("pnlDadosFavorecidoBradesco"), QStringLiteral("pnlDadosFavorecidoBradesco")};
        // The indicator is the bank tab itself, whose state comes from DecideTabBanco and not from
        // the steps of decidePagfor.
        return TIndicadorFavorecido{QStringLiteral("TabBradesco"), QStringLiteral("TabBradesco"), true};
    case 1: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoBB"), QStringLiteral("pnlDadosFavorecidoBB")};
    case 33: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoSantander"), QStringLiteral("pnlDadosFavorecidoSantander")};
    case 41: return TIndicadorFavorecido{QStringLiteral("PnlBanrisulFavorecido"), QStringLiteral("PnlBanrisulFavorecido")};
    case 422: return TIndicadorFavorecido{QStringLiteral("PnlSafraFavorecido"), QStringLiteral("PnlSafraFavorecido")};
    case 356: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoReal"), QStringLiteral("pnlDadosFavorecidoReal")};
    case 409: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoUnb"), QStringLiteral("pnlDadosFavorecidoUnb")};
    case 745: return TIndicadorFavorecido{QStringLiteral("pnlFavorecidoCtb"), QStringLiteral("pnlDadosFavorecidoCtb")};
    // Bank 399 has no set-up function, so the tail is the only part that writes payee data for it.
    case 399: return TIndicadorFavorecido{QStringLiteral("TabHSBC"), QStringLiteral("TabHSBC"), true};
    case 637: return TIndicadorFavorecido{QStringLiteral("pnlSofisaFavorecido"), QStringLiteral("pnlSofisaFavorecido")};
    case 756: return TIndicadorFavorecido{QStringLiteral("PnlFavorecidoCPF_CNPJSicoob"), QStringLiteral("PnlFavorecidoCPF_CNPJSicoob")};
    // Sicredi's payee panels fill the payee but never empty it.
    case 748:
        return TIndicadorFavorecido{QStringLiteral("PnlFavorecidoSicredi"), QStringLiteral("Pnl_FavorecidoCPF_CNPJSicredi"), false, false};
    }
    return std::nullopt;
}

void cauda(TMontaDecisaoModalidade& d, const std::optional<TIndicadorFavorecido>& ind)
{
    // l refers to the working row, not to a copy, so a value written through d.campo() is seen by
    // the tests after it. The order below depends on this: the payee is filled before the drawer
    // is copied from it.
    TRegistroModalidade& l = d.linha_;
    const TRegistroModalidade& t = d.e_.Titulo;
    // A tab and a panel are recorded as different kinds of step, so the indicator says which of
    // the two searches to use.
    const auto mostra = [&](const QString& controle, bool aba) { return aba ? d.abaVisivel(controle) : d.visivel(controle); };
    // The payee is filled where the paying bank's own tab shows it; the other banks' tabs are
    // hidden and say nothing about this row.
    const bool mostraNome = ind && mostra(ind->Nome, ind->Aba);
    const bool mostraDados = ind && mostra(ind->Dados, ind->Aba);
    // This flag does not ask for a new row: at bank 341 an empty drawer or payer is filled in for
    // a saved row too. The payee, by contrast, is filled for a new row only.
    const bool itau = d.e_.Banco == 341 && d.visivel(QStringLiteral("pnlFavorecidoItau"));
    if (d.e_.Inserindo && l.Vazio(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")) && mostraNome)
        d.campo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), t.Valor(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")));
    if (itau) {
        // Copies the payee's name, which the step above may just have filled from the supplier. A
        // drawer already in the row is kept.
        if (l.Vazio(QStringLiteral("RAZAO_SOCIAL_SACADOR")))
            d.campo(QStringLiteral("RAZAO_SOCIAL_SACADOR"), l.Valor(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")));
        // The payer's name, person type and document are written as one set when the name is
        // empty, so they all come from the same company.
        if (d.e_.TemEmpresa && l.Vazio(QStringLiteral("RAZAO_SOCIAL_PAGADOR"))) {
            d.campo(QStringLiteral("RAZAO_SOCIAL_PAGADOR"), d.e_.Empresa.Valor(QStringLiteral("RAZAO_SOCIAL")));
            d.campo(QStringLiteral("TIPO_PESSOA_PAGADOR"), d.e_.Empresa.Valor(QStringLiteral("TIPO_PESSOA")));
            // The company keeps its CNPJ as digits; the row holds it as the supplier's and the
            // drawer's are written, so the sheet shows it so.
            d.campo(QStringLiteral("CNPJ_CPF_PAGADOR"), FormataCnpjCpf(d.e_.Empresa.Valor(QStringLiteral("CGC")).toString()));
        }
    }
    // Tested apart from the name because the two can be on different panels. The person type goes
    // with the document and replaces the default "F".
    if (d.e_.Inserindo && l.Vazio(QStringLiteral("CNPJ_CPF_FAVORECIDO")) && mostraDados) {
        d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), t.Valor(QStringLiteral("TIPO_PESSOA_FORNECEDOR")));
        d.campo(QStringLiteral("CNPJ_CPF_FAVORECIDO"), t.Valor(QStringLiteral("CGC_FORNECEDOR")));
    }
    // Runs after the payee's document is filled, so the drawer gets the same document and person
    // type. It comes before the block below, so a payee named by the title does not become the
    // drawer.
    if (itau && l.Vazio(QStringLiteral("CNPJ_CPF_SACADOR"))) {
        d.campo(QStringLiteral("TIPO_PESSOA_SACADOR"), l.Valor(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
        d.campo(QStringLiteral("CNPJ_CPF_SACADOR"), l.Valor(QStringLiteral("CNPJ_CPF_FAVORECIDO")));
    }
    // When the title names a payee of its own, that payee replaces the supplier's data and account
    // without testing for empty fields. A zero code leaves the row as filled above.
    if (d.e_.Inserindo && t.Inteiro(QStringLiteral("CODIGO_FAVORECIDO")) != 0) {
        // The person type copied here is the supplier's, while the document is the payee's. If a
        // company of 14 digits pays a person of 11, "J" is written first and the digit count below
        // turns it into "F".
        d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), t.Valor(QStringLiteral("TIPO_PESSOA_FORNECEDOR")));
        d.campo(QStringLiteral("CNPJ_CPF_FAVORECIDO"), t.Texto(QStringLiteral("CGC_FAVORECIDO")));
        d.campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), t.Valor(QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE")));
        d.campo(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), t.Valor(QStringLiteral("AGENCIA_FAVORECIDO_CCE")));
        d.campo(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), t.Valor(QStringLiteral("CONTA_FAVORECIDO_CCE")));
        d.campo(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), t.Valor(QStringLiteral("DIGITO_AGENCIA_CCE")));
        d.campo(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), t.Valor(QStringLiteral("DIGITO_CONTA_FAVORECIDO_CCE")));
        d.campo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), t.Valor(QStringLiteral("RAZAO_FAVORECIDO")));
    }
    // The person-type defaults of the forms of payment ("F") never contradict the payee's
    // document: a CNPJ makes a company, a CPF a person (the row would be refused otherwise).
    if (d.e_.Inserindo) {
        // Only digits are counted, so "12.345.678/0001-95" and the bare number both give 14. A
        // count other than 14 or 11, such as 0 for an empty document, leaves the type as it is.
        const int digitos = int(std::count_if(l.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")).cbegin(),
                                              l.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")).cend(), [](QChar ch) { return ch.isDigit(); }));
        const QString tipo = l.Texto(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
        if (digitos == 14 && tipo == u"F")
            d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
        else if (digitos == 11 && tipo == u"J")
            d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    }
    // The emptying below is for a new row at a bank whose indicator allows it; a saved row keeps
    // its payee even where the panel is hidden.
    if (!ind || !ind->Limpa || !d.e_.Inserindo)
        return;
    // Removes a payee the sheet does not show, including one written by the block for the title's
    // own payee. For Santander code 16 both panels are hidden, so the name and document end empty
    // while the bank and account stay. An empty text is written, and a field that is already null
    // is left null.
    if (!l.Nulo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")) && !mostraNome)
        d.campo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QString());
    if (!l.Nulo(QStringLiteral("CNPJ_CPF_FAVORECIDO")) && !mostraDados) {
        d.campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QString());
        d.campo(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QString());
    }
}

}  // namespace decisaomod

// Looks for a whole code in a list separated by commas. Blanks around the list's codes are
// ignored, but those in codigo are not. "1" is not found in "01, 10", and case counts. An empty
// code is refused first, so it cannot match an empty item.
bool CodigoNaLista(const QString& codigo, const QString& lista)
{
    if (codigo.isEmpty())
        return false;
    // Scanned in place, each code between commas trimmed (the decision asks it dozens of times a
    // row): the same answer as the list's codes would give, without making them.
    for (QStringView resto(lista);;) {
        // For "03" in "01, 03, 05" the first pass compares "01" and keeps " 03, 05"; the second
        // trims to "03" and matches. Without a comma the rest is the last code, and a mismatch
        // there ends the search.
        const qsizetype virgula = resto.indexOf(u',');
        if ((virgula < 0 ? resto : resto.left(virgula)).trimmed() == codigo)
            return true;
        if (virgula < 0)
            return false;
        resto = resto.mid(virgula + 1);
    }
}

bool PesquisaPorF3(int tecla, bool botaoAtribuido, bool habilitado, bool visivel)
{
    // 114 is the Windows virtual-key code of F3, not Qt's own key constant, so the caller must
    // pass the native code. The search opens only if the button has an action and is both enabled
    // and visible.
    return tecla == 114 && botaoAtribuido && habilitado && visivel;
}

std::optional<QVariant> TDecisaoModalidade::Estado(const QString& controle, TPassoTela::Tipo acao, int item) const
{
    // Goes backwards to return the value in force after the whole run. No value means that no step
    // of that kind touched the control, which differs from a step that set it to false.
    for (auto it = Passos.crbegin(); it != Passos.crend(); ++it)
        if (it->Acao == acao && it->Controle == controle && it->Item == item)
            return it->Valor;
    return std::nullopt;
}

QStringList TDecisaoModalidade::Chamadas() const
{
    QStringList c;
    // Lists the calls in the order they are to be made, each with its argument after a colon when
    // it has one. The layout switch with argument "B", for example, appears as its name followed
    // by ":B".
    for (const TPassoTela& p : Passos)
        if (p.Acao == TPassoTela::Tipo::Chamada)
            c << (p.Texto.isEmpty() ? p.Controle : p.Controle + QLatin1Char(':') + p.Texto);
    return c;
}

QList<TPassoTela> DecideTabBanco(int banco, const QString& leiautePagfor, bool aberta)
{
    const bool cnab = leiautePagfor == decisaomod::kCnab240;
    // At most one condition can hold, since the bank numbers differ and bank 237 is split by the
    // layout. The cache below relies on this: the index of the shown tab is enough to know the
    // state of the others.
    const struct {
        const char* aba;
        bool mostra;
    } abas[] = {{"TabBrasil", banco == 1},           {"TabSantander", banco == 33},         {"tabBanrisul", banco == 41},
                {"TabBradesco", banco == 237 && !cnab}, {"TabBradescoCNAB240", banco == 237 && cnab},
                {"TabItau", banco == 341},           {"TabReal", banco == 356},             {"TabHSBC", banco == 399},
                {"TabUnibanco", banco == 409},       {"TabCitibank", banco == 745},         {"tabSofisa", banco == 637},
                {"TbSSicoob", banco == 756},         {"tabSafra", banco == 422},            {"TabSicredi", banco == 748}};
    constexpr int kAbas = int(std::size(abas));
    // The steps depend only on the tab shown (none for another bank): made once for each, every
    // row of that bank shares them.
    int mostrada = kAbas;
    for (int i = 0; i < kAbas; ++i)
        if (abas[i].mostra)
            mostrada = i;
    // One slot per tab, plus a last one for a bank without a tab, each in two forms for aberta
    // false and true. With aberta false the shown tab is hidden like the rest. The lists are kept
    // per thread, so no lock is needed.
    thread_local QList<TPassoTela> feitas[kAbas + 1][2];
    QList<TPassoTela>& passos = feitas[mostrada][aberta ? 1 : 0];
    // An empty list means not made yet, because a finished one has a step for each tab. A
    // condition that depended on anything besides the shown tab and aberta would get a wrong
    // answer from this store.
    if (passos.isEmpty()) {
        passos.reserve(kAbas);
        for (const auto& a : abas)
            passos.append(decisaomod::passo(TPassoTela::Tipo::AbaVisivel, decisaomod::nome(a.aba), aberta && a.mostra));
    }
    return passos;
}

// Runs the whole decision: two resetting steps, the paying bank's set-up, the clearing where the
// bank has one, and the tail. The entry is not changed; the result carries the steps, the row with
// its writes and the last form of payment.
TDecisaoModalidade DecideFormaLancamento(const TEntradaModalidade& entrada)
{
    decisaomod::TMontaDecisaoModalidade d(entrada);
    d.ultima_ = entrada.UltimaModalidade;
    // These come first so that the bank's steps can override them: decideBradesco240 shows TabPix
    // for PIX, and decideSantander shows pnlObservacao for most credits. For other banks and codes
    // they stay hidden.
    d.aba(QStringLiteral("TabPix"), false);
    d.vis(QStringLiteral("pnlObservacao"), false);
    const bool cnab = entrada.LeiautePagfor == decisaomod::kCnab240;
    switch (entrada.Banco) {
    case 1: decisaomod::decideBrasil(d); break;
    case 33: decisaomod::decideSantander(d); break;
    case 341: decisaomod::decideItau(d); break;
    case 356: decisaomod::decideReal(d); break;
    case 409: decisaomod::decideUnibanco(d); break;
    case 237:
        if (cnab)
            decisaomod::decideBradesco240(d);
        else
            decisaomod::decidePagfor(d);
        break;
    case 745: decisaomod::decideCitibank(d); break;
    case 422:
        decisaomod::configuraTabSafra(d);
        // The clearing must follow the set-up. It empties fields the set-up may have written and
        // then writes the values that a new row is to keep.
        decisaomod::limpaCampos(d, *decisaomod::gruposLimpeza(422));
        break;
    case 41:
    case 637:
    case 756:
    case 748:
        decisaomod::configuraTab(d, *decisaomod::quadroBanco(entrada.Banco));
        decisaomod::limpaCampos(d, *decisaomod::gruposLimpeza(entrada.Banco));
        break;
    // Banks without a set-up, 399 among them, still go through the tail.
    default: break;
    }
    // Last, because it reads which payee panels the steps above left visible and corrects the
    // person type after the defaults are written.
    decisaomod::cauda(d, decisaomod::indicadorFavorecido(entrada.Banco, cnab));
    TDecisaoModalidade r;
    // The steps are moved out, so the builder can no longer answer visivel() or abaVisivel() after
    // this line; whatever needs them has to run before it.
    r.Passos = std::move(d.passos_);
    r.UltimaModalidade = d.ultima_;
    r.Linha = d.linha_;
    return r;
}
