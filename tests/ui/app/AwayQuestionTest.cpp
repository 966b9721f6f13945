// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The away question in the running program: shown once when the user is back, never closed by a
// stray key or the close box, updated rather than stacked, and each answer's rows in the store.
// The idle time is a scripted desktop's; the clock is fake.
#include "core/away/IdleSource.h"
#include "core/formats/DateTimeText.h"
#include "core/settings/SetupFile.h"
#include "core/tracking/SignOfLife.h"
#include "support/ModalWatcher.h"
#include "support/StoreTestKit.h"
#include "support/TimingWindow.h"
#include "ui/app/AwayTime.h"
#include "ui/tracking/AwayQuestionDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// In milliseconds, the unit the clock and Tick() work in here.
constexpr qint64 kMinute = 60'000;

// The question has no parent to look it up from, so the list is gathered from the application's
// top-level widgets. Invisible ones are left out, so a dialog that is closed but not yet destroyed
// does not count as shown. The pointers are not owned; the tests ask again after an answer instead
// of keeping the list.
QList<TfrmAwayQuestion*> ShownQuestions()
{
    QList<TfrmAwayQuestion*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* question = qobject_cast<TfrmAwayQuestion*>(window); question && question->isVisible())
            shown << question;
    return shown;
}

// The running program with a desktop whose idle time the test sets.
struct AwayWindow {
    // The scripted idle source joins the main window's own watch, so the code under test runs as
    // it does in the program, with only the source of idle time supplied by the test.
    explicit AwayWindow(const QDateTime& now)
        : w(now)
    {
        w.Main().Away().Watch().AddSource(idle, AwayWatch::Kind::Idle);
    }

    // Makes the idle time zero at this moment. From here it grows only as the fake clock is moved.
    void Input() { lastInputMs = w.clock.MonotonicMs(); }
    // Away from `from`, back with a key press at `to`.
    void AwayBetween(const QDateTime& from, const QDateTime& to)
    {
        // Tick() takes a distance, so the target time is turned into milliseconds from now: from
        // 12:00 to 12:04 is 240,000. That is why `from` must not lie before the clock's present
        // time.
        w.Tick(w.clock.Now().msecsTo(from));
        // Input exactly at `from` makes that the start of the absence. Without it the idle time
        // would reach back to an earlier input, and the question would name that time.
        Input();
        w.Tick(kMinute); // the idle time reaches a minute
        // One minute of the absence has already passed, so the distance is measured afresh: for a
        // return at 13:11 it runs from 12:05, which is 66 minutes.
        w.Tick(w.clock.Now().msecsTo(to));
        Input();
        // One more second lets the watch read the short idle time and see the return. The clock
        // therefore ends a second past `to`, which later expectations have to allow for.
        w.Tick(1000);
    }
    QStringList Entries()
    {
        // Rows become text in the form Entry() builds, so stored and expected lists compare as
        // strings and a failure prints readable times. The two formats must change together.
        QStringList spans;
        for (const TaskLogRow& row : w.Entries())
            spans << QStringLiteral("%1 ").arg(row.taskCode) + Span(row.start, row.end);
        return spans;
    }

    // Has to stay the first member: the two below read its clock while they are being initialised,
    // and members are initialised in the order of declaration.
    TimingWindow w;
    qint64 lastInputMs = w.clock.MonotonicMs();
    // Works out the time since the last input at each reading. The lambda holds `this`, so an
    // AwayWindow must not be copied or moved.
    IdleSource idle{ [this] { return std::optional<qint64>(w.clock.MonotonicMs() - lastInputMs); } };
};

QString Entry(int task, const QDateTime& start, const QDateTime& end)
{
    return QStringLiteral("%1 ").arg(task) + Span(start, end);
}

} // namespace

class AwayQuestionTest : public QObject {
    Q_OBJECT
private slots:
    void askedOnceAndEachAnswerStores_data();
    void askedOnceAndEachAnswerStores();
    void strayKeysAndTheCloseBoxAnswerNothing();
    void widenedNotStacked();
    void showsWithTheMainWindowInTheTray();
    void exitWhileAskingLeavesTheAwayTimeOut();
    void nothingChangesWithAskingOff();
    void afterACrashTheSameChoice_data();
    void afterACrashTheSameChoice();
};

void AwayQuestionTest::askedOnceAndEachAnswerStores_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("timed");
    const QDateTime start = At(2026, 12, 17, 12, 0);
    const QDateTime left = At(2026, 12, 17, 12, 4);
    // The moment of the click: back at 13:11, one second inside AwayBetween(), then the test's 59
    // seconds.
    const QDateTime answered = At(2026, 12, 17, 13, 12);
    // While a task is being timed its row ends where it starts, and keeping the time leaves that
    // row as it is: still open, with the timer running.
    QTest::newRow("keep") << QStringLiteral("btKeep") << QStringList{ Entry(1, start, start) } << true;
    QTest::newRow("stop at") << QStringLiteral("btStopAt") << QStringList{ Entry(1, start, left) } << false;
    // The first row ends when the user left, and a second begins at the answer, not at the return.
    // It has no length yet because the clock stands still after the click.
    QTest::newRow("continue without it") << QStringLiteral("btContinue")
                                         << QStringList{ Entry(1, start, left), Entry(1, answered, answered) } << true;
}

void AwayQuestionTest::askedOnceAndEachAnswerStores()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    QFETCH(bool, timed);
    AwayWindow a(At(2026, 12, 17, 12, 0));
    a.w.ClickStart(QStringLiteral("Write"));
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 13, 11));

    QCOMPARE(ShownQuestions().size(), 1);
    TfrmAwayQuestion* question = ShownQuestions().first();
    // 12:04 to 13:11 is 67 minutes. The extra second that AwayBetween() adds after the return is
    // not part of it.
    QCOMPARE(question->lblAwayText->text(),
        QStringLiteral("You were away from 12:04 to 13:11 (01:07:00) while timing [Write].\n\nWas that time work?"));
    QCOMPARE(question->btStopAt->text(), QStringLiteral("&Stop at 12:04"));
    QVERIFY(question->windowFlags() & Qt::WindowStaysOnTopHint);
    // In a dialog a default button would take a stray Enter as its answer.
    QVERIFY(!question->btKeep->isDefault());
    // Without this input the idle time would run from 13:11:00 and reach a full minute at 13:12, a
    // new absence. Counted from 13:11:01 it stops at 59 seconds.
    a.Input();
    a.w.Tick(kMinute - 1000); // 13:12
    QVERIFY(ShownQuestions().size() == 1); // the ticks go on; it is asked once

    QTest::mouseClick(question->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(ShownQuestions().isEmpty());
    QCOMPARE(a.w.Timing().TimerRunning(), timed);
    QCOMPARE(a.Entries(), entries);
    QCOMPARE(a.w.Main().Away().AwaySinceText(), QString());
}

void AwayQuestionTest::strayKeysAndTheCloseBoxAnswerNothing()
{
    AwayWindow a(At(2026, 12, 17, 12, 0));
    a.w.ClickStart(QStringLiteral("Write"));
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 12, 30));
    // value(0) gives a null pointer for an empty list, so a missing question fails at the next
    // line instead of reading past the end.
    TfrmAwayQuestion* question = ShownQuestions().value(0);
    QVERIFY(question);
    // The keys go to the dialog itself. A bare letter is among them, since letters may answer only
    // together with Alt.
    for (const int key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_K })
        QTest::keyClick(question, Qt::Key(key));
    QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(2, 2));
    question->close();
    QCOMPARE(ShownQuestions().size(), 1);
    // The dialog being visible is not enough: the time away must also still be waiting for an
    // answer in the timing.
    QVERIFY(a.w.Timing().UnconfirmedAwayFrom());

    // An answer by keyboard: its Alt letter.
    QApplication::setActiveWindow(question);
    // Qt acts on a button's Alt letter only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(question));
    // S is the marked letter of "&Stop at 12:04", so the entry has to end at 12:04.
    QTest::keyClick(question, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(ShownQuestions().isEmpty()); // a button's letter clicks it when its press is drawn
    QCOMPARE(a.Entries(), QStringList{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 4)) });
}

void AwayQuestionTest::widenedNotStacked()
{
    AwayWindow a(At(2026, 12, 17, 12, 0));
    a.w.ClickStart(QStringLiteral("Write"));
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 12, 30));
    // The second absence begins while the first question is still open and unanswered.
    a.AwayBetween(At(2026, 12, 17, 12, 31), At(2026, 12, 17, 13, 0));
    QCOMPARE(ShownQuestions().size(), 1);
    // The span runs from the first leaving to the last return, 56 minutes. The minute at the desk
    // between 12:30 and 12:31 is included.
    QCOMPARE(ShownQuestions().first()->lblAwayText->text(),
        QStringLiteral("You were away from 12:04 to 13:00 (00:56:00) while timing [Write].\n\nWas that time work?"));
}

// Without a parent, the question shows while the main window is hidden in the tray.
void AwayQuestionTest::showsWithTheMainWindowInTheTray()
{
    AwayWindow a(At(2026, 12, 17, 12, 0));
    a.w.ClickStart(QStringLiteral("Write"));
    a.w.Main().hide();
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 12, 30));
    QCOMPARE(ShownQuestions().size(), 1);
    QVERIFY(!ShownQuestions().first()->parentWidget());
}

// The program ends with the question open: the entry ends where the time away began.
void AwayQuestionTest::exitWhileAskingLeavesTheAwayTimeOut()
{
    AwayWindow a(At(2026, 12, 17, 12, 0));
    a.w.ClickStart(QStringLiteral("Write"));
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 12, 30));
    QVERIFY(ShownQuestions().size() == 1);
    a.w.Main().WMQueryEndSession();
    QVERIFY(ShownQuestions().isEmpty());
    QCOMPARE(a.Entries(), QStringList{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 4)) });
}

void AwayQuestionTest::nothingChangesWithAskingOff()
{
    AwayWindow a(At(2026, 12, 17, 12, 0));
    // A copy is changed and handed to the away part alone; the window's own settings stay as they
    // were.
    TSetupInfo setup = *a.w.Context().SetupInfo;
    setup.AskAboutAway = false;
    a.w.Main().Away().ApplySettings(setup);
    a.w.ClickStart(QStringLiteral("Write"));
    a.AwayBetween(At(2026, 12, 17, 12, 4), At(2026, 12, 17, 13, 11));
    QVERIFY(ShownQuestions().isEmpty());
    a.w.ClickStop(QStringLiteral("Write"));
    // The whole absence counts as worked time. The odd second at the end is the one AwayBetween()
    // adds before Stop is clicked.
    QCOMPARE(a.Entries(), QStringList{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 13, 11, 1)) });
}

void AwayQuestionTest::afterACrashTheSameChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("timed");
    const QDateTime start = At(2026, 12, 17, 9, 0);
    // Keeping the time ends the row at 10:00, when the program was last seen, and nothing is timed
    // afterwards, unlike the same answer in a running program.
    QTest::newRow("keep") << QStringLiteral("btKeep") << QStringList{ Entry(1, start, At(2026, 12, 17, 10, 0)) }
                          << false;
    QTest::newRow("stop at") << QStringLiteral("btStopAt") << QStringList{ Entry(1, start, At(2026, 12, 17, 9, 30)) }
                             << false;
    // The old row ends at 9:30, when the user left. The new one begins as the program starts on
    // the next day, at 11:00.
    QTest::newRow("continue without it") << QStringLiteral("btContinue")
                                         << QStringList{ Entry(1, start, At(2026, 12, 17, 9, 30)),
                                                Entry(1, At(2026, 12, 18, 11, 0), At(2026, 12, 18, 11, 0)) }
                                         << true;
}

// The record of a run that ended unexpectedly while the user was away.
void AwayQuestionTest::afterACrashTheSameChoice()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    QFETCH(bool, timed);
    ModalWatcher boxes;
    // Must be set before the window is built, because the question comes up during its
    // construction.
    boxes.Expect(ModalWatcher::ClickNamed(button));
    const QDateTime start = At(2026, 12, 17, 9, 0);
    // The seed leaves what a broken-off run leaves: a row without length and a record naming that
    // row by its code.
    TimingWindow w(At(2026, 12, 18, 11, 0), [&](TVelorinDataBase& db) {
        TimingWindow::TwoProjects(db);
        const int code = db.InsertTaskLog(1, 1, start, start);
        // PathIn() wants the application folder, and the database lies one folder below it, hence
        // the step up.
        const QString path
            = SignOfLifeFile::PathIn(QFileInfo(db.Session().DatabasePath()).absolutePath() + QStringLiteral("/.."));
        QVERIFY(SignOfLifeFile::Write(
            path, { code, 1, 1, QStringLiteral("Write"), start, At(2026, 12, 17, 10, 0), At(2026, 12, 17, 9, 30) }));
    });
    QCOMPARE(boxes.Handled(), 1);
    QCOMPARE(boxes.Seen().first().objectName, QStringLiteral("unexpectedEndQuestion"));
    QCOMPARE(boxes.Seen().first().text,
        QStringLiteral("Write was being timed from %1 when Velorin stopped unexpectedly, last seen at %2. You had "
                       "been away since %3.")
            .arg(DateTimeToText(start), DateTimeToText(At(2026, 12, 17, 10, 0)),
                DateTimeToText(At(2026, 12, 17, 9, 30))));
    QStringList stored;
    for (const TaskLogRow& row : w.Entries())
        stored << Entry(row.taskCode, row.start, row.end);
    QCOMPARE(stored, entries);
    QCOMPARE(w.Timing().TimerRunning(), timed);
}

QTEST_MAIN(AwayQuestionTest)
#include "AwayQuestionTest.moc"
