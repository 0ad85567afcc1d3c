/*
 * Words the refusals and holds the current database name, which the locks and lookups here use, so
 * swapping that one name redirects them together.
 */
#include "shared/CicloVida.h"

#include "platform/data/TDatabase.h"

#include <algorithm>

ERecusaMovimento::~ERecusaMovimento() = default;

namespace CicloVida {

QString TextoRecusa(const QString& registro, const QString& estado, const QString& operacao, const QString& motivo)
{
    // One arg call fills all four places at once, so a "%1" inside a text is not replaced in turn.
    return QStringLiteral("Operação não permitida! %1 %2 e não pode %3: %4. Nada foi gravado.").arg(registro, estado, operacao, motivo);
}

namespace {

// Each thread has its own name, so a TNoBanco in one does not redirect another.
thread_local QString banco = QStringLiteral("Data_Base");

}  // namespace

QString Banco() { return banco; }

// Saving the previous name lets these guards nest.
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

void PorListasDeChaves(const QList<qint64>& chaves, const std::function<void(const QString&)>& le)
{
    // 2,500 keys make lists of 1,000, 1,000 and 500; no keys, no call.
    constexpr int kPorLista = 1000;
    for (int inicio = 0; inicio < chaves.size(); inicio += kPorLista) {
        QString lista;
        for (int i = inicio; i < std::min<int>(inicio + kPorLista, chaves.size()); ++i) {
            if (i > inicio)
                lista += QStringLiteral(", ");
            lista += QString::number(chaves[i]);
        }
        le(lista);
    }
}

}  // namespace CicloVida
