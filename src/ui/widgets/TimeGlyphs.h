// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;

// Times such as "12:34:56" are shown anew every second. Their glyphs are looked up once per font
// and placed side by side, so that a new time is never shaped again. Only digits and ':' are
// held: other text is left to the caller.
class TimeGlyphs {
public:
    struct Placed {
        QGlyphRun run; // positions from the text's left end, on its baseline
        qreal width = 0;
    };

    // The text's glyphs in font, or nothing when it holds another character or the font lacks one.
    // The last text placed is kept: a new second is placed to find what changed, then to draw it.
    std::optional<Placed> Place(const QFont& font, QStringView text);

    // Where a new time, drawn within rect as Draw draws it, changes the picture: the ink of the
    // glyphs it takes away and adds, with a margin for anti-aliasing, over rect's height (empty
    // when nothing changes). Nothing when a text cannot be placed, is wider than rect, or is not as
    // wide as before, so that every glyph moves.
    std::optional<QRectF> ChangedInk(
        const QFont& font, QStringView before, QStringView after, const QRectF& rect, Qt::Alignment alignment);

    // Draws the text within rect, aligned as Qt::AlignLeft/Right/HCenter and centred vertically,
    // with the painter's pen. False, with nothing drawn, when the text cannot be placed or is
    // wider than rect.
    bool Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, QStringView text);
    // Draws text placed before, as above, even when wider than rect.
    static void Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const Placed& placed);

private:
    static constexpr int kGlyphs = 11; // '0' to '9', then ':'
    void Load(const QFont& font);
    static qreal LeftEnd(const QRectF& rect, Qt::Alignment alignment, qreal width);

    QFont m_font;
    bool m_loaded = false;
    QRawFont m_raw;
    std::array<quint32, kGlyphs> m_indexes{};
    std::array<qreal, kGlyphs> m_advances{};
    std::array<QRectF, kGlyphs> m_inks{}; // from the glyph's origin on the baseline
    QString m_lastText;
    Placed m_lastPlaced;
};
