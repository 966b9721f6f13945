// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

// One way of telling that the user is away: the system asleep, the session locked, no input. A
// source tells when the user left and when they came back, as readings of Clock::MonotonicMs(),
// the clock that the running task is measured on.
class AwaySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Called at the tick while a task is timed, with the tick's reading of Clock::MonotonicMs();
    // sources that must ask read here, and only when they have to.
    virtual void Poll(qint64 nowMs) { Q_UNUSED(nowMs) }
    // The user is away, as far as this source knows.
    virtual bool Away() const = 0;

signals:
    void Left(qint64 atMs);
    void Returned(qint64 atMs);
};
