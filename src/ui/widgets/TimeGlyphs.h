#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>

#include <array>
#include <optional>

class QPainter;
class QRectF;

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
    std::optional<Placed> Place(const QFont& font, QStringView text);

    // What a new time of the same width changes: the ink of the glyphs it takes away and adds,
    // from the text's left end (empty when nothing changes). Nothing when the text cannot be
    // placed or its width changes, so that every glyph moves.
    struct Change {
        qreal left = 0; // the changed ink's extent
        qreal right = 0;
        qreal width = 0; // the new text's width
    };
    std::optional<Change> Changed(const QFont& font, QStringView before, QStringView after);

    // Draws the text within rect, aligned as Qt::AlignLeft/Right/HCenter and centred vertically,
    // with the painter's pen. False, with nothing drawn, when the text cannot be placed or is
    // wider than rect.
    bool Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, QStringView text);
    // Draws text placed before, as above, even when wider than rect.
    static void Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const Placed& placed);

private:
    static constexpr int kGlyphs = 11; // '0' to '9', then ':'
    void Load(const QFont& font);

    QFont m_font;
    bool m_loaded = false;
    QRawFont m_raw;
    std::array<quint32, kGlyphs> m_indexes{};
    std::array<qreal, kGlyphs> m_advances{};
    std::array<QRectF, kGlyphs> m_inks{}; // from the glyph's origin on the baseline
};
