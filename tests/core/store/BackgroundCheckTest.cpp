// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole file's check in a thread of its own: its verdict, that it writes nothing, and that it
// can be left while it waits.
#include "support/FakeClock.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"

#include "core/store/BackgroundCheck.h"
#include "core/store/uDataBase.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class BackgroundCheckTest : public QObject {
    Q_OBJECT

private slots:
    void verdictComesBackToTheThreadThatAsked_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("found");
        QTest::newRow("a sound file") << QString() << QString();
        QTest::newRow("an index page overwritten") << u"index"_s << u"found it damaged"_s;
        QTest::newRow("not a database at all") << u"junk"_s << u"file is not a database"_s;
    }

    // The session stays open meanwhile, as it does in the program; the check's connection reads only.
    void verdictComesBackToTheThreadThatAsked()
    {
        QFETCH(QString, damage);
        QFETCH(QString, found);
        StoreUnderTest store;
        store.db().InsertCategory(u"Alpha"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Write"_s, 1);
        store.db().Session().UpgradeTables();
        for (int i = 0; i < 300; ++i)
            store.db().InsertTaskLog(1, 1, At(2026, 1, 1).addSecs(i * 3600), At(2026, 1, 1).addSecs(i * 3600 + 60));
        const QString file = store.db().Session().DatabasePath();
        if (damage == u"index")
            QVERIFY(DamageIndexPage(file, u"TaskLog.DAT.Span"_s));
        if (damage == u"junk")
            store.app().Write(u"DATA/Velorin.db"_s, QByteArray(8192, 'x'));
        const QByteArray before = FileBytes(file);

        BackgroundCheck check;
        QSignalSpy finished(&check, &BackgroundCheck::Finished);
        check.Start(file);
        QVERIFY(finished.wait(20000));

        const QString verdict = finished.first().first().toString();
        if (found.isEmpty()) {
            QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        } else {
            QVERIFY2(verdict.contains(QDir::toNativeSeparators(file)) && verdict.contains(found), qPrintable(verdict));
        }
        QCOMPARE(FileBytes(file), before);
        QVERIFY(!QFile::exists(file + u"-journal"_s));
    }

    // A check waiting for another program's lock when the program ends: it stops without a word.
    void checkLeftWhileWaitingSaysNothing()
    {
        StoreUnderTest store;
        const QString file = store.db().Session().DatabasePath();
        store.Close();
        LockHolder other(file);
        int verdicts = 0;
        {
            BackgroundCheck check;
            QObject::connect(&check, &BackgroundCheck::Finished, [&verdicts] { ++verdicts; });
            check.Start(file);
        }
        QCoreApplication::processEvents();
        QCOMPARE(verdicts, 0);
    }
};

QTEST_GUILESS_MAIN(BackgroundCheckTest)
#include "BackgroundCheckTest.moc"
