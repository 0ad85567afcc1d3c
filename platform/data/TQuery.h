#pragma once

#include "platform/data/TDataSet.h"
#include "platform/data/TParams.h"

#include <QPair>
#include <QPointer>
#include <QStringList>

#include <memory>

class TDatabase;
class TEngine;
class TEngineStatement;

// A query on a named database: SQL as a list of lines, named parameters (:name).
// The text is written in the suite's Oracle dialect and adapted before it runs.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QString DatabaseName = QStringLiteral("Data_Base");
    bool RequestLive = false;

    // SQL: changing it closes the query and re-reads the parameter names (values of names that stay are kept).
    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines);
    void SetSQLText(const QString& text);
    QString SQLText() const { return sql_.join(QStringLiteral("\n")); }
    void AddSQL(const QString& line);  // SQL.Add
    void ClearSQL();                   // SQL.Clear

    TParams Params;
    TParam& ParamByName(const QString& name) { return Params.ParamByName(name); }

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    // Prepare keeps the statement prepared across Close and Open (and ExecSQL) until the SQL
    // changes, Unprepare runs or the query goes: a query run many times with other parameter
    // values is prepared once. Unprepared (the default), every run prepares it again.
    void Prepare() { prepared_ = true; }
    void Unprepare();
    bool Prepared() const { return prepared_; }
    TDatabase* Database() const;  // throws when no database of that name exists

    // The one value lookup: the first column of the first row of a statement on the database
    // named (null without a row). Every value goes in as a bound parameter; a value whose name
    // the statement does not use is left out, so that a text of optional parts takes one list.
    using TValores = QList<QPair<QString, QVariant>>;
    static QVariant Valor(const QString& sql, const TValores& parametros = {}, const QString& database = QStringLiteral("Data_Base"));
    // A new query of that text on the database named, its parameters bound as Valor binds them,
    // not yet open: the one way module code makes a query of its own.
    static std::unique_ptr<TQuery> Consulta(const QString& sql, const TValores& parametros = {},
                                            const QString& database = QStringLiteral("Data_Base"));
    static std::unique_ptr<TQuery> Consulta(const QStringList& linhas, const TValores& parametros = {},
                                            const QString& database = QStringLiteral("Data_Base"));
    // Runs a statement without rows (DML, a block of calls); the rows it touched.
    static int Executa(const QString& sql, const TValores& parametros = {}, const QString& database = QStringLiteral("Data_Base"));

protected:
    void InternalOpen(std::vector<TColumn>& columns, std::vector<TRow>& rows, std::unique_ptr<TRowStore>& store) override;

private:
    void Run(bool wantRows, std::vector<TColumn>* columns, std::vector<TRow>* rows, std::unique_ptr<TRowStore>* store);
    QStringList sql_;
    QPointer<TDatabase> attached_;
    struct TTranslation;
    std::unique_ptr<TTranslation> translation_;  // of the SQL run last
    bool prepared_ = false;
    std::vector<std::unique_ptr<TEngineStatement>> statements_;  // one per translated statement, while prepared
    TEngine* preparedOn_ = nullptr;
    int rowsAffected_ = 0;
};
