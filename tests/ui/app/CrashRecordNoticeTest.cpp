// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window while the running task's crash record cannot be written (its TEMP/ on a full
// disk): the user is told once, without a modal box, and the timing goes on.
#include "core/tracking/SignOfLife.h"
#include "support/ModalWatcher.h"
#include "support/SmallDisk.h"
#include "support/StoreFaults.h"
#include "support/TimingWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr qint64 kInterval = SignOfLife::kIntervalMs;

QList<QMessageBox*> Notices()
{
    QList<QMessageBox*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("crashRecordNotWritten") && window->isVisible())
            shown << qobject_cast<QMessageBox*>(window);
    return shown;
}

} // namespace

class CrashRecordNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskIsToldOncePerSpell();
    void endOfSessionOnAFullDiskKeepsTheOffer();
};

void CrashRecordNoticeTest::fullDiskIsToldOncePerSpell()
{
    TimingWindow w(At(2026, 12, 17, 9, 0));
    SmallDisk disk(w.app.File(QStringLiteral("TEMP")));
    if (!disk.Mounted())
        QSKIP(qPrintable(disk.Why()));
    ModalWatcher modal;
    w.ClickStart(QStringLiteral("Write"));
    disk.Fill();

    w.Tick(kInterval);
    QCOMPARE(Notices().size(), 1);
    QMessageBox& notice = *Notices().first();
    QCOMPARE(notice.icon(), QMessageBox::Warning);
    QVERIFY(!notice.isModal());
    QVERIFY(notice.text().startsWith(QStringLiteral("Crash protection is off: ")));
    QVERIFY(notice.text().contains(SignOfLifeFile::PathIn(w.app.Path())));
    QVERIFY2(notice.text().contains(QStringLiteral("space"), Qt::CaseInsensitive), qPrintable(notice.text()));

    // The same spell: no second box, not even once the first has been closed.
    w.Tick(kInterval);
    QCOMPARE(Notices().size(), 1);
    notice.close();
    w.Tick(kInterval);
    QVERIFY(Notices().isEmpty());

    // A write that succeeds ends the spell; the next failure is told again.
    disk.Free();
    w.Tick(kInterval);
    disk.Fill();
    w.Tick(kInterval);
    QCOMPARE(Notices().size(), 1);

    QVERIFY(w.Timing().TimerRunning());
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:02:25"));
    disk.Free();
    w.ClickStop(QStringLiteral("Write"));
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 2, 25));
    QVERIFY(modal.Seen().isEmpty());
}

// The end of a session finds the store locked and the disk full: Discard quits, and the box's
// promise holds, because the failed write left the last record whole.
void CrashRecordNoticeTest::endOfSessionOnAFullDiskKeepsTheOffer()
{
    TimingWindow w(At(2026, 12, 17, 9, 0));
    SmallDisk disk(w.app.File(QStringLiteral("TEMP")));
    if (!disk.Mounted())
        QSKIP(qPrintable(disk.Why()));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(kInterval);
    disk.Fill();
    w.clock.Advance(kInterval);
    StoreFault lock(w.dataBase, StoreFault::Kind::Lock);

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Discard));
    w.Main().WMQueryEndSession();
    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().first().objectName, QStringLiteral("timeNotSaved"));

    lock.Lift();
    const std::optional<LastSignOfLife> offer = FindUnexpectedEnd(w.dataBase, w.app.Path());
    QVERIFY(offer.has_value());
    QCOMPARE(offer->LastSeen, At(2026, 12, 17, 9, 0, 29));
}

QTEST_MAIN(CrashRecordNoticeTest)
#include "CrashRecordNoticeTest.moc"
