// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TimingWindow.h"

#include "support/GridReading.h"
#include "support/ModalWatcher.h"
#include "ui/grid/Grid.h"
#include "ui/models/TaskLogModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNoon = At(2026, 12, 17, 12);

void NotedEntries(TVelorinDataBase& dataBase)
{
    TimingWindow::TwoProjects(dataBase);
    dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 8), At(2026, 12, 17, 9), u"Standup & <b>plan</b>"_s);
    dataBase.InsertTaskLog(2, 1, At(2026, 12, 17, 10), At(2026, 12, 17, 11));
}

// Opens the grid's column menu from the keyboard and toggles its first item. The menu key reaches
// the focused widget as a context menu event from the platform, which the offscreen one does not
// make: the test sends what the others send.
void ToggleFirstColumnByKeyboard(Grid& grid)
{
    grid.setFocus();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), grid.mapToGlobal(QPoint()));
    QApplication::sendEvent(&grid, &menuKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"mnuGridColumns"_s);
    QCOMPARE(menu->actions().size(), 1);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

} // namespace

class EntryNotesPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    // Shown as typed (plain text), last; an entry without a note shows nothing there.
    void noteColumnShowsTheNote()
    {
        TimingWindow w(kNoon, NotedEntries);
        Grid& grid = w.HistoryGrid();
        QCOMPARE(HeaderText(grid, TaskLogModel::Note), u"Note"_s);
        QCOMPARE(ShownText(grid, TaskLogModel::Note, 0), QString());
        QCOMPARE(ShownText(grid, TaskLogModel::Note, 1), u"Standup & <b>plan</b>"_s);
        QVERIFY(!grid.isColumnHidden(TaskLogModel::Note));
    }

    // Edit (F2) shows the entry's note; what the user types there is what the grid shows next.
    void editChangesTheNote()
    {
        TimingWindow w(kNoon, NotedEntries);
        Grid& grid = w.HistoryGrid();
        grid.setFocus();
        grid.SelectRowOrNone(1);
        ModalWatcher dialogs;
        dialogs.Expect([](QDialog& dialog) {
            auto* edNote = dialog.findChild<QLineEdit*>(u"edNote"_s);
            QCOMPARE(edNote->text(), u"Standup & <b>plan</b>"_s);
            edNote->selectAll();
            QTest::keyClicks(edNote, u"Retro"_s);
            QTest::keyClick(edNote, Qt::Key_Return);
        });
        QTest::keyClick(&grid, Qt::Key_F2);
        QCOMPARE(dialogs.Handled(), 1);
        QCOMPARE(ShownText(grid, TaskLogModel::Note, 1), u"Retro"_s);
    }

    void columnHiddenAndShownByKeyboard()
    {
        TimingWindow w(kNoon, NotedEntries);
        Grid& grid = w.HistoryGrid();
        ToggleFirstColumnByKeyboard(grid);
        QVERIFY(grid.isColumnHidden(TaskLogModel::Note));
        ToggleFirstColumnByKeyboard(grid);
        QVERIFY(!grid.isColumnHidden(TaskLogModel::Note));
        QVERIFY(grid.columnWidth(TaskLogModel::Note) > 20);
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(EntryNotesPanelTest)
#include "EntryNotesPanelTest.moc"
