// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/AppFolders.h"

#include <QString>

class TVelorinDataBase;
class TTranslationList;
class TimingSession;
class StoreChanges;
struct TSetupInfo;

// The services the windows share, handed to each through its constructor, never held in globals.
// The main window owns them. It holds no window: panels never reach each other through it.
struct AppContext {
    QString AppPath; // the program's folder: LANGUAGE/ and the launcher
    AppFolders Folders; // where DATA/, SETUP/ and TEMP/ are
    QString LanguageCode;
    TVelorinDataBase* DataBase = nullptr;
    const TTranslationList* Translation = nullptr;
    TimingSession* Timing = nullptr;
    StoreChanges* Changes = nullptr;
    TSetupInfo* SetupInfo = nullptr;
    // The desktop tells how long the user has not touched anything; without it, only a sleep and
    // a locked session count as away.
    bool IdleTimeKnown = true;

    // The key's text in the language table (empty without one); see TTranslationList::Lookup.
    QString Text(const char* key) const;
    // The key's text, or the given built-in English text when no language file was read or
    // neither it nor the program's English texts have the key.
    QString TextOr(const char* key, const QString& builtIn) const;
};
