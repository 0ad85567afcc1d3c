// KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA: how the database marks a receivable settled from
// its settlement rows, run by every writer of those rows after it wrote or removed them; and
// KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR, which undoes a settlement by pre-dated cheques.
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/packages/PkgFinanceiro.h"

namespace suitedb {

namespace {

// ATUALIZA_BAIXA(titulo): VALOR_RECEBIDO becomes the sum of the net values of the title's
// settlement rows (with and without a bank movement, and by pre-dated cheques); once nothing is
// left open the title takes the date and type of its last settlement row and the session's user;
// while something is open, or without rows, those three are empty. Rows of another title are not read, so removing one
// settlement keeps what the others received.
QVariant atualizaBaixa(TEngine* db, const QVariantList& a)
{
    const QVariant titulo = a.value(0);
    Currency recebido;
    qint64 linhas = 0;
    QString ultimaData;
    QVariant ultimoTipo;
    for (const char* tabela : {"KORVU_FIN.RECEBIMENTO_TITULO", "KORVU_FIN.RECEBIMENTO_FATURA", "KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"}) {
        const QVariantList soma = QueryRow(db, QStringLiteral("SELECT COUNT(*), TOTAL(VALOR_LIQUIDO) FROM %1 WHERE SEQUENCIAL_TITULO_RECEBER = ?1")
                                                   .arg(QLatin1String(tabela)), {titulo});
        linhas += soma.value(0).toLongLong();
        recebido += ValorMonetario(soma.value(1));
        const QVariantList ultima = QueryRow(db, QStringLiteral("SELECT SUBSTR(DATA, 1, 10), CODIGO_TIPO_BAIXA FROM %1"
                                                                " WHERE SEQUENCIAL_TITULO_RECEBER = ?1 ORDER BY DATA DESC, ROWID DESC LIMIT 1")
                                                 .arg(QLatin1String(tabela)), {titulo});
        if (!ultima.isEmpty() && ultima.value(0).toString() >= ultimaData) {
            ultimaData = ultima.value(0).toString();
            ultimoTipo = ultima.value(1);
        }
    }
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {titulo});
    const Currency aberto = ValorMonetario(QueryValue(
        db, QStringLiteral("SELECT %1(?1, '9999-12-31')").arg(OracleDialect::SqliteNameFor(QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"))),
        {titulo}));
    const bool liquidado = linhas > 0 && aberto == Currency();
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = ?1, DATA_BAIXA = ?2, CODIGO_TIPO_BAIXA = ?3,"
                                     " USUARIO_BAIXA = ?4 WHERE SEQUENCIAL_TITULO_RECEBER = ?5"),
                  {ResultadoMonetario(recebido), liquidado ? QVariant(ultimaData) : QVariant(), liquidado ? ultimoTipo : QVariant(),
                   liquidado ? QVariant(Session(db).usuario.trimmed().toUpper()) : QVariant(), titulo});
    return {};
}

// EXCLUIR(cheque): undoes the settlement a pre-dated cheque took part in. The titles of that
// settlement were paid by all its cheques together, so the settlement rows linked to the cheque
// go with every link of theirs, every cheque left without a link goes (this one included) and the
// titles are marked again. Everything is read and checked before the first write, so a refusal
// leaves the caller's transaction as it was.
QVariant excluiChequePre(TEngine* db, const QVariantList& a)
{
    const QVariant cheque = a.value(0);
    if (QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = ?1"), {cheque}).toLongLong() == 0)
        throw Exception(QStringLiteral("Cheque pré-datado inexistente: %1 !").arg(cheque.toString()));
    const QString linhas = QStringLiteral("SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = ?1");
    QVariantList titulos, cheques{cheque};
    for (const QVariantList& r : QueryRows(db, QStringLiteral("SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"
                                                              " WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN (%1)").arg(linhas), {cheque}))
        titulos << r.value(0);
    for (const QVariantList& r : QueryRows(db, QStringLiteral("SELECT DISTINCT SEQUENCIAL_CHEQUE_PRE FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE"
                                                              " WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN (%1) AND SEQUENCIAL_CHEQUE_PRE <> ?1").arg(linhas), {cheque}))
        cheques << r.value(0);
    const QList<QVariantList> ids = QueryRows(db, linhas, {cheque});
    for (const QVariantList& r : ids) {
        for (const char* tabela : {"KORVU_FIN.LINK_RECEBIMENTO_CHEQUE", "KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"})
            ExecStatement(db, QStringLiteral("DELETE FROM %1 WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1").arg(QLatin1String(tabela)), {r.value(0)});
    }
    // A cheque that also pays another settlement stays with it.
    for (const QVariant& c : cheques)
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = ?1 AND NOT EXISTS"
                                         " (SELECT 1 FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.SEQUENCIAL_CHEQUE_PRE = ?1)"),
                      {c});
    for (const QVariant& t : titulos)
        atualizaBaixa(db, {t});
    return {};
}

}  // namespace

void RegisterPkgBaixaReceber(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA"), 1, atualizaBaixa);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR"), 1, excluiChequePre);
}

}  // namespace suitedb
