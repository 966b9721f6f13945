#include "core/store/uDataBase.h"

#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw StoreError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace

TVelorinDataBase::TVelorinDataBase(const QString& connectionName)
    : m_connectionName(connectionName)
{ }

TVelorinDataBase::~TVelorinDataBase()
{
    m_statements.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void TVelorinDataBase::OpenSession(const QString& appPath)
{
    m_appPath = appPath;
    MakeFolder(appPath + QStringLiteral("/DATA"));
    MakeFolder(appPath + QStringLiteral("/SETUP"));
    MakeFolder(appPath + QStringLiteral("/TEMP"));
    // SQLite keeps its temporary files in the folder this variable names.
    qputenv("SQLITE_TMPDIR", QFile::encodeName(appPath + QStringLiteral("/TEMP")));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(DatabasePath());
    // Wait for a lock a moment (1.5 s unless told otherwise), then report it, instead of freezing
    // the window.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!m_db.open())
        throw StoreError(m_db.lastError().text());

    Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    Execute(QStringLiteral("PRAGMA synchronous=FULL"));
    // 16 MB of page cache instead of 2 MB: a year of entries stays in memory between the
    // overview's queries, which then run in two thirds of the time.
    Execute(QStringLiteral("PRAGMA cache_size=-16384"));
    QSqlQuery& check = Prepared(QStringLiteral("PRAGMA synchronous"));
    if (QueryExec::FirstValue(check).toInt() != 2)
        throw StoreError(QStringLiteral("The database refused synchronous writes"));

    CreateCategoryTable();
    CreateTaskListTable();
    CreateTaskLogTable();
}

bool TVelorinDataBase::IsOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

QString TVelorinDataBase::DatabasePath() const
{
    return m_appPath + QStringLiteral("/DATA/") + DatabaseFileName();
}

void TVelorinDataBase::RequireOpen() const
{
    if (!IsOpen())
        throw StoreError(QStringLiteral("The database %1 is not open").arg(QDir::toNativeSeparators(DatabasePath())));
}

QSqlQuery& TVelorinDataBase::Prepared(const QString& sql)
{
    RequireOpen();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true); // every reader walks its rows once; no copy of them is kept
        if (!query->prepare(sql))
            throw StoreError(query->lastError().text());
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    return *it->second;
}

void TVelorinDataBase::Execute(const QString& sql)
{
    RequireOpen();
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw StoreError(query.lastError().text());
}

bool TVelorinDataBase::TableExists(const QString& table)
{
    QSqlQuery& query = Prepared(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=:Name"));
    query.bindValue(QStringLiteral(":Name"), table);
    return QueryExec::FirstValue(query).isValid();
}
