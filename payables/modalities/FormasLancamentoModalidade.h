#pragma once

// The forms of payment of the tabs with a fixed list, as a function of the row: the entry chosen
// writes its code into MODALIDADE_PAGAMENTO, its text into DESCRICAO_MODALIDADE, and presets or
// empties the fields that form of payment uses or excludes (the tab's prologue, the entry's own
// assignments, the epilogue). The Banco do Brasil tab keeps its table in DefineModalidadeBrasil.

#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/ListasModalidade.h"

struct TContextoFormaLancamento {
    bool Inserindo = false;
    // Santander: the supplier's bank found for the row (null: none found), and its name.
    bool ConsultouBancoSantander = false;
    QVariant BancoSantander;
    QString NomeBancoSantander;
    QString ObservacaoPagfor;  // the title's OBSERVACAO_PAGFOR
    // The supplier's PIX key and type (PIX transfer of Itaú and Bradesco CNAB 240).
    QVariant ChavePixFornecedor;
    QVariant TipoChaveFornecedor;
};

struct TMensagemFormaLancamento {
    QString Texto;
    QString Titulo;  // empty: the dialog's own
    bool Aviso = false;  // a warning icon; information otherwise
};

struct TResultadoFormaLancamento {
    QList<TMensagemFormaLancamento> Mensagens;
    QList<TPassoTela> Passos;  // what the entry changes on the screen besides the dispatcher
};

// The entry of a tab's fixed list whose code is the row's MODALIDADE_PAGAMENTO (-1: none). The
// stored description is not compared: the Bradesco CNAB 240 texts end in tabs that a stored copy
// may have lost.
int IndiceFormaPorCodigo(TAbaModalidade aba, const QString& codigo);

// The chosen entry of a fixed list (Real, Unibanco, Citibank, Itaú, Santander, Bradesco CNAB 240,
// Bradesco Pag-For, HSBC) into the row.
TResultadoFormaLancamento AplicaFormaLancamento(TAbaModalidade aba, int entrada, TRegistroModalidade& linha,
                                                const TContextoFormaLancamento& contexto);

// A form of payment that makes the payee's bank `banco`: an agency or account typed for another
// bank is emptied with it, so that a payment never goes to that account number at this bank. The
// message says so (empty when nothing was emptied).
QString ForcaBancoFavorecido(TRegistroModalidade& linha, int banco);
