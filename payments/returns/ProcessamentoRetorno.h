#pragma once

// What a return-file reader reads and fills of the host's return-processing screen, and nothing
// else of the host: the host's screen (TF_Processar_Retorno) derives from this class. A
// return-file export receives the address of the host's variable holding its screen as a
// TProcessamentoRetorno*.

#include <QString>

class TQuery;

// SITUACAO of a review row whose record names no payment item of the bank (UTF-8): the row
// shows the record's number and amount and is never applied.
inline constexpr const char* kSituacaoNaoEncontrado = "NÃO ENCONTRADO";
// SITUACAO of a review row whose item the check of the returns refused (an unsent payment,
// another account's item, two answers in one file, an answer that changes an earlier one): the
// reason stands in MOTIVO, and the row is never applied.
inline constexpr const char* kSituacaoNaoAplicavel = "NÃO APLICÁVEL";

class TProcessamentoRetorno {
public:
    TQuery* Q_Retorno = nullptr;            // the review dataset (cached, never applied by the module)
    TQuery* Q_LocalizaPagamento = nullptr;  // :id_titulo_pagar_modalidade -> SEQUENCIAL_ITEM_PAGAMENTO
    int TipoRetorno = 0;                    // 1 = the file confirms scheduling (or consistency), 0 = payments

    // The path of the return file the user chose.
    virtual QString ArquivoRetorno() const = 0;
    // The bank the host opened the return for (the row of KORVU_FIN.BANCO); 0 when none.
    virtual int CodigoBanco() const = 0;
    // The caption of the kind of file read: "Confirmação de Pagamentos", "Confirmação de
    // Agendamento", "Consistência de Arquivo".
    virtual void DefineLegenda(const QString& legenda) = 0;
    // Whether the rows read may be processed: set at the end of a run.
    virtual void HabilitaProcessamento(bool habilitado) = 0;
    // Shows the screen as it stands now, before the long part of a run.
    virtual void Redesenha() = 0;

protected:
    TProcessamentoRetorno() = default;
    ~TProcessamentoRetorno() = default;
};
