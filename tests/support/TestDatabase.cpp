#include "support/TestDatabase.h"

#include "platform/data/TDatabase.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"

TestDatabase::TestDatabase(bool withDemo, const QString& componentName)
{
    handle_ = suitedb::Open(dir_.path());
    if (withDemo)
        suitedb::LoadDemo(handle_);
    database_ = std::make_unique<TDatabase>();
    database_->DatabaseName = componentName;
    database_->SetHandle(handle_);
}

TestDatabase::~TestDatabase()
{
    database_.reset();
    suitedb::Close(handle_);
}

void TestDatabase::Exec(const QString& sql) const { suitedb::ExecScript(handle_, sql); }

QString TestDatabase::Scalar(const QString& sql) const
{
    const QVariant v = suitedb::QueryValue(handle_, sql);
    return v.isNull() ? QString() : v.toString();
}
