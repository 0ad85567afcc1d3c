#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TEngine;
class TDatabase;

// A fresh suite database in a temporary folder, opened and adopted by a database component
// named "Data_Base" (the name every module query uses), as the host's handle would be.
class TestDatabase {
public:
    explicit TestDatabase(bool withDemo = true, const QString& componentName = QStringLiteral("Data_Base"));
    ~TestDatabase();

    TEngine* Handle() const { return handle_; }
    TDatabase& Database() const { return *database_; }
    QString Folder() const { return dir_.path(); }

    // Runs SQLite text directly (set-up of a test's rows).
    void Exec(const QString& sql) const;
    // The first column of the first row of a statement, as text ("" for null or no row).
    QString Scalar(const QString& sql) const;

private:
    QTemporaryDir dir_;
    TEngine* handle_ = nullptr;
    std::unique_ptr<TDatabase> database_;
};

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
