// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QDialog;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLayout;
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

// The grid of a dialog's labels and inputs, with the dialog's margins and spacing.
QGridLayout* MakeFieldGrid();

// The two dialog buttons, centred side by side.
QHBoxLayout* MakeButtonRow(QPushButton* apply, QPushButton* close);

// Whether the fields take the room a larger dialog gives (a list), or keep their own height.
enum class FieldsHeight { Keep, Grow };

// Stacks a dialog from the top: its title band, its fields, a separator line, its buttons.
void StackDialog(QDialog* dialog, QLabel* title, QLayout* fields, QPushButton* apply, QPushButton* close,
    FieldsHeight height = FieldsHeight::Keep);

// Sets the font of a dialog to Tahoma (or the machine's stand-in) of the given pixel height.
void SetDialogFont(QWidget* dialog, int pixels);
