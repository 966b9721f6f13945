// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/TimeGlyphs.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace {

// Draws clock times from glyphs looked up once per font, and works out which part of the picture a
// new time changes. Place is the centre: it loads the font's glyphs when the font differs from the
// last one, lines them up by their advances and keeps the last result. ChangedInk and Draw both
// build on it and share LeftEnd, so the area reported and the text drawn agree on where the text
// starts.
constexpr QChar kHeld[] = { u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':' };

// The slots follow the order of kHeld and index all the glyph arrays: '7' gives 7, ':' gives 10,
// other characters -1.
int SlotOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return c == u':' ? 10 : -1;
}

} // namespace

void TimeGlyphs::Load(const QFont& font)
{
    m_font = font;
    // Set even when the lookup below fails, so that an unusable font is not tried again at each
    // call.
    m_loaded = true;
    // The kept placement belongs to the old font; Place would otherwise return it for the same
    // text.
    m_lastText.clear();
    m_raw = QRawFont::fromFont(font);
    if (!m_raw.isValid())
        return;
    const QList<quint32> indexes = m_raw.glyphIndexesForString(QString(kHeld, kGlyphs));
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(indexes);
    // Index 0 is the font's glyph for a missing character.
    if (indexes.size() != kGlyphs || advances.size() != kGlyphs || indexes.contains(0u)) {
        m_raw = QRawFont(); // a font without these glyphs: the caller draws the text itself
        return;
    }
    for (int i = 0; i < kGlyphs; ++i) {
        m_indexes[i] = indexes[i];
        m_advances[i] = advances[i].x();
        m_inks[i] = m_raw.boundingRect(indexes[i]);
    }
}

std::optional<TimeGlyphs::Placed> TimeGlyphs::Place(const QFont& font, QStringView text)
{
    // Grids ask for every cell, in several fonts: other text must not load a font's glyphs.
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return SlotOf(c) < 0; }))
        return std::nullopt;
    // m_loaded is needed because the first font asked for may equal the default m_font.
    if (!m_loaded || font != m_font)
        Load(font);
    if (!m_raw.isValid())
        return std::nullopt;
    if (text == m_lastText)
        return m_lastPlaced;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar c : text) {
        const int slot = SlotOf(c);
        indexes.append(m_indexes[slot]);
        positions.append(QPointF(x, 0));
        // With digits 7 wide and a colon 4 wide, "12:34" starts its glyphs at 0, 7, 14, 18 and 25
        // and is 32 wide.
        x += m_advances[slot];
    }
    Placed placed;
    placed.run.setRawFont(m_raw);
    placed.run.setGlyphIndexes(indexes);
    placed.run.setPositions(positions);
    placed.width = x;
    m_lastText = text.toString();
    m_lastPlaced = placed;
    return placed;
}

std::optional<QRectF> TimeGlyphs::ChangedInk(
    const QFont& font, QStringView before, QStringView after, const QRectF& rect, Qt::Alignment alignment)
{
    if (before.size() != after.size())
        return std::nullopt;
    const std::optional<Placed> old = Place(font, before);
    // Placed second, so the new text is the one kept for the drawing that follows; old is a copy
    // and is not affected.
    const std::optional<Placed> now = Place(font, after);
    if (!old || !now || old->width != now->width || now->width > rect.width())
        return std::nullopt;
    const QList<QPointF> oldAt = old->run.positions();
    const QList<QPointF> nowAt = now->run.positions();
    QRectF ink;
    for (qsizetype i = 0; i < after.size(); ++i) {
        // An unchanged character still counts when narrower or wider glyphs before it have shifted
        // it.
        if (before[i] == after[i] && oldAt[i] == nowAt[i])
            continue;
        ink |= m_inks[SlotOf(before[i])].translated(oldAt[i]);
        ink |= m_inks[SlotOf(after[i])].translated(nowAt[i]);
    }
    if (ink.isNull())
        return QRectF();
    constexpr qreal kMargin = 2;
    const qreal left = LeftEnd(rect, alignment, now->width) + ink.left() - kMargin;
    // Ink from 40 to 47 in a text starting at 0 gives a left edge of 38 and a width of 7 + 4 = 11.
    return QRectF(left, rect.top(), ink.width() + 2 * kMargin, rect.height());
}

qreal TimeGlyphs::LeftEnd(const QRectF& rect, Qt::Alignment alignment, qreal width)
{
    if (alignment & Qt::AlignRight)
        return rect.right() - width;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

bool TimeGlyphs::Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, QStringView text)
{
    const std::optional<Placed> placed = Place(painter.font(), text);
    if (!placed || placed->width > rect.width())
        return false;
    Draw(painter, rect, alignment, *placed);
    return true;
}

void TimeGlyphs::Draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const Placed& placed)
{
    const qreal left = LeftEnd(rect, alignment, placed.width);
    const QRawFont font = placed.run.rawFont();
    const qreal height = font.ascent() + font.descent();
    // In a rect 20 high, an ascent of 11 and a descent of 3 put the baseline (20 - 14) / 2 + 11 =
    // 14 below the top.
    const qreal baseline = rect.top() + (rect.height() - height) / 2 + font.ascent();
    painter.drawGlyphRun(QPointF(left, baseline), placed.run);
}
