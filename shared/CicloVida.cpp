#include "shared/CicloVida.h"

#include "platform/data/TDatabase.h"

ERecusaMovimento::~ERecusaMovimento() = default;

namespace CicloVida {

QString TextoRecusa(const QString& registro, const QString& estado, const QString& operacao, const QString& motivo)
{
    return QStringLiteral("Operação não permitida! %1 %2 e não pode %3: %4. Nada foi gravado.").arg(registro, estado, operacao, motivo);
}

namespace {

thread_local QString banco = QStringLiteral("Data_Base");

}  // namespace

QString Banco() { return banco; }

TNoBanco::TNoBanco(const QString& nome) : anterior_(banco) { banco = nome; }

TNoBanco::~TNoBanco() { banco = anterior_; }

TDatabase& BancoAberto()
{
    TDatabase* db = TDatabase::FindDatabase(banco);
    if (!db)
        throw EDatabaseError(QStringLiteral("Banco de dados \"%1\" não aberto.").arg(banco));
    return *db;
}

void Trava(const QString& tabela, const QString& chave, const QList<qint64>& chaves) { BancoAberto().LockRows(tabela, chave, chaves); }

}  // namespace CicloVida
