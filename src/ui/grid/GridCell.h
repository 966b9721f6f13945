#pragma once

#include <QColor>
#include <QIcon>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QVariant>

enum class CellKind { Text, CheckBox, Button, PictureButton, Bar };

struct BarColors {
    QColor bar{ 255, 255, 0 };
    QColor rest{ 255, 255, 255 };
    QColor textOverBar{ 0, 0, 0 };
    QColor textOverRest{ 0, 0, 0 };

    bool operator==(const BarColors&) const = default;
};

// One cell of a grid row. Its text is also a button's caption and the text drawn over a bar; a
// row moved or sorted takes every field with it.
struct GridCell {
    QString text;
    CellKind kind = CellKind::Text;
    bool checked = false;
    QSize buttonSize;
    QIcon picture;
    int barValue = 0;
    BarColors barColors;
    QColor fontColor; // invalid: the grid's text colour
    qreal pointSize = 0; // 0: the grid's font size
    QVariant sortKey; // when set, a header-click sort compares it instead of the text
};

Q_DECLARE_METATYPE(GridCell)
