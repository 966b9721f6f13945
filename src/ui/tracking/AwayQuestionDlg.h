// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/away/AwayWatch.h"

#include <QDialog>

struct AppContext;
class QLabel;
class QPushButton;

// Asks, once the user is back, whether the time away was work. It stays on top of every window,
// the stopwatch too, and stays up until one of its three answers is chosen: Escape, Enter, the
// close box and clicks beside its buttons do nothing, and no answer is the default. The answers
// are given with the mouse, with Tab and Space, or with their Alt letters. An open question that
// is widened is shown again with the new span; it never stacks a second one.
class TfrmAwayQuestion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAwayQuestion(const AppContext& context, QWidget* parent = nullptr);

    void SetQuestion(const AwayQuestion& question);
    void reject() override { }

    QLabel* lblAwayText = nullptr;
    QPushButton* btKeep = nullptr;
    QPushButton* btStopAt = nullptr;
    QPushButton* btContinue = nullptr;

signals:
    void KeepClicked();
    void StopAtClicked();
    void ContinueClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString TextOr(const char* key, const QString& builtIn) const;

    const AppContext& m_context;
};

// The moments of a span as the question names them: the time of day, with the date as well when
// the span does not lie within today.
QString AwayMomentText(const QDateTime& moment, const AwayQuestion& question, const QDate& today);
