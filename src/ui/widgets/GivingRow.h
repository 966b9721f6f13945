// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// A row of fields with their labels, laid out by the layout given to it: when it is narrower than
// all of them need, the labels give way (hidden, their fields keep the place) before the row
// asks its window for more width.
class GivingRow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void SetLabelsThatGiveWay(const QList<QLabel*>& labels) { m_labels = labels; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int LabelsWidth() const;

    QList<QLabel*> m_labels;
};
