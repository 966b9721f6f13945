// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverviewFixture.h"

#include "ui/overview/PieChart.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>

// Sets up a real overview panel for the tests and works it through its own widgets. The
// constructor completes the context before it makes the panel from it, then shows the window and
// starts the overview. The other methods set dates, click buttons or turn what the panel shows
// into texts to compare.
OverviewPanel::OverviewPanel(const QDateTime& now, const QString& languageCode)
    : clock(now)
{
    if (!languageCode.isEmpty())
        m_translation = TTranslationList(LanguageFileFor(AppPath(), languageCode), QStringLiteral("windows-1252"));
    m_context.AppPath = AppPath();
    m_context.Folders = FoldersBeside(AppPath());
    m_context.LanguageCode = languageCode.isEmpty() ? QStringLiteral("ENU") : languageCode;
    m_context.DataBase = &m_store.db();
    m_context.Translation = &m_translation;
    m_panel = std::make_unique<TfrmTaskChart>(m_context, nullptr);
    m_panel->resize(760, 640);
    m_panel->show();
    // When this check fails, the constructor returns here and InitOverview does not run.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    m_panel->InitOverview();
}

void OverviewPanel::SetSpan(const QDate& first, const QDate& last)
{
    m_panel->dpDate1->setDate(first);
    m_panel->dpDate2->setDate(last);
}

void OverviewPanel::Click(const char* buttonName)
{
    auto* button = Find<QAbstractButton>(buttonName);
    // An unknown name fails the test with that name as the message and returns before the null
    // button is clicked.
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

// An item reads like "Write 1", its text and then its data as a number.
QStringList OverviewPanel::TaskList()
{
    QStringList items;
    for (int i = 0; i < m_panel->cbTaskName->count(); ++i)
        items << QStringLiteral("%1 %2")
                     .arg(m_panel->cbTaskName->itemText(i))
                     .arg(m_panel->cbTaskName->itemData(i).toInt());
    return items;
}

QStringList OverviewPanel::PieMarks()
{
    QStringList marks;
    for (int i = 0; i < m_panel->chartTaskList->SliceCount(); ++i)
        marks << m_panel->chartTaskList->MarkText(i);
    return marks;
}
