// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoakChild.h"

#include "core/platform/Clock.h"
#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"
#include "core/tracking/SignOfLife.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/uTaskList.h"
#include "ui/widgets/ErrorReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// One line per fact, each in one write so that a kill never leaves half a line; written only
// after the store has committed what it tells.
class Journal {
public:
    explicit Journal(const QString& path)
        : m_file(path)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
    void Note(const QByteArray& line) { m_file.write(line + '\n'); }

private:
    QFile m_file;
};

QByteArray Ms(const QDateTime& moment)
{
    return QByteArray::number(moment.toMSecsSinceEpoch());
}

void SeedOnce(TVelorinDataBase& db)
{
    if (db.CategoriesInTableOrder().isEmpty())
        db.InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
    const int category = db.CategoriesInTableOrder().first().code;
    if (db.TasksOfCategory(category).isEmpty())
        for (const char* name : { "Write", "Read", "Ship" })
            db.InsertTaskList(QLatin1String(name), category);
}

// Answers the boxes the window opens: Yes to the start-up question (noted with the record it
// offers), the default button to any other (noted as an error).
void AnswerBoxes(Journal& journal, const QString& appPath)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (box->objectName() == QLatin1String("unexpectedEndQuestion")) {
        if (const auto record = SignOfLifeFile::Read(SignOfLifeFile::PathIn(appPath)))
            journal.Note("asked " + QByteArray::number(record->TaskLogCode) + ' ' + Ms(record->LastSeen));
        box->button(QMessageBox::Yes)->click();
        return;
    }
    journal.Note("box " + box->text().simplified().toUtf8());
    if (QAbstractButton* button = box->defaultButton())
        button->click();
    else
        box->reject();
}

class Actor : public QObject {
public:
    Actor(TfrmMain& window, Journal& journal, quint32 seed)
        : m_window(window)
        , m_journal(journal)
        , m_random(seed)
    { }

    void Act()
    {
        Grid* grid = m_window.TaskListPanel()->gridTaskList;
        const int rows = grid->model()->rowCount();
        // Mostly entries, now and then a start, a switch or a stop, so that runs last several ticks.
        const int choice = m_random.bounded(20);
        if (rows > 0 && choice < 4) {
            const int row = m_random.bounded(rows);
            const int col = choice < 3 ? 1 : 2; // Start or Stop
            const QRect cell = grid->visualRect(grid->model()->index(row, col));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            AddFinishedEntry();
        }
    }

private:
    void AddFinishedEntry()
    {
        TVelorinDataBase& db = *m_window.Context().DataBase;
        const QDateTime end = Clock::Now().addSecs(-60);
        const QDateTime start = end.addSecs(-60 * (1 + m_random.bounded(30)));
        if (start.date() != end.date())
            return;
        const int code = Guarded([&] { m_lastCode = db.InsertTaskLog(1, 1, start, end); }) ? m_lastCode : 0;
        if (code > 0)
            m_journal.Note("row " + QByteArray::number(code) + ' ' + Ms(start) + ' ' + Ms(end));
    }

    TfrmMain& m_window;
    Journal& m_journal;
    QRandomGenerator m_random;
    int m_lastCode = 0;
};

} // namespace

int RunSoakChild(int argc, char** argv, const SoakChildArgs& args)
{
    PinLocalTimeZone();
    QApplication app(argc, argv);
    // The program's clock runs `speed` times as fast as the real one from the given moment on, so
    // that a second of the child covers many of its ticks' sign-of-life intervals.
    Clock::SetSource([args] {
        const qint64 real = QDateTime::currentMSecsSinceEpoch() - args.realEpochMs;
        return QDateTime::fromMSecsSinceEpoch(args.programBaseMs + qint64(real * args.speed));
    });
    // Runs are measured on the monotonic clock: it runs as fast as the wall clock.
    Clock::SetMonotonicSource([args] {
        const qint64 real = QDateTime::currentMSecsSinceEpoch() - args.realEpochMs;
        return qint64(real * args.speed);
    });
    Journal journal(args.journalPath);
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] { AnswerBoxes(journal, args.appPath); });
    answerer.start(5);

    TVelorinDataBase db;
    TfrmMain window(db, args.appPath);
    QObject::connect(&window.Timing(), &TimingSession::Started, [&](const TRunningTask& running) {
        journal.Note("start " + QByteArray::number(running.TaskLogCode) + ' ' + Ms(running.StartTime));
    });
    QObject::connect(&window.Timing(), &TimingSession::Stopped, [&](const TRunningTask& stopped, const QDateTime& end) {
        journal.Note("stop " + QByteArray::number(stopped.TaskLogCode) + ' ' + Ms(end));
    });
    if (args.wipeSignOfLife) {
        // Connected after the window's own sign of life, so that it runs after each write.
        const auto wipe = [&args] {
            QFile record(SignOfLifeFile::PathIn(args.appPath));
            if (record.exists())
                record.resize(0);
        };
        QObject::connect(&window.Timing(), &TimingSession::Started, wipe);
        QObject::connect(&window.Timing(), &TimingSession::Ticked, wipe);
    }
    if (!Guarded([&] { SeedOnce(db); }))
        return 2;
    window.show();
    if (window.ShowFailed())
        return 1;
    journal.Note("ready");

    Actor actor(window, journal, args.seed);
    QTimer acting;
    QObject::connect(&acting, &QTimer::timeout, [&] { actor.Act(); });
    // A tenth of a second at 29x: the same pace in program time at any speed, so that at the real
    // clock's speed runs still last several sign-of-life intervals.
    acting.start(std::max(100, int(2900 / args.speed)));
    return app.exec();
}
