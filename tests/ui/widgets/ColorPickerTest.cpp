// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ColorPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// A picker in a window of its own that has the keyboard.
struct ShownPicker {
    // The focus checks need this window active: QApplication::focusWidget() reports a widget only
    // while one of the program's windows has the keyboard.
    ShownPicker()
    {
        picker.show();
        QApplication::setActiveWindow(&picker);
        if (!QTest::qWaitForWindowActive(&picker))
            qWarning("the picker did not become active");
    }
    // A failed QVERIFY or QCOMPARE returns from the test at once, so the menu may still be open
    // here; it is closed while the picker that it belongs to still exists.
    ~ShownPicker() { picker.menu()->close(); }
    // Opens the drop-down from the keyboard; it is a popup, so the test goes on while it is open.
    void Open()
    {
        picker.menu()->popup(picker.mapToGlobal(QPoint(0, picker.height())));
        // A failure here returns from Open() only; the calling test carries on to its next line.
        QTRY_VERIFY(picker.menu()->isVisible());
    }
    QString Focused() const
    {
        // Null when nothing has the focus. The empty name then lets QTRY_COMPARE keep polling
        // until the menu has taken it.
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // The key goes to whatever has the focus now, so each press starts from where the one before
    // it ended. Something must have the focus.
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Declared before the spy, which connects to it: members are built in this order and destroyed
    // in reverse.
    ColorPicker picker;
    QSignalSpy chosen{ &picker, &ColorPicker::ColorChosen };
};

// The number is also the colour's index in ColorPicker::Palette(), so Swatch(9) gives "swatch9",
// the button for Palette()[9].
QString Swatch(int i)
{
    return QStringLiteral("swatch%1").arg(i);
}

} // namespace

class ColorPickerTest : public QObject {
    Q_OBJECT

private slots:
    void swatchesAreNamed();
    void arrowsWalkTheSwatchesAndEnterChooses();
    void escapeKeepsTheColour();
};

void ColorPickerTest::swatchesAreNamed()
{
    ColorPicker picker;
    // A set drops duplicates, so its size equals the palette's only if no two swatches share a
    // name.
    QSet<QString> names;
    for (int i = 0; i < ColorPicker::Palette().size(); ++i) {
        const auto* swatch = picker.menu()->findChild<QAbstractButton*>(Swatch(i));
        QVERIFY(swatch);
        // QColor::name() gives lower-case hex digits, while the accessible names end in upper
        // case.
        const QString hex = ColorPicker::Palette()[i].name().toUpper();
        QVERIFY2(
            swatch->accessibleName().endsWith(QStringLiteral("(%1)").arg(hex)), qPrintable(swatch->accessibleName()));
        names << swatch->accessibleName();
    }
    QCOMPARE(names.size(), ColorPicker::Palette().size());
    // This colour has to stay in the palette: indexOf() gives -1 for a missing one, and no swatch
    // has that number.
    const int darkRed = int(ColorPicker::Palette().indexOf(QColor(128, 0, 0)));
    QCOMPARE(picker.menu()->findChild<QAbstractButton*>(Swatch(darkRed))->accessibleName(),
        QStringLiteral("Dark Red (#800000)"));
}

void ColorPickerTest::arrowsWalkTheSwatchesAndEnterChooses()
{
    ShownPicker s;
    // Set before the menu opens, because the current colour decides which swatch gets the focus
    // first.
    s.picker.SetColor(ColorPicker::Palette()[9]);
    s.Open();
    QTRY_COMPARE(s.Focused(), Swatch(9)); // the chosen colour
    // The swatches stand in rows of eight: Right goes from 9 to 10, Down adds 8 to make 18, and
    // two Ups go through 10 to 2. One more Up leaves the top row for the default button.
    s.Press(Qt::Key_Right);
    QCOMPARE(s.Focused(), Swatch(10));
    s.Press(Qt::Key_Down);
    QCOMPARE(s.Focused(), Swatch(18));
    s.Press(Qt::Key_Up);
    s.Press(Qt::Key_Up);
    QCOMPARE(s.Focused(), Swatch(2));
    s.Press(Qt::Key_Up);
    QCOMPARE(s.Focused(), QStringLiteral("btDefaultColor"));
    s.Press(Qt::Key_Down);
    s.Press(Qt::Key_Left); // the first column: stays
    QCOMPARE(s.Focused(), Swatch(0));
    // Four presses go from 0 through 8, 16 and 24 to 32; the other six must neither wrap round nor
    // leave the grid.
    for (int i = 0; i < 10; ++i)
        s.Press(Qt::Key_Down); // the last row: stays
    QCOMPARE(s.Focused(), Swatch(32));
    s.Press(Qt::Key_Right);

    s.Press(Qt::Key_Return);
    QTRY_VERIFY(!s.picker.menu()->isVisible());
    // The spy has listened since before SetColor(), so a count of one also shows that setting the
    // colour from code raises no signal.
    QCOMPARE(s.chosen.size(), 1);
    QCOMPARE(s.picker.Color(), ColorPicker::Palette()[33]);
}

void ColorPickerTest::escapeKeepsTheColour()
{
    ShownPicker s;
    s.picker.SetColor(QColor(1, 2, 3)); // not in the palette: the focus starts on "Default Color"
    s.Open();
    QTRY_COMPARE(s.Focused(), QStringLiteral("btDefaultColor"));
    // Moves the focus onto a swatch first, so that Escape is tried with another colour under the
    // focus.
    s.Press(Qt::Key_Down);
    s.Press(Qt::Key_Escape);
    QTRY_VERIFY(!s.picker.menu()->isVisible());
    QCOMPARE(s.chosen.size(), 0);
    QCOMPARE(s.picker.Color(), QColor(1, 2, 3));
}

QTEST_MAIN(ColorPickerTest)
#include "ColorPickerTest.moc"
