// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/CharmReader.h"
#include "core/import/ImportFormat.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// The fixture is a store Charm 1.12 wrote through its own window in the zone Europe/Berlin, which
// this test runs in, with the clock set for each run: a project with two tasks and a sub-task of
// one of them whose name holds a comma and a semicolon, a non-ASCII project, an event across
// midnight, one over the night the clocks go forward and one still running. Charm writes local
// times with milliseconds; its ends fall a second short.
namespace {

const QDateTime kNow = At(2026, 12, 18, 12);

QString CopyOfFixture(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(u"Charm.db"_s);
    if (!QFile::copy(FixturePath(u"charm.db"_s), path)
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy the fixture");
    return path;
}

void Execute(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

} // namespace

class CharmImportTest : public QObject {
    Q_OBJECT

private slots:
    void storeImportsAsProjectsTasksAndEntriesTwiceWithoutDuplicates()
    {
        CheckTaskTreeFixture(u"charm.db"_s, ImportFormat::Charm, 4, 6,
            { u"Client Alpha: Design, Review, Review / Drafts, v2; final"_s, u"Café 회의: Notes"_s }, kNow);
    }

    void eventsWithoutTheirTaskOrTimeAreCountedAndTheRestRead()
    {
        QTemporaryDir dir;
        const QString path = CopyOfFixture(dir);
        Execute(path,
            "Update Events Set task = 99 Where id = 1; Update Events Set start = 'yesterday' Where id = 4; "
            "Update Events Set comment = 'minutes' Where id = 3; "
            // Two tasks that name each other as parent: no top level to reach.
            "Update Tasks Set parent = 6 Where task_id = 3");
        const ImportSource source = ReadCharm(path);
        QList<int> unreadable;
        for (const UnreadableLine& line : source.unreadable)
            unreadable << line.line;
        QCOMPARE(unreadable, (QList<int>{ 1, 2, 4, 5 }));
        QCOMPARE(source.records.size(), 2);
        QCOMPARE(source.droppedDescriptions, 1);
    }

    void damagedStoreWritesNothing_data()
    {
        QTest::addColumn<qint64>("keptBytes");
        QTest::addColumn<QString>("reason");

        QTest::newRow("cut short") << qint64(100) << u"malformed"_s;
        QTest::newRow("cut after its first pages") << qint64(3 * 4096) << u"malformed"_s;
    }

    void damagedStoreWritesNothing()
    {
        QFETCH(qint64, keptBytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = CopyOfFixture(dir);
        QFile file(path);
        QVERIFY(file.resize(keptBytes));
        CheckImportError(path, ImportError::Kind::Damaged, reason);
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    CharmImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CharmImportTest.moc"
