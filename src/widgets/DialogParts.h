#pragma once

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Pieces shared by the program's small dialogs.

// The gradient title band across the top of a dialog (objectName "panTitle"), 34 pixels high.
QLabel* MakeTitleBand(QWidget* parent);

// A horizontal separator line above the dialog's buttons.
QFrame* MakeSeparator(QWidget* parent);

// A dialog button of 67 x 28 pixels.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& text);

// A right-aligned label of 80 pixels for the left column of a dialog.
QLabel* MakeFieldLabel(QWidget* parent, const char* name, const QString& text);

// Sets the font of a dialog to Tahoma (or the machine's stand-in) of the given pixel height.
void SetDialogFont(QWidget* dialog, int pixels);
