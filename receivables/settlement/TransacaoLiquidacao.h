#pragma once

#include <memory>

class TQuery;
class TTransacaoFormulario;

// The transaction of one settlement write, shared by the settlement's writers (lines, bank
// movements, cheques, conversions): its own, committed, in normal mode; in return mode a
// savepoint inside the goods return's open transaction (started when none is open), which stays
// open for the goods return to end.
class TTransacaoLiquidacao {
public:
    explicit TTransacaoLiquidacao(bool devolucao);
    ~TTransacaoLiquidacao();
    TTransacaoLiquidacao(const TTransacaoLiquidacao&) = delete;
    TTransacaoLiquidacao& operator=(const TTransacaoLiquidacao&) = delete;
    void Commit();

private:
    std::unique_ptr<TQuery> consulta_;
    std::unique_ptr<TTransacaoFormulario> transacao_;
};
