// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The child process of SessionEndTest: the program's main window over the app folder named by the
// first argument, with the program's own end-of-session wiring, timing the task "Write" on a held
// clock. It says "timing" on its output once the task runs, then waits in the event loop. With
// "quit" as its second argument it then asks itself to quit the way the X11 session manager does
// when the session ends.
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/GridReading.h"
#include "support/TimingWindow.h"
#include "ui/app/SessionEnd.h"
#include "ui/app/VelorinApplication.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/uTaskList.h"

#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    VelorinApplication app(argc, argv);
    if (argc < 2)
        return 2;
    FakeClock clock(At(2026, 11, 24, 9, 0));
    TVelorinDataBase dataBase;
    TfrmMain frmMain(dataBase, QString::fromLocal8Bit(argv[1]));
    TimingWindow::TwoProjects(dataBase);
    frmMain.show();
    SessionEnd sessionEnd(app, frmMain);

    Grid& grid = *frmMain.findChild<TfrmTaskList*>(QStringLiteral("frmTaskList"))->gridTaskList;
    const QModelIndex start = grid.model()->index(RowShowing(grid, 0, QStringLiteral("Write")), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(start).center());
    if (!frmMain.Timing().TimerRunning())
        return 3;
    clock.Advance(90'500);
    std::printf("timing\n");
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "quit") == 0) {
        QTimer::singleShot(0, &app, [&app] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(&app, &quit);
        });
    }
    return app.exec();
}
