// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for the CPU the program uses while a task is timed: a bare Qt window that sets one
// small label's text once a second, and does nothing else. bench/measure-timing.sh runs it at the
// main window's size and measures it as it measures the program.
//
//   velorin_bare_window WIDTHxHEIGHT

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QSize ParseSize(const QString& text)
{
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return {};
    bool wide = false;
    bool high = false;
    const QSize size(parts[0].toInt(&wide), parts[1].toInt(&high));
    return wide && high && !size.isEmpty() ? size : QSize();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QSize size = ParseSize(app.arguments().value(1));
    if (!size.isValid()) {
        std::fprintf(stderr, "usage: velorin_bare_window WIDTHxHEIGHT\n");
        return 2;
    }
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.resize(size);
    QLabel label(QStringLiteral("00:00:00"), &window);
    label.setObjectName(QStringLiteral("lblTime"));
    label.move(10, 10);
    int seconds = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &label, [&label, &seconds] {
        ++seconds;
        label.setText(QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60));
    });
    tick.start(1000);
    window.show();
    return app.exec();
}
