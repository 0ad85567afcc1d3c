#include "suitedb/packages/Packages.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/SqlDialect.h"
#include "suitedb/packages/DigitosConta.h"
#include "suitedb/packages/PkgInconsistenciaContabil.h"

#include "platform/data/TEngine.h"

#include <QStringList>

namespace suitedb {

namespace {

// Values go in as the routines have always bound them: numbers, bytes and texts; a moment as a
// date value, which the engine writes as it keeps every suite date ("2026-12-17 10:30:00", not
// the ISO text "2026-12-17T10:30:00.000" that sorts apart from them); any other value (a day,
// money) as its text, an empty text as null.
QVariant paraVinculo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
        return v;
    default:
        return v.toString();
    }
}

// A statement of the connection's kept ones, bound; a routine called inside its own statement
// gets one of its own.
class TInstrucao {
public:
    TInstrucao(TEngine* db, const QString& sql, const QVariantList& binds) : mantida_(&db->Kept(sql))
    {
        if (mantida_->emUso) {
            propria_ = db->Prepare(sql);
            st_ = propria_.get();
            mantida_ = nullptr;
        } else {
            st_ = mantida_->instrucao.get();
            mantida_->emUso = true;
        }
        for (int i = 0; i < binds.size(); ++i)
            st_->Bind(i + 1, paraVinculo(binds[i]));
    }
    ~TInstrucao()
    {
        if (mantida_) {
            st_->Reset();
            mantida_->emUso = false;
        }
    }
    TInstrucao(const TInstrucao&) = delete;
    TInstrucao& operator=(const TInstrucao&) = delete;
    TEngineStatement* operator->() const { return st_; }

private:
    TEngine::TMantida* mantida_;
    std::unique_ptr<TEngineStatement> propria_;
    TEngineStatement* st_ = nullptr;
};

// The routines' failures keep the engine's text as their message.
template <typename F>
auto comTextoDoMotor(F&& f)
{
    try {
        return f();
    } catch (const EDatabaseError& e) {
        throw Exception(e.Message);
    }
}

}  // namespace

QVariant QueryValue(TEngine* db, const QString& sql, const QVariantList& binds)
{
    return comTextoDoMotor([&] {
        TInstrucao st(db, sql, binds);
        return st->Step() ? st->Value(0) : QVariant();
    });
}

QList<QVariantList> QueryRows(TEngine* db, const QString& sql, const QVariantList& binds)
{
    return comTextoDoMotor([&] {
        TInstrucao st(db, sql, binds);
        QList<QVariantList> linhas;
        while (st->Step()) {
            QVariantList linha;
            for (int i = 0, n = st->ColumnCount(); i < n; ++i)
                linha << st->Value(i);
            linhas << linha;
        }
        return linhas;
    });
}

QVariantList QueryRow(TEngine* db, const QString& sql, const QVariantList& binds)
{
    return comTextoDoMotor([&] {
        TInstrucao st(db, sql, binds);
        QVariantList linha;
        if (st->Step())
            for (int i = 0, n = st->ColumnCount(); i < n; ++i)
                linha << st->Value(i);
        return linha;
    });
}

int ExecStatement(TEngine* db, const QString& sql, const QVariantList& binds)
{
    return comTextoDoMotor([&] {
        TInstrucao st(db, sql, binds);
        while (st->Step()) {
        }
        return int(db->Changes());
    });
}

quint64 LeituraDe(TEngine* db) { return db->Reading(); }
qint64 MudancasDe(TEngine* db) { return db->TotalChanges(); }

QString TabelaNoMotor(TEngine* db, const QString& nomeDaSuite)
{
    if (!nomeDaSuite.contains(u'.'))
        return nomeDaSuite;
    return db->Dialect().Tabela(nomeDaSuite.section(u'.', 0, 0), nomeDaSuite.section(u'.', 1));
}

void InsereLinha(TEngine* db, const QString& tabela, const LinhaTabela& linha)
{
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto& [coluna, valor] : linha) {
        // A column named twice keeps its first value (SQLite's reading; the server refuses the twice-named column).
        if (colunas.contains(coluna, Qt::CaseInsensitive))
            continue;
        colunas << coluna;
        valores << valor;
        marcas << QStringLiteral("?%1").arg(valores.size());
    }
    ExecStatement(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')),
                  valores);
}

int UserId(TEngine* db, const QString& user)
{
    try {
        const QVariant v = QueryValue(db, QStringLiteral("SELECT CODIGO_USUARIO FROM KORVU.USUARIO WHERE UPPER(NOME_USUARIO) = ?"),
                                      {user.toUpper()});
        return v.isNull() ? 0 : v.toInt();
    } catch (const Exception&) {
        return 0;  // a database being created has no users yet
    }
}

void RegisterPackages(TEngine* db)
{
    RegisterPkgKorvu(db);
    RegisterPkgErro(db);
    RegisterPkgInconsistenciaContabil(db);
    RegisterSequences(db);
    RegisterPkgTituloPagar(db);
    RegisterPkgTituloReceber(db);
    RegisterDigitosConta(db);
    RegisterPkgRemessa(db);
    RegisterPkgPagamentoEletronico(db);
    RegisterFuncoesTituloPago(db);
    RegisterPkgHistoricoPlugBoleto(db);
    RegisterPkgTituloComplementar(db);
    RegisterPkgContaContabil(db);
    RegisterPkgFinanceiro(db);
    RegisterPkgOcorrenciaPagar(db);
    RegisterPkgBaixaReceber(db);
    RegisterPkgExpedicao(db);
    RegisterPkgTabelaPreco(db);
    RegisterFuncoesPedido(db);
    RegisterPkgDevolucaoPedido(db);
    RegisterPkgOrdemCompraEntregue(db);
}

}  // namespace suitedb
