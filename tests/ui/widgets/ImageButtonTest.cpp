// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ImageButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

QPixmap Filled(const QColor& color)
{
    QPixmap picture(12, 18);
    picture.fill(color);
    return picture;
}

// A shown button with three distinct pictures.
struct ShownButton {
    ShownButton()
    {
        button.SetUpPict(up);
        button.SetDownPict(down);
        button.SetDisPict(disabled);
        button.resize(12, 18);
        button.SetEnabled(true);
        button.show();
    }
    bool Shows(const QPixmap& picture) const { return button.pixmap().cacheKey() == picture.cacheKey(); }

    QPixmap up = Filled(Qt::green);
    QPixmap down = Filled(Qt::darkGreen);
    QPixmap disabled = Filled(Qt::gray);
    TImageButton button;
    QSignalSpy clicks{ &button, &TImageButton::Clicked };
};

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
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(b.disabled));
}

void ImageButtonTest::disabledButtonStillRaisesItsClick()
{
    ShownButton b;
    b.button.SetDisPict(QPixmap());
    b.button.SetEnabled(false);
    QVERIFY(b.button.pixmap().isNull()); // nothing drawn
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QCOMPARE(b.clicks.size(), 1);
    QVERIFY(b.button.pixmap().isNull());
}

void ImageButtonTest::clickThatDisablesLeavesTheDisabledPicture()
{
    ShownButton b;
    connect(&b.button, &TImageButton::Clicked, &b.button, [&] { b.button.SetEnabled(false); });
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(b.disabled));
}

void ImageButtonTest::newUpPictureWaitsForTheNextStateChange()
{
    ShownButton b;
    const QPixmap newUp = Filled(Qt::yellow);
    b.button.SetUpPict(newUp);
    QVERIFY(b.Shows(b.up));
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, kInside);
    QVERIFY(b.Shows(newUp));
}

// Tab reaches the button, Space or Enter clicks it, and a frame shows that it has the focus.
void ImageButtonTest::keyboardClicksAndFocusShows()
{
    QWidget window;
    window.resize(60, 40);
    auto* button = new TImageButton(&window);
    button->SetUpPict(Filled(Qt::green));
    button->SetEnabled(true);
    button->setGeometry(10, 10, 12, 18);
    QSignalSpy clicks(button, &TImageButton::Clicked);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->clearFocus();
    const QImage unfocused = button->grab().toImage();

    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    QVERIFY(button->grab().toImage() != unfocused);

    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_A);
    QCOMPARE(clicks.size(), 2);
}

QTEST_MAIN(ImageButtonTest)
#include "ImageButtonTest.moc"
