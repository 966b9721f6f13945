// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/WindowState.h"

#include "core/settings/SetupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace {

// Saves and restores the main window's geometry, part sizes and hidden columns in an INI file, and
// fits a remembered rectangle to the screens present. Reading passes each value through ReadInt or
// ReadSizes, which refuse bad ones, so a damaged entry does not spoil the others. Writing removes
// the old file and builds it anew under the same key prefixes. PlaceOnScreens touches no file and
// works on rectangles alone.
constexpr int kLargest = 100000; // pixels; anything beyond comes from a damaged file

const QString kWindow = QStringLiteral("Window/");
const QString kSizes = QStringLiteral("Sizes/");
const QString kHidden = QStringLiteral("Hidden/");

std::optional<int> ReadInt(const QSettings& file, const QString& key, int lowest)
{
    bool ok = false;
    // A missing key gives an empty text, which toInt refuses, so it is treated like a damaged
    // number.
    const int value = file.value(key).toString().trimmed().toInt(&ok);
    if (!ok || value < lowest || value > kLargest)
        return std::nullopt;
    return value;
}

std::optional<QList<int>> ReadSizes(const QSettings& file, const QString& key)
{
    // A lone number comes back as a plain string, which toStringList turns into a list of one.
    const QStringList texts = file.value(key).toStringList();
    if (texts.isEmpty())
        return std::nullopt;
    QList<int> sizes;
    for (const QString& text : texts) {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        // One bad number discards the whole list; leaving out just that number would move the
        // later ones to wrong positions.
        if (!ok || size < 0 || size > kLargest)
            return std::nullopt;
        sizes.append(size);
    }
    return sizes;
}

QStringList SizeTexts(const QList<int>& sizes)
{
    QStringList texts;
    for (int size : sizes)
        texts.append(QString::number(size));
    return texts;
}

void ReadGeometry(const QSettings& file, WindowState& state)
{
    const auto x = ReadInt(file, kWindow + QStringLiteral("x"), -kLargest);
    const auto y = ReadInt(file, kWindow + QStringLiteral("y"), -kLargest);
    const auto width = ReadInt(file, kWindow + QStringLiteral("width"), 1);
    const auto height = ReadInt(file, kWindow + QStringLiteral("height"), 1);
    // The four numbers count only together. If one is missing, the geometry stays invalid, and the
    // maximized flag and the frame are not read either.
    if (!x || !y || !width || !height)
        return;
    state.normalGeometry = QRect(*x, *y, *width, *height);
    state.maximized = ReadInt(file, kWindow + QStringLiteral("maximized"), 0) == 1;
    const auto frame = ReadSizes(file, kWindow + QStringLiteral("frame"));
    // The order is left, top, right, bottom, as WriteWindowState stores it. A list of another
    // length, or with a side of 200 or more, leaves the margins at zero.
    if (frame && frame->size() == 4 && std::all_of(frame->begin(), frame->end(), [](int side) { return side < 200; }))
        state.frame = QMargins((*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3]);
}

// Moves a span of the given size into the range that starts at low. With low 0, length 1920 and
// size 800, position 1500 becomes 1120 and -50 becomes 0. The size must not exceed the length, or
// the bounds passed to std::clamp would cross.
int Clamped(int position, int size, int low, int length)
{
    return std::clamp(position, low, low + length - size);
}

} // namespace

QString WindowStateFilePath(const QString& setupRoot)
{
    return QFileInfo(SetupFilePath(setupRoot)).dir().filePath(QStringLiteral("window-state.ini"));
}

WindowState ReadWindowState(const QString& path)
{
    WindowState state;
    if (!QFileInfo(path).isFile())
        return state;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return state;
    ReadGeometry(file, state);
    for (const QString& key : file.allKeys()) {
        if (key.startsWith(kSizes)) {
            if (const auto sizes = ReadSizes(file, key))
                state.sizes.insert(key.mid(kSizes.size()), *sizes);
        } else if (key.startsWith(kHidden)) {
            if (const auto columns = ReadSizes(file, key))
                state.hiddenColumns.insert(key.mid(kHidden.size()), *columns);
        }
    }
    return state;
}

bool WriteWindowState(const WindowState& state, const QString& path)
{
    // A damaged file is not merged into: it is replaced.
    QFile::remove(path);
    QSettings file(path, QSettings::IniFormat);
    if (state.normalGeometry.isValid()) {
        const QRect& g = state.normalGeometry;
        file.setValue(kWindow + QStringLiteral("x"), g.x());
        file.setValue(kWindow + QStringLiteral("y"), g.y());
        file.setValue(kWindow + QStringLiteral("width"), g.width());
        file.setValue(kWindow + QStringLiteral("height"), g.height());
        file.setValue(kWindow + QStringLiteral("maximized"), state.maximized ? 1 : 0);
        const QMargins& f = state.frame;
        file.setValue(kWindow + QStringLiteral("frame"), SizeTexts({ f.left(), f.top(), f.right(), f.bottom() }));
    }
    for (auto it = state.sizes.cbegin(); it != state.sizes.cend(); ++it)
        file.setValue(kSizes + it.key(), SizeTexts(it.value()));
    // A grid with every column shown writes nothing: an empty list does not read back.
    for (auto it = state.hiddenColumns.cbegin(); it != state.hiddenColumns.cend(); ++it)
        if (!it.value().isEmpty())
            file.setValue(kHidden + it.key(), SizeTexts(it.value()));
    // Writes now, so that status() covers the result; otherwise the writing would wait for the
    // destructor, after the answer is chosen.
    file.sync();
    return file.status() == QSettings::NoError;
}

QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& areas, const QRect& primaryArea)
{
    QRect area;
    qint64 shown = 0;
    for (const QRect& candidate : areas) {
        const QRect common = candidate.intersected(wanted);
        const qint64 pixels = qint64(common.width()) * common.height();
        // No overlap gives 0 pixels and is never picked; on a tie the earlier screen stays.
        if (pixels > shown) {
            shown = pixels;
            area = candidate;
        }
    }
    const bool onAScreen = shown > 0;
    if (!onAScreen)
        area = primaryArea;
    if (area.isEmpty())
        return wanted;
    // Shrinking comes before the move below, since Clamped needs a size that fits the area.
    const QSize size = wanted.size().boundedTo(area.size());
    QRect placed(wanted.topLeft(), size);
    if (!onAScreen)
        placed.moveCenter(area.center());
    placed.moveTo(Clamped(placed.x(), size.width(), area.x(), area.width()),
        Clamped(placed.y(), size.height(), area.y(), area.height()));
    return placed;
}
