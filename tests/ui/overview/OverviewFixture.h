// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"
#include "ui/overview/uTaskChart.h"

#include <memory>

// The overview panel alone, shown over a store of its own with the program's clock held still.
// Its language is English with no language file loaded, unless a language code is given.
class OverviewPanel {
public:
    explicit OverviewPanel(const QDateTime& now, const QString& languageCode = {});

    TfrmTaskChart& Panel() { return *m_panel; }
    TVelorinDataBase& Store() { return m_store.db(); }
    QString AppPath() const { return m_store.app().Path(); }
    template <class T> T* Find(const char* name) { return m_panel->findChild<T*>(QLatin1String(name)); }

    void SetSpan(const QDate& first, const QDate& last);
    void Click(const char* buttonName);
    // Each task's name with its code, as the task list holds them.
    QStringList TaskList();
    QStringList PieMarks();

    FakeClock clock;

private:
    StoreUnderTest m_store;
    TTranslationList m_translation;
    AppContext m_context;
    std::unique_ptr<TfrmTaskChart> m_panel;
};
