// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running task's crash record on a disk that fills up: a write that fails leaves the record
// before it whole, and the failure is told once per spell.
#include "core/tracking/SignOfLife.h"

#include "core/tracking/TimingSession.h"
#include "support/FakeClock.h"
#include "support/SmallDisk.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 kInterval = SignOfLife::kIntervalMs;

// A folder whose TEMP/ is a small disk of its own, where the record is kept.
struct FullableTemp {
    FullableTemp()
        : made(QDir(dir.path()).mkpath(QStringLiteral("TEMP")))
        , disk(dir.filePath(QStringLiteral("TEMP")))
    { }
    QString RecordPath() const { return SignOfLifeFile::PathIn(dir.path()); }

    QTemporaryDir dir;
    bool made;
    SmallDisk disk;
};

LastSignOfLife Record(const QDateTime& lastSeen)
{
    return { 7, 1, 1, QStringLiteral("Write"), At(2026, 12, 17, 9, 0), lastSeen, {} };
}

QDateTime LastSeenIn(const QString& path)
{
    return SignOfLifeFile::Read(path).value_or(LastSignOfLife()).LastSeen;
}

} // namespace

class SignOfLifeTest : public QObject {
    Q_OBJECT
private slots:
    void failedWriteLeavesTheRecordWhole();
    void failureIsToldOncePerSpell();
    void awayTimeIsKeptAtOnce();
    void awayFromIsReadOnlyWhenItFitsTheRun_data();
    void awayFromIsReadOnlyWhenItFitsTheRun();
};

// The bytes reach the file only when it is flushed: a full disk refuses them there, and the new
// file, empty, must not replace the record.
void SignOfLifeTest::failedWriteLeavesTheRecordWhole()
{
    FullableTemp temp;
    if (!temp.disk.Mounted())
        QSKIP(qPrintable(temp.disk.Why()));
    const QString path = temp.RecordPath();
    QVERIFY(SignOfLifeFile::Write(path, Record(At(2026, 12, 17, 9, 10))));
    const QByteArray before = FileBytes(path);

    temp.disk.Fill();
    QString reason;
    QVERIFY(!SignOfLifeFile::Write(path, Record(At(2026, 12, 17, 9, 11)), &reason));
    QVERIFY2(reason.contains(QStringLiteral("space"), Qt::CaseInsensitive), qPrintable(reason));
    QCOMPARE(FileBytes(path), before);
    QVERIFY(!QFile::exists(path + QStringLiteral(".new")));

    temp.disk.Free();
    QVERIFY(SignOfLifeFile::Write(path, Record(At(2026, 12, 17, 9, 12))));
    QCOMPARE(LastSeenIn(path), At(2026, 12, 17, 9, 12));
}

// A record that cannot be written is told at the first failure, not at every tick after it; a
// write that succeeds ends the spell, and the next failure is told again. The last good record
// stays, also through the write made when the program ends with the task's end unsaved.
void SignOfLifeTest::failureIsToldOncePerSpell()
{
    FullableTemp temp;
    if (!temp.disk.Mounted())
        QSKIP(qPrintable(temp.disk.Why()));
    FakeClock clock(At(2026, 12, 17, 9, 0));
    StoreUnderTest store;
    store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
    store.db().InsertTaskList(QStringLiteral("Write"), 1);
    TimingSession timing(store.db());
    SignOfLife sign(timing, temp.dir.path());
    QSignalSpy failed(&sign, &SignOfLife::WriteFailed);
    auto tickAfter = [&](qint64 ms) {
        clock.Advance(ms);
        timing.Tick();
    };

    timing.Start({ 1, 1, QStringLiteral("Write") });
    tickAfter(kInterval);
    QCOMPARE(LastSeenIn(sign.Path()), At(2026, 12, 17, 9, 0, 29));

    temp.disk.Fill();
    tickAfter(kInterval);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), sign.Path());
    QVERIFY(!failed[0][1].toString().isEmpty());
    tickAfter(kInterval);
    sign.WriteNow();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(LastSeenIn(sign.Path()), At(2026, 12, 17, 9, 0, 29));

    temp.disk.Free();
    tickAfter(kInterval);
    QCOMPARE(LastSeenIn(sign.Path()), At(2026, 12, 17, 9, 1, 56));
    QCOMPARE(failed.size(), 1);

    temp.disk.Fill();
    tickAfter(kInterval);
    QCOMPARE(failed.size(), 2);
    QCOMPARE(LastSeenIn(sign.Path()), At(2026, 12, 17, 9, 1, 56));
    temp.disk.Free();
    timing.Stop();
}

QTEST_GUILESS_MAIN(SignOfLifeTest)
// The moment the user went away reaches the record when it is known, not at the next write, and
// leaves it with the answer.
void SignOfLifeTest::awayTimeIsKeptAtOnce()
{
    FakeClock clock(At(2026, 12, 17, 9, 0));
    StoreUnderTest store;
    store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
    store.db().InsertTaskList(QStringLiteral("Write"), 1);
    TimingSession timing(store.db());
    SignOfLife signOfLife(timing, store.app().Path());
    timing.Start({ 1, 1, QStringLiteral("Write") });
    clock.Advance(10 * 60'000);
    timing.Tick();
    QVERIFY(!SignOfLifeFile::Read(signOfLife.Path())->AwayFrom.isValid());

    timing.SetUnconfirmedAwayFrom(timing.RunStartMs() + 4 * 60'000);
    QCOMPARE(SignOfLifeFile::Read(signOfLife.Path())->AwayFrom, At(2026, 12, 17, 9, 4));
    timing.SetUnconfirmedAwayFrom(std::nullopt);
    QVERIFY(!SignOfLifeFile::Read(signOfLife.Path())->AwayFrom.isValid());
}

void SignOfLifeTest::awayFromIsReadOnlyWhenItFitsTheRun_data()
{
    QTest::addColumn<QByteArray>("awayLine");
    QTest::addColumn<QDateTime>("awayFrom");
    const QDateTime within = At(2026, 12, 17, 9, 30);
    QTest::newRow("within the run") << QByteArray("AwayFrom=") + QByteArray::number(within.toMSecsSinceEpoch())
                                    << within;
    QTest::newRow("none: a record from before away time") << QByteArray() << QDateTime();
    QTest::newRow("damaged") << QByteArray("AwayFrom=12x") << QDateTime();
    QTest::newRow("before the start") << QByteArray("AwayFrom=")
            + QByteArray::number(At(2026, 12, 17, 8, 0).toMSecsSinceEpoch())
                                      << QDateTime();
    QTest::newRow("after the last sign of life")
        << QByteArray("AwayFrom=") + QByteArray::number(At(2026, 12, 17, 11, 0).toMSecsSinceEpoch()) << QDateTime();
}

void SignOfLifeTest::awayFromIsReadOnlyWhenItFitsTheRun()
{
    QFETCH(QByteArray, awayLine);
    QFETCH(QDateTime, awayFrom);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record"));
    QVERIFY(SignOfLifeFile::Write(path, Record(At(2026, 12, 17, 10, 0))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(awayLine + '\n');
    file.close();
    const std::optional<LastSignOfLife> record = SignOfLifeFile::Read(path);
    QVERIFY(record);
    QCOMPARE(record->AwayFrom, awayFrom);
}

#include "SignOfLifeTest.moc"
