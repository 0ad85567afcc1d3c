#pragma once

// The rule tables of a payable's cost distribution, as functions of their inputs: who may add,
// change or delete a cost row, the totals and the amount a new row proposes, the check of the
// whole distribution against the title's value, the minimum term to the due date, the lock of
// an incoming invoice's distribution, the shape of the cost-object field after the account, and
// the exact split of an amount by weights. The cost tab and the cost dialog apply the results.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// --- Rights (VerificaPermissaoDistribuicao) ---

enum TOperacaoDistribuicao { odAdicionar = 0, odAlterar = 1, odExcluir = 2 };

// "adicionar", "alterar", "excluir".
QString VerboDistribuicao(TOperacaoDistribuicao operacao);

struct TEntradaPermissaoDistribuicao {
    TOperacaoDistribuicao Operacao = odAdicionar;
    bool TemFuncionario = false;      // the database user has a KORVU_RH.FUNCIONARIO row
    QVariant PermiteExcluir;          // its PERMITE_EXCLUIR_DISTRIB_FIN
    QVariant AlterarDistribuicao;     // its ALTERAR_DISTRIBUICAO
    bool AprovacaoPagamento = false;  // configuration APROVACAO_PAGAMENTO = 1
    QString SituacaoAprovacao;        // of the title
    QString Origem;                   // of the title
};

// The information message that refuses the operation, empty when it is allowed. The delete right
// (PERMITE_EXCLUIR_DISTRIB_FIN) gates deleting only: a user without it still adds and changes
// rows. An approved or visaed title of any origin but 'P', with payment approval on, needs
// ALTERAR_DISTRIBUICAO besides (a user without an employee row is not refused there).
QString RecusaPermissaoDistribuicao(const TEntradaPermissaoDistribuicao& entrada);

// --- Totals (Q_Total_Custo) ---

struct TTotaisCusto {
    bool TemLinhas = false;
    Currency Distribuido;  // sum of the rows
    Currency ADistribuir;  // the title's value minus the sum (the title's value without rows)
};
TTotaisCusto TotaisCusto(Currency valorTitulo, const QList<Currency>& linhas);

// A new row proposes what is left to distribute, the whole value of a title without rows.
Currency ValorNovaLinhaCusto(const TTotaisCusto& totais, Currency valorTitulo);

// After a delete: "Atenção! Faltam <amount> a serem distribuídos na apuração dos custos!!!" when
// something is left (the whole value when no row remains); empty otherwise.
QString AvisoFaltaDistribuir(const TTotaisCusto& totais, Currency valorTitulo);

// --- The whole distribution against the title (Verifica_Rateio) ---

// The amounts as the messages show them: "1.000,00".
QString FormataValorCusto(Currency valor);

// The error that refuses a title whose species must be fully distributed and whose rows do not
// add up to its value (compared as Currency), empty when it may go on. Nothing is checked while
// the title is only viewed, when its value is 0 or when its species does not require it.
QString RecusaRateio(bool ativaOuDesativa, bool especieObrigatoria, Currency valorTitulo, Currency totalRateio);

// A distribution above the title's value charges costs nobody incurred: the error that refuses
// the row that would bring the total of the rows above the value, empty when it fits.
QString RecusaExcessoRateio(Currency valorTitulo, Currency totalComLinha);

// --- Minimum term to the due date (before a cost row is posted) ---

struct TPrazoMinimoCusto {
    bool TemParametros = false;     // a KORVU_FIN.PARAMETROS row for the title's local company
    int DiasMinimoEmpresa = 0;      // its DIAS_MINIMO_VENCIMENTO
    QDate Emissao;
    QDate Vencimento;
    bool Liquidado = false;         // DATA_BAIXA set
    int DiasMinimoEmpenho = -1;     // the smallest of the commitment's parameters, -1 without one
};
// The minimum the title must keep (0: none).
int PrazoMinimoExigido(const TPrazoMinimoCusto& prazo);
// The days from the issue to the due date (0 without the company's parameters, as the days are
// read with them).
int DiasPrazoTitulo(const TPrazoMinimoCusto& prazo);
// The title falls short of the minimum, so the release function is asked.
bool PrazoAbaixoDoMinimo(const TPrazoMinimoCusto& prazo);
QString MensagemPrazoMinimo(int minimo);

// --- The incoming invoice's distribution (refusal of step 7, GeraCustoTituloPagar) ---

struct TNotaCustoPagar {
    bool TemNota = false;         // the title has SEQUENCIAL_NOTA_ENTRADA
    QString OrigemTitulo;
    QString OrigemNota;           // of KORVU_MAT.NOTA_ENTRADA
    QDate DataEntradaNota;
    QDate DataSistemaCustoNE;     // configuration Data_Sistema_Custo_NE (invalid: not set)
};
// The distribution of such a title comes from its invoice: its commitments and cost objects are
// changed at the invoice, never here.
bool CustoTravadoPelaNota(const TNotaCustoPagar& nota);
QString MensagemCustoTravadoPelaNota();

struct TGeraCustoNota {
    bool TemNota = false;
    bool TemLinhas = false;
    bool ValorAlterado = false;
    QDate Emissao;
    QDate DataSistemaCustoNE;
};
// The title takes its distribution from its invoice now.
bool GeraCustoDaNota(const TGeraCustoNota& entrada);

// --- The cost-object field after the account (verifica_conta_contabil) ---

enum TModoObjetoCusto {
    moFixo,       // the account allows exactly one object: it is filled in and locked
    moLivre,      // the account wants an object: the user chooses it
    moSemObjeto,  // no object for this account (or no account): cleared and locked
};
TModoObjetoCusto ModoObjetoCusto(int possuiCentroCusto, int possuiObjetoCusto);

// --- Splitting an amount ---

// The amount split by the weights (percentages, an invoice's amounts), each share rounded to the
// cent and the remainder on the last, so that the shares add up to the amount exactly. Weights
// that sum to 0 give zero shares.
QList<Currency> RateiaValor(Currency total, const QList<Currency>& pesos);
