// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GridReading.h"
#include "support/TimingWindow.h"
#include "ui/app/FirstPlacement.h"
#include "ui/grid/Grid.h"
#include "ui/models/TaskListModel.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0));

// A desktop's dark palette: light text on dark ground.
QPalette DarkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase })
        dark.setColor(role, QColor(45, 45, 45));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(235, 235, 235));
    return dark;
}

double Luminance(QColor colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well text drawn in the area stands out: the contrast between the area's commonest colour
// (its ground) and the colour that differs most from it (the text's full strokes).
double TextContrast(QWidget* widget, const QRect& area)
{
    const QImage image = widget->grab(area.adjusted(2, 2, -2, -2)).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    const QColor ground
        = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double strongest = 1;
    for (const auto& [rgb, count] : counts)
        strongest = std::max(strongest, Contrast(ground, QColor(rgb)));
    return strongest;
}

QRect CellRect(Grid& grid, int col, int row)
{
    return grid.visualRect(grid.model()->index(row, col));
}

// The application palette and font for one test, put back afterwards.
class DesktopLook {
public:
    DesktopLook(const QPalette& palette, const QFont& font)
    {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    }
    ~DesktopLook()
    {
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

private:
    QPalette m_palette = QApplication::palette();
    QFont m_font = QApplication::font();
};

QFont SystemFont(qreal points)
{
    QFont font(u"Sans Serif"_s);
    font.setPointSizeF(points);
    return font;
}

// What grows with the font, in one window.
struct Measures {
    int taskRow = 0;
    int historyRow = 0;
    int historyHeader = 0;
    int titleBar = 0;
    int tabHeight = 0;
};

Measures Measure(TimingWindow& w)
{
    auto* tabs = w.Find<QTabWidget>("pageTaskLog")->tabBar();
    return { w.TaskGrid().rowHeight(0), w.HistoryGrid().verticalHeader()->defaultSectionSize(),
        w.HistoryGrid().horizontalHeader()->height(), w.Find<TitleBar>("panTitle")->height(),
        tabs->tabRect(0).height() };
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void lightUnderADarkDesktop();
    void largerSystemFontGrowsRowsAndTabs();
    void firstWindowRect_data();
    void firstWindowRect();
    void firstWindowFitsTheScreen();
    void leastSizeFitsTheScreen();
    void headerLogoAtTheScreensRatio();
};

void LookTest::lightUnderADarkDesktop()
{
    const DesktopLook desktop(DarkPalette(), QApplication::font());
    Theme::PinLightLook(*qApp);
    TimingWindow w(kNow);
    QVERIFY(QTest::qWaitForWindowExposed(&w.Main()));
    w.ClickStart(u"Write"_s);
    w.Tick(5000);

    Grid& tasks = w.TaskGrid();
    for (const QString& name : { u"Write"_s, u"Read"_s })
        QVERIFY2(
            TextContrast(tasks.viewport(), CellRect(tasks, TaskListModel::Name, RowShowing(tasks, 0, name))) >= 4.5,
            qPrintable(name));

    Grid& history = w.HistoryGrid();
    history.SelectRowOrNone(0);
    for (int col : { TaskLogModel::Name, TaskLogModel::Start })
        QVERIFY2(TextContrast(history.viewport(), CellRect(history, col, 0)) >= 4.5, qPrintable(QString::number(col)));

    auto* tabs = w.Find<QTabWidget>("pageTaskLog")->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        QVERIFY2(TextContrast(tabs, tabs->tabRect(tab)) >= 4.5, qPrintable(tabs->tabText(tab)));
}

void LookTest::largerSystemFontGrowsRowsAndTabs()
{
    Measures usual;
    {
        const DesktopLook desktop(QApplication::palette(), SystemFont(9));
        TimingWindow w(kNow);
        usual = Measure(w);
    }
    const DesktopLook desktop(QApplication::palette(), SystemFont(16));
    TimingWindow w(kNow);
    const Measures large = Measure(w);
    QVERIFY(large.taskRow > usual.taskRow);
    QVERIFY(large.historyRow > usual.historyRow);
    QVERIFY(large.historyHeader > usual.historyHeader);
    QVERIFY(large.titleBar > usual.titleBar);
    QVERIFY(large.tabHeight > usual.tabHeight);

    // Every caption fits its tab, and every grid's rows hold a line of its font.
    auto* tabs = w.Find<QTabWidget>("pageTaskLog")->tabBar();
    const QFontMetrics tabMetrics(tabs->font());
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QRect rect = tabs->tabRect(tab);
        QVERIFY2(tabMetrics.horizontalAdvance(tabs->tabText(tab)) < rect.width(), qPrintable(tabs->tabText(tab)));
        QVERIFY2(tabMetrics.height() < rect.height(), qPrintable(tabs->tabText(tab)));
    }
    for (Grid* grid : { &w.TaskGrid(), &w.HistoryGrid() }) {
        QVERIFY(grid->fontMetrics().height() < grid->verticalHeader()->defaultSectionSize());
        QVERIFY(grid->horizontalHeader()->fontMetrics().height() < grid->horizontalHeader()->height());
    }
    // Each title bar holds its buttons whole, side by side, from the first show (once the panels
    // placed in the shown window are laid out).
    QCoreApplication::processEvents();
    for (const char* name : { "panCategory", "panTaskList", "panTitle" }) {
        auto* bar = w.Find<TitleBar>(name);
        int end = 0;
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
            QVERIFY2(button->x() >= end && button->geometry().right() < bar->width(), name);
            end = button->geometry().right();
        }
    }
}

void LookTest::firstWindowRect_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // A window of 918 x 646 in a frame of 4 pixels with a 24-pixel title bar.
    QTest::newRow("room enough: centred") << QRect(0, 0, 1280, 900 - 40) << QRect(181, 119, 918, 646);
    // 1280 x 900 at a scale of 1.5, a panel at the bottom: the title bar stays on the screen.
    QTest::newRow("larger than the screen") << QRect(0, 0, 853, 600 - 27) << QRect(4, 28, 845, 541);
    QTest::newRow("a second screen with a panel on top") << QRect(1280, 27, 853, 573) << QRect(1284, 55, 845, 541);
    QTest::newRow("only too high") << QRect(0, 0, 1920, 600) << QRect(501, 28, 918, 568);
}

void LookTest::firstWindowRect()
{
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(FirstWindowRect(QSize(918, 646), available, QMargins(4, 28, 4, 4)), expected);
}

void LookTest::firstWindowFitsTheScreen()
{
    TimingWindow w(kNow);
    const QRect available = w.Main().screen()->availableGeometry();
    QVERIFY2(available.contains(w.Main().frameGeometry()),
        qPrintable(u"%1 in %2"_s.arg(QDebug::toString(w.Main().frameGeometry()), QDebug::toString(available))));
}

// The panels give way (their grids scroll) before the window outgrows the screen, also with the
// overview built.
void LookTest::leastSizeFitsTheScreen()
{
    TimingWindow w(kNow);
    w.Find<QTabWidget>("pageTaskLog")->setCurrentIndex(1);
    QCoreApplication::processEvents(); // the overview shows and is laid out
    const QRect available = w.Main().screen()->availableGeometry();
    const QSize least = w.Main().minimumSizeHint().expandedTo(w.Main().minimumSize());
    QVERIFY2(least.width() <= available.width() && least.height() <= available.height(),
        qPrintable(u"%1 in %2"_s.arg(QDebug::toString(least), QDebug::toString(available))));
    // Fonts differ from machine to machine: an overview wider than half the screen scrolls within
    // its tab; a narrower one keeps its width and shows no scroll bar.
    const int need = w.Find<QWidget>("frmTaskChart")->minimumSizeHint().width();
    if (need > available.width() / 2)
        QVERIFY(w.Find<QWidget>("RzPanel3")->minimumSizeHint().width() < need);
    else
        QVERIFY(!w.Find<QScrollArea>("scrollTaskChart")->horizontalScrollBar()->isVisible());
}

void LookTest::headerLogoAtTheScreensRatio()
{
    TimingWindow w(kNow);
    auto* label = w.Find<QLabel>("Image1");
    const QPixmap logo = label->pixmap();
    QCOMPARE(logo.devicePixelRatio(), w.Main().devicePixelRatioF());
    QCOMPARE(logo.deviceIndependentSize().toSize(), label->size());
}

QTEST_MAIN(LookTest)
#include "LookTest.moc"
