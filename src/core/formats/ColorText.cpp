// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/ColorText.h"

#include <array>

namespace {

struct NamedColor {
    QLatin1StringView name;
    QRgb rgb;
};

// qRgb sets alpha to 255, so comparisons with these values must mask it out.
constexpr std::array<NamedColor, 16> kNamedColors{ {
    { QLatin1StringView("clBlack"), qRgb(0, 0, 0) },
    { QLatin1StringView("clMaroon"), qRgb(128, 0, 0) },
    { QLatin1StringView("clGreen"), qRgb(0, 128, 0) },
    { QLatin1StringView("clOlive"), qRgb(128, 128, 0) },
    { QLatin1StringView("clNavy"), qRgb(0, 0, 128) },
    { QLatin1StringView("clPurple"), qRgb(128, 0, 128) },
    { QLatin1StringView("clTeal"), qRgb(0, 128, 128) },
    { QLatin1StringView("clGray"), qRgb(128, 128, 128) },
    { QLatin1StringView("clSilver"), qRgb(192, 192, 192) },
    { QLatin1StringView("clRed"), qRgb(255, 0, 0) },
    { QLatin1StringView("clLime"), qRgb(0, 255, 0) },
    { QLatin1StringView("clYellow"), qRgb(255, 255, 0) },
    { QLatin1StringView("clBlue"), qRgb(0, 0, 255) },
    { QLatin1StringView("clFuchsia"), qRgb(255, 0, 255) },
    { QLatin1StringView("clAqua"), qRgb(0, 255, 255) },
    { QLatin1StringView("clWhite"), qRgb(255, 255, 255) },
} };

bool IsDigits(QStringView text, int base)
{
    // A lone "$" arrives here as an empty text and is refused.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return false;
    }
    return true;
}

// The integer forms; toUInt alone would also take signs and blanks, which the table never holds.
bool ReadColorValue(QStringView text, quint32* value)
{
    const bool hex = text.startsWith(u'$');
    const QStringView digits = hex ? text.mid(1) : text;
    const int base = hex ? 16 : 10;
    if (!IsDigits(digits, base))
        return false;
    // Digits alone can still overflow 32 bits: 4294967295 is read, 4294967296 sets ok to false.
    bool ok = false;
    *value = digits.toUInt(&ok, base);
    return ok;
}

QColor FromBgr(quint32 value)
{
    // Red sits in the lowest byte, the reverse of QRgb: decimal 255 is pure red and $00FF0000 pure
    // blue. The top byte is ignored, so $FF0000FF is red as well.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

QColor ColorFromText(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    // Names and numbers cannot be confused, as no name starts with a digit or "$".
    for (const NamedColor& named : kNamedColors) {
        if (text.compare(named.name, Qt::CaseInsensitive) == 0)
            return QColor(named.rgb);
    }
    quint32 value = 0;
    if (ReadColorValue(text, &value))
        return FromBgr(value);
    if (ok)
        *ok = false;
    // Black is also a valid result, so only ok tells damaged text from "clBlack".
    return QColor(Qt::black);
}

QString ColorToText(const QColor& color)
{
    // Without the mask a half-transparent red would miss "clRed" and be written as a number.
    const QRgb rgb = color.rgb() & RGB_MASK;
    for (const NamedColor& named : kNamedColors) {
        if ((named.rgb & RGB_MASK) == rgb)
            return named.name;
    }
    // Packs the bytes in the order FromBgr unpacks them: RGB(255, 128, 0) becomes 0x0080FF.
    const quint32 bgr = quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red());
    // Three bytes fill six digits at most, so padding to eight always gives two leading zeros, as
    // in "$000080FF". ColorFromText reads this back to the same colour, without its alpha.
    return QLatin1Char('$') + QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}
