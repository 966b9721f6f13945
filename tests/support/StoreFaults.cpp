#include "support/StoreFaults.h"

#include "core/store/uDataBase.h"
#include "support/StoreTestKit.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

StoreFault::StoreFault(TVelorinDataBase& db, Kind kind)
    : m_db(db)
    , m_kind(kind)
{
    switch (kind) {
    case Kind::Trigger:
        QVERIFY(ExecSql(db,
            QStringLiteral("CREATE TEMP TRIGGER InjectedFault BEFORE UPDATE ON \"TaskLog.DAT\" "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")));
        break;
    case Kind::ReadOnly:
        QVERIFY(ExecSql(db, QStringLiteral("PRAGMA query_only = ON")));
        break;
    case Kind::Lock: {
        m_lockConnection = UniqueConnectionName();
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_lockConnection);
        other.setDatabaseName(db.DatabasePath());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        break;
    }
    }
}

StoreFault::~StoreFault()
{
    Lift();
}

void StoreFault::Lift()
{
    if (!m_active)
        return;
    m_active = false;
    switch (m_kind) {
    case Kind::Trigger:
        ExecSql(m_db, QStringLiteral("DROP TRIGGER temp.InjectedFault"));
        break;
    case Kind::ReadOnly:
        ExecSql(m_db, QStringLiteral("PRAGMA query_only = OFF"));
        break;
    case Kind::Lock: {
        {
            QSqlDatabase other = QSqlDatabase::database(m_lockConnection);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(m_lockConnection);
        break;
    }
    }
}

QString StoreFault::MessagePart() const
{
    switch (m_kind) {
    case Kind::Trigger:
        return QStringLiteral("the disk is full");
    case Kind::ReadOnly:
        return QStringLiteral("readonly");
    case Kind::Lock:
        return QStringLiteral("locked");
    }
    return {};
}
