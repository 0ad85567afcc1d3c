#pragma once

// The rule tables of the payables list and of the payable title record, as functions of their
// inputs: the list's criteria builder, the species a new title takes, the issue-date window,
// the discount rule, the payee-change rule and the delete rules. The forms apply the results.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// --- The list's criteria (TF_Titulo_Pagar.Q_TituloPagarBeforeOpen) ---

// Case of the search text: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum TCaixaBuscaPagar { cbMaiusculas, cbMinusculas, cbIdentico };

struct TEntradaCriteriosPagar {
    double Chave = 0;          // a title's key: that title alone, whatever the state boxes say
    QString Aberto;            // "S" or "N" (anything else: unset)
    QString Liquidado;
    QString Vencido;
    double Empresa = 0;        // 0: every permitted company
    int RetornoPagfor = 0;     // 1: only open titles in a payment file without its return
    bool SomenteProprios = false;  // the user sees only the titles he created
    int CampoBusca = 0;        // item of the search-field list (0 to 13)
    QString TextoBusca;        // empty: no search
    QString Operador;          // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"
    TCaixaBuscaPagar Caixa = cbMaiusculas;
};

struct TCriteriosPagar {
    QStringList TagsLigadas;   // the optional blocks switched on
    QString TagBusca;          // "CRITERIO-04" (empty: no search)
    QString OperadorSql;       // what each "=" of the search lines becomes
    QString ParametroBusca;    // the search field's parameter
    QVariant ValorBusca;       // text, number or date, as the field takes it
    QString Dobra;             // "UPPER" or "LOWER": the compared column folded as the value (text fields)
};

// Every tag of the list's query, switched off before each open.
const QStringList& TagsCriteriosPagar();
// The captions of the search fields, in item order, and their parameters.
const QStringList& CamposBuscaPagar();
const QStringList& ParametrosBuscaPagar();
// The operators offered for a search field: "=" to "<>" for the key, the dates and the value,
// the nine for the others.
QStringList OperadoresBuscaPagar(int campo);

// Throws Exception (the conversion error, in Portuguese) for a search value that is not a
// number (key, value) or a date dd/mm/yyyy (the three dates).
TCriteriosPagar CriteriosTituloPagar(const TEntradaCriteriosPagar& entrada);

// The query text for an open: every block off, the criteria's blocks on, and in each line that
// holds the search tag the column folded as the value (DobraColunaDoCriterio) and every "="
// standing alone (never the one of "<=", ">=", "<>", "!=" or ":=") replaced by the operator.
QString AplicaCriteriosPagar(const QString& sqlDesenhado, const TCriteriosPagar& criterios);
QString SubstituiIgualdade(const QString& linha, const QString& operador);

// --- The title record (TF_Titulo_Pagar.Q_TituloPagar events) ---

// The species a new title takes among the codes granted to the user (in the database's order):
// "DUP", else "TIT", else the first; -1 when none is granted.
int EspeciePadraoPagar(const QStringList& codigosPermitidos);

// A discount without its deadline is refused; a discount of 0 needs none.
bool DescontoSemDataLimite(Currency desconto, const QDate& dataDesconto);

// The issue date of a title typed by hand must lie between today less the window and today,
// both included.
struct TJanelaEmissaoPagar {
    bool Permitida = true;
    QDate Inicio;
    QDate Fim;
};
TJanelaEmissaoPagar JanelaDataEmissao(const QDate& hoje, int dias, const QDate& dataEmissao);
QString MensagemJanelaEmissao(const TJanelaEmissaoPagar& janela);

// Changing the payee of a stored title that is approved, while payment approval is on and its
// species needs approval, is refused.
struct TTrocaFavorecidoPagar {
    bool Inserindo = false;
    QVariant FavorecidoNovo;
    QVariant FavorecidoGravado;
    bool AprovacaoPagamento = false;
    QString SituacaoGravada;
    bool EspecieNecessitaAprovacao = false;
};
bool RecusaTrocaFavorecido(const TTrocaFavorecidoPagar& troca);

// The delete rules: the message that refuses the delete, empty when it may go on.
struct TExclusaoPagar {
    QString OrigemLista;       // the list's v_origem: "O" until the list is shown
    QString OrigemTitulo;
    bool AprovacaoPagamento = false;
    int Aprovacoes = 0;        // approval rows by type
    int Vistos = 0;
    int Reprovacoes = 0;
};
QString RecusaExclusaoPagar(const TExclusaoPagar& exclusao);

// The title number as it is stored: '$', '@', '^', '`', '~', 'ª', '´' and 'º' become '.', the
// accented vowels lose their accents; every other character ('ç' and 'ñ' included) stays.
QString NormalizaNumeroTitulo(const QString& numero);
