// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history's search: which entries a piece of a name finds, in which order, with which count
// and total, and its thread, in which only the latest search answers.
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include "core/store/EntrySearch.h"
#include "core/store/EntrySearchWorker.h"
#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kHour = 3600 * 1000;

// Projects and tasks whose names try the matching; one entry of each task a day apart, the
// newest first in the order of kTasks: task i on 20 - i December 2026, from 9:00 for i + 1 hours.
const QStringList kProjects{ u"Client Work"_s, u"Внутреннее"_s, u"사내 업무"_s };
struct TaskSeed {
    QString name;
    int project;
};
const TaskSeed kTasks[] = {
    { u"Write report"_s, 1 },
    { u"Café visit"_s, 1 },
    { u"Дизайн сайта"_s, 2 },
    { u"서비스 기획"_s, 3 },
    { u"50% off_sale"_s, 1 },
    { u"500 offXsale"_s, 1 },
};

void Seed(TVelorinDataBase& db)
{
    for (const QString& project : kProjects)
        db.InsertCategory(project, u"clBlack"_s);
    for (const TaskSeed& task : kTasks)
        db.InsertTaskList(task.name, task.project);
    for (int i = 0; i < int(std::size(kTasks)); ++i) {
        const QDateTime start = At(2026, 12, 20 - i, 9, 0, 0);
        // One note, to be found by a piece the names do not have.
        const QString note = i == 2 ? u"Called the BANK about 해외 송금"_s : QString();
        db.InsertTaskLog(i + 1, kTasks[i].project, start, start.addMSecs((i + 1) * kHour), note);
    }
}

struct ReadConnection {
    explicit ReadConnection(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~ReadConnection() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
};

EntrySearchResult Search(StoreUnderTest& store, const EntrySearchQuery& query, const Listed& listed = {})
{
    const ReadConnection connection(store.db().Session().DatabasePath());
    return SearchEntries(connection.db, query, listed);
}

QStringList TaskNames(const EntrySearchResult& result)
{
    QStringList names;
    for (const FoundEntry& entry : result.entries)
        names << entry.taskName;
    return names;
}

} // namespace

class EntrySearchTest : public QObject {
    Q_OBJECT

private slots:
    void findsByAPieceOfTheName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("ASCII, other case") << u"REPORT"_s << QStringList{ u"Write report"_s };
        QTest::newRow("accented letter, other case") << u"CAFÉ"_s << QStringList{ u"Café visit"_s };
        QTest::newRow("Cyrillic, other case") << u"дИЗАЙН"_s << QStringList{ u"Дизайн сайта"_s };
        QTest::newRow("Korean, part of a word") << u"기획"_s << QStringList{ u"서비스 기획"_s };
        // By its project: every entry written under "사내 업무" or "Client Work", newest first.
        QTest::newRow("Korean project") << u"업무"_s << QStringList{ u"서비스 기획"_s };
        QTest::newRow("project, other case")
            << u"client"_s << QStringList{ u"Write report"_s, u"Café visit"_s, u"50% off_sale"_s, u"500 offXsale"_s };
        QTest::newRow("% is no wildcard") << u"0%"_s << QStringList{ u"50% off_sale"_s };
        QTest::newRow("_ is no wildcard") << u"f_s"_s << QStringList{ u"50% off_sale"_s };
        QTest::newRow("no entry") << u"nothing like it"_s << QStringList{};
        QTest::newRow("note, other case") << u"bank"_s << QStringList{ u"Дизайн сайта"_s };
        QTest::newRow("note, Korean") << u"송금"_s << QStringList{ u"Дизайн сайта"_s };
    }

    void findsByAPieceOfTheName()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        StoreUnderTest store;
        Seed(store.db());
        const EntrySearchResult result = Search(store, { text, {}, {}, 1000 });
        QCOMPARE(TaskNames(result), found);
        QCOMPARE(result.count, found.size());
    }

    // Both ends of the span are whole days; past the limit the entries still count.
    void spanLimitCountAndTotal()
    {
        StoreUnderTest store;
        Seed(store.db());
        // Client Work's entries: 20 Dec (1 h), 19 Dec (2 h), 16 Dec (5 h), 15 Dec (6 h).
        EntrySearchResult result = Search(store, { u"client"_s, QDate(2026, 12, 16), QDate(2026, 12, 19), 1000 });
        QCOMPARE(TaskNames(result), (QStringList{ u"Café visit"_s, u"50% off_sale"_s }));
        QCOMPARE(result.totalMs, 7 * kHour);

        // The rows shown come first, then their count and total.
        QStringList listed;
        result = Search(store, { u"client"_s, {}, {}, 2 }, [&](const EntrySearchResult& uncounted) {
            QVERIFY(!uncounted.counted);
            listed = TaskNames(uncounted);
        });
        QCOMPARE(listed, (QStringList{ u"Write report"_s, u"Café visit"_s }));
        QVERIFY(result.counted);
        QCOMPARE(TaskNames(result), (QStringList{ u"Write report"_s, u"Café visit"_s }));
        QCOMPARE(result.count, 4);
        QCOMPARE(result.totalMs, 14 * kHour);
        const FoundEntry& newest = result.entries.first();
        QCOMPARE(newest.projectName, u"Client Work"_s);
        QCOMPARE(newest.start.date, QDate(2026, 12, 20));
        QCOMPARE(newest.start.time, QTime(9, 0));
        QCOMPARE(newest.end.time, QTime(10, 0));
        QCOMPARE(newest.durationMs, kHour);
    }

    void nameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("holds");
        QTest::newRow("decomposed name, composed piece") << u"Cafe\u0301"_s << u"CAFÉ"_s << true;
        QTest::newRow("Greek final sigma folds") << u"ΟΔΟΣ"_s << u"οδος"_s << true;
        QTest::newRow("empty piece finds nothing") << u"Write"_s << QString() << false;
    }

    void nameRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, piece);
        QFETCH(bool, holds);
        QCOMPARE(NameContains(name, piece), holds);
    }

    // Several searches asked at once: only the last one answers, and a file that cannot be read
    // answers with the engine's reason.
    void workerAnswersTheLatestOnly()
    {
        StoreUnderTest store;
        Seed(store.db());
        EntrySearchWorker worker(store.db().Session().DatabasePath());
        QList<int> answered;
        QStringList names;
        QEventLoop loop;
        connect(&worker, &EntrySearchWorker::Found, &loop, [&](int ticket, const EntrySearchResult& result) {
            answered << ticket;
            names = TaskNames(result);
            QTimer::singleShot(50, &loop, &QEventLoop::quit); // room for a stray answer
        });
        worker.Search({ u"client"_s, {}, {}, 1000 });
        worker.Search({ u"report"_s, {}, {}, 1000 });
        const int last = worker.Search({ u"기획"_s, {}, {}, 1000 });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(answered, QList<int>{ last });
        QCOMPARE(names, QStringList{ u"서비스 기획"_s });
    }

    void workerReportsAFileItCannotRead()
    {
        const QTemporaryDir folder;
        EntrySearchWorker worker(folder.filePath(u"missing.db"_s));
        QString reason;
        QEventLoop loop;
        connect(&worker, &EntrySearchWorker::Failed, &loop, [&](int, const QString& why) {
            reason = why;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        worker.Search({ u"x"_s, {}, {}, 1000 });
        loop.exec();
        QVERIFY2(reason.contains(u"unable to open"_s), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(EntrySearchTest)
#include "EntrySearchTest.moc"
