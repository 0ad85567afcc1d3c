// One goods return between the wizard and its child forms.
#include "receivables/goodsreturn/ContextoDevolucao.h"

#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"
#include "platform/data/TUpdateSQL.h"
#include "receivables/goodsreturn/Q_Pedido.h"

// The empty return is owned by vazia_, which is declared before devolucao_, so the pointer is
// taken from an object that already exists. Reordering those members would break this.
TContextoDevolucao::TContextoDevolucao()
    : vazia_(std::make_unique<TDevolucaoProcessada>()), devolucao_(vazia_.get()), tela_(false),
      Q_Pedido_(std::make_unique<TQuery>()), UPD_Pedido_(std::make_unique<TUpdateSQL>())
{
    preparaPedido();
}

TContextoDevolucao::TContextoDevolucao(TDevolucaoProcessada& devolucao)
    : devolucao_(&devolucao), tela_(true), Q_Pedido_(std::make_unique<TQuery>()), UPD_Pedido_(std::make_unique<TUpdateSQL>())
{
    preparaPedido();
}

void TContextoDevolucao::preparaPedido()
{
    Pedido::Prepara(*Q_Pedido_, *UPD_Pedido_);
    // A new order of the return gets its defaults (and its key) as it is inserted.
    Q_Pedido_->OnNewRecord = [this](TDataSet* q) { pedido = Pedido::NovoPedido(*q, devolucao_->CodigoEmpresa); };
}

TContextoDevolucao::~TContextoDevolucao()
{
    // The order record goes before the transaction is undone, so that no cached row outlives it.
    Q_Pedido_.reset();
    // A transaction the return merely joined is left to whoever opened it.
    if (transacao_ && propria_)
        DesfazTransacaoNaPrimeiraGravacao(*transacao_);
}

void TContextoDevolucao::RegistraPedido(double sequencialPedido)
{
    // Zero stands for no order yet and is dropped.
    if (sequencialPedido != 0 && !pedidos_.contains(sequencialPedido))
        pedidos_.append(sequencialPedido);
}

void TContextoDevolucao::RegistraTitulo(double sequencialTitulo)
{
    if (sequencialTitulo != 0 && !titulos_.contains(sequencialTitulo))
        titulos_.append(sequencialTitulo);
}

void TContextoDevolucao::IniciaTransacao()
{
    if (transacao_)
        return;
    TDatabase* db = Q_Pedido_->Database();
    db->Open();
    // Must be read before the start below, since afterwards a transaction is open either way and
    // ownership could not be told.
    propria_ = !db->InTransaction();
    if (propria_)
        IniciaTransacaoNaPrimeiraGravacao(*db, QStringLiteral("Uma devolução de mercadorias"));
    // Set last, so that an exception while opening or starting leaves the context without a
    // transaction to undo.
    transacao_ = db;
}

bool TContextoDevolucao::TransacaoAtiva() const { return transacao_ != nullptr; }

void TContextoDevolucao::Conclui()
{
    if (transacao_) {
        if (propria_)
            ConcluiTransacaoNaPrimeiraGravacao(*transacao_);
        transacao_ = nullptr;
    }
}

void TContextoDevolucao::Desfaz()
{
    if (transacao_) {
        // Closing the record first drops its rows before the rollback removes what they stand for.
        Q_Pedido_->Close();
        TDatabase* db = transacao_;
        // Cleared before the rollback, so that if that call throws, the destructor does not roll
        // back a second time.
        transacao_ = nullptr;
        if (propria_)
            DesfazTransacaoNaPrimeiraGravacao(*db);
    }
}
