#include "receivables/settlement/TransacaoLiquidacao.h"

#include "framework/C_DetailGridComum.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

TTransacaoLiquidacao::TTransacaoLiquidacao(bool devolucao) : consulta_(std::make_unique<TQuery>())
{
    TDatabase* db = consulta_->Database();
    db->Open();
    if (devolucao && !db->InTransaction())
        db->StartTransaction();
    transacao_ = std::make_unique<TTransacaoFormulario>(*consulta_);
}

// The guard rolls back before its query goes: members end in reverse order.
TTransacaoLiquidacao::~TTransacaoLiquidacao() = default;

void TTransacaoLiquidacao::Commit() { transacao_->Commit(); }
