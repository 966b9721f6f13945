// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ImageButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each call makes a new pixmap with its own cache key, even for a colour used before.
QPixmap Filled(const QColor& color)
{
    QPixmap picture(12, 18);
    picture.fill(color);
    return picture;
}

// A shown button with three distinct pictures.
struct ShownButton {
    // The pictures are members with initialisers, so they exist before this body hands them over.
    // SetEnabled(true) is needed because a new button starts disabled.
    ShownButton()
    {
        button.SetUpPict(up);
        button.SetDownPict(down);
        button.SetDisPict(disabled);
        button.resize(12, 18);
        button.SetEnabled(true);
        button.show();
    }
    // Copies of a QPixmap share one cache key, so this tells which picture was handed over, not
    // which colour it has. It holds as long as the button keeps a plain copy; a scaled or
    // repainted one would have another key.
    bool Shows(const QPixmap& picture) const { return button.pixmap().cacheKey() == picture.cacheKey(); }

    QPixmap up = Filled(Qt::green);
    QPixmap down = Filled(Qt::darkGreen);
    QPixmap disabled = Filled(Qt::gray);
    // Must come before the spy, which connects to it while the members are being built.
    TImageButton button;
    QSignalSpy clicks{ &button, &TImageButton::Clicked };
};

// The shown button is 12 by 18, so x runs from 0 to 11 and y from 0 to 17: (6, 9) is near the
// middle, and x = 30 is well past the right edge.
const QPoint kInside(6, 9);
const QPoint kOutside(30, 9);

} // namespace

class ImageButtonTest : public QObject {
    Q_OBJECT

private slots:
    void startsDisabled();
    void clickShowsDownThenUp();
    void leavingWhilePressedRestoresUpAndRaisesNoClick();
    void rightButtonChangesNothing();
    void disablingWhileDownShowsDisabledAtOnce();
    void disabledButtonStillRaisesItsClick();
    void clickThatDisablesLeavesTheDisabledPicture();
    void newUpPictureWaitsForTheNextStateChange();
    void keyboardClicksAndFocusShows();
};

void ImageButtonTest::startsDisabled()
{
    TImageButton button;
    QVERIFY(!button.Enabled());
    QVERIFY(!button.Pressed());
    QVERIFY(button.pixmap().isNull());
}

void ImageButtonTest::clickShowsDownThenUp()
{
    ShownButton b;
    // Press and release are sent apart so that the state between them can be checked; mouseClick()
    // would go straight through it.
    QTest::mousePress(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(b.down));
    QVERIFY(b.button.Pressed());
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, kInside);
    QCOMPARE(b.clicks.size(), 1);
    QVERIFY(b.Shows(b.up));
    QVERIFY(!b.button.Pressed());
}

void ImageButtonTest::leavingWhilePressedRestoresUpAndRaisesNoClick()
{
    ShownButton b;
    QTest::mousePress(&b.button, Qt::LeftButton, {}, kInside);
    QTest::mouseMove(&b.button, kOutside);
    // The up picture is back as soon as the pointer leaves, before the button is released.
    QVERIFY(b.Shows(b.up));
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, kOutside);
    QCOMPARE(b.clicks.size(), 0);
    QVERIFY(b.Shows(b.up));
}

void ImageButtonTest::rightButtonChangesNothing()
{
    ShownButton b;
    QTest::mousePress(&b.button, Qt::RightButton, {}, kInside);
    QVERIFY(b.Shows(b.up));
    QVERIFY(!b.button.Pressed());
    QTest::mouseRelease(&b.button, Qt::RightButton, {}, kInside);
    QCOMPARE(b.clicks.size(), 0);
}

void ImageButtonTest::disablingWhileDownShowsDisabledAtOnce()
{
    ShownButton b;
    QTest::mousePress(&b.button, Qt::LeftButton, {}, kInside);
    b.button.SetEnabled(false);
    QVERIFY(b.Shows(b.disabled));
    // The release ends a press that began while the button was enabled; it must not bring the up
    // picture back.
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(b.disabled));
}

void ImageButtonTest::disabledButtonStillRaisesItsClick()
{
    ShownButton b;
    b.button.SetDisPict(QPixmap());
    // Unlike QWidget::setEnabled(false), which cuts off mouse input, SetEnabled(false) changes the
    // picture and lets clicks through.
    b.button.SetEnabled(false);
    QVERIFY(b.button.pixmap().isNull()); // nothing drawn
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QCOMPARE(b.clicks.size(), 1);
    QVERIFY(b.button.pixmap().isNull());
}

void ImageButtonTest::clickThatDisablesLeavesTheDisabledPicture()
{
    ShownButton b;
    // Both ends live in one thread, so the lambda runs inside the emission, in the middle of the
    // button's own click handling. Whatever the button does after emitting must go by the new
    // state, or the up picture would cover the disabled one.
    connect(&b.button, &TImageButton::Clicked, &b.button, [&] { b.button.SetEnabled(false); });
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(b.disabled));
}

void ImageButtonTest::newUpPictureWaitsForTheNextStateChange()
{
    ShownButton b;
    const QPixmap newUp = Filled(Qt::yellow);
    // Setting the picture does not redraw the current state. The click below passes through down
    // and back to up, and that return picks up the new one.
    b.button.SetUpPict(newUp);
    QVERIFY(b.Shows(b.up));
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(newUp));
}

// Tab reaches the button, Space or Enter clicks it, and a frame shows that it has the focus once
// the keyboard moved it; a button that is not drawn is neither framed nor reached.
void ImageButtonTest::keyboardClicksAndFocusShows()
{
    QWidget window;
    window.resize(60, 40);
    TImageButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        // The window owns the buttons and deletes them. Tab follows the order of creation, so it
        // goes from buttons[0] to buttons[1].
        buttons[i] = new TImageButton(&window);
        buttons[i]->SetUpPict(Filled(Qt::green));
        buttons[i]->SetEnabled(true);
        // The buttons start at x = 10 and x = 30; each is 12 wide, so they do not overlap.
        buttons[i]->setGeometry(10 + 20 * i, 10, 12, 18);
    }
    TImageButton* first = buttons[0];
    TImageButton* second = buttons[1];
    QSignalSpy clicks(second, &TImageButton::Clicked);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::ActiveWindowFocusReason);
    // Serves as the frameless reference for both buttons: they have the same size and colour, and
    // images are compared by their pixels, not by cache key.
    const QImage unfocused = second->grab().toImage();
    QCOMPARE(first->grab().toImage(), unfocused); // the window's own choice: no frame

    QVERIFY(second->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    // The same button now differs from its earlier image only through having been reached by Tab.
    QVERIFY(second->grab().toImage() != unfocused);

    QTest::keyClick(second, Qt::Key_Space);
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_A);
    // Space and Return count one click each; the letter A adds none.
    QCOMPARE(clicks.size(), 2);

    // Disabled without a disabled picture: not drawn, so no frame, and Tab passes it by.
    second->SetEnabled(false);
    // Grabbed before clearFocus(), so a frame drawn for the focus would make the two images
    // differ.
    const QImage hidden = second->grab().toImage();
    second->clearFocus();
    QCOMPARE(second->grab().toImage(), hidden);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    // With the second button passed by, Tab finds no other stop in the window and comes back round
    // to the first.
    QVERIFY(first->hasFocus());
}

QTEST_MAIN(ImageButtonTest)
#include "ImageButtonTest.moc"
