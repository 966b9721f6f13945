// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/ImportWithoutWindow.h"

#include "core/AppContext.h"
#include "core/import/ImportFormat.h"
#include "core/import/ImportPlan.h"
#include "core/platform/AppFolders.h"
#include "core/platform/Clock.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/TimeZone.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/uTranslation.h"
#include "core/store/StoreError.h"
#include "core/store/StoreSession.h"
#include "core/store/uDataBase.h"
#include "ui/app/ImportPreviewText.h"
#include "ui/import/ImportTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Runs an import from the command line and reports through stdout, stderr and the exit code.
// RunImportCommand builds the application object and the context, reads the arguments, takes both
// instance locks and hands over to Import. Import reads the file, opens the store, plans against
// it, prints the preview and then writes the plan, unless the run is dry or there are no entries
// to add. The context carries pointers to locals of these two functions, so it must not be used
// after they return.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct ImportRequest {
    QString file;
    bool dryRun = false;
    ImportOptions options;
};

// argv[1] is the launch word, argv[2] "--import"; the launcher has checked the rest.
bool ReadRequest(int argc, char** argv, ImportRequest& request)
{
    if (argc < 4)
        return false;
    request.file = QFile::decodeName(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // Options may come in either order and may be repeated; an unknown one fails the whole
        // request, which ends in the usage text.
        if (std::strcmp(argv[i], "--dry-run") == 0)
            request.dryRun = true;
        else if (std::strcmp(argv[i], "--project-from-tag") == 0)
            request.options.projectFromTag = true;
        else
            return false;
    }
    return !request.file.isEmpty();
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    // Flushed at once, so that lines sent to stdout and stderr appear in the order they were
    // printed.
    std::fflush(stream);
}

int Fail(const QString& reason)
{
    Print(stderr, QStringLiteral("velorin: ") + reason + QLatin1Char('\n'));
    return kExitFailed;
}

QString NothingImported(const AppContext& context, const QString& reason)
{
    return context.TextOr("MSG_IMPORT_CMD_NOT_IMPORTED", QStringLiteral("nothing was imported: %1")).arg(reason);
}

// Both locks that the window takes: its running copy, or one started meanwhile, keeps its
// hands on the store alone.
bool TakeInstanceLocks(InstanceLock& user, InstanceLock& store)
{
    // Only Held refuses the run; another outcome lets it go on. When the user lock is held, the
    // store lock is not tried.
    return user.TryAcquire() != InstanceLock::Outcome::Held && store.TryAcquire() != InstanceLock::Outcome::Held;
}

bool WritesSomething(const ImportPlan& plan)
{
    // Entries alone decide: without one in the batch, Import stops before ApplyImportPlan.
    return !plan.batch.entries.isEmpty();
}

// The file is read before the store is opened: a file that cannot be imported leaves even a
// missing store unmade.
int Import(const ImportRequest& request, AppContext& context)
{
    ImportSource source;
    try {
        source = ReadImportFile(request.file, request.options);
    } catch (const ImportError& error) {
        return Fail(NothingImported(context, ImportTextIn(context, error.Reason())));
    }
    TVelorinDataBase db;
    context.DataBase = &db;
    // A dry run makes no store: where there is none yet, it plans against an empty one of its own.
    QTemporaryDir scratch;
    // A copy, so that pointing DataRoot at the scratch folder leaves the context's own folders
    // unchanged.
    AppFolders folders = context.Folders;
    const QString stored = folders.DataRoot + QStringLiteral("/DATA/") + StoreSession::DatabaseFileName();
    if (request.dryRun && !QFileInfo::exists(stored))
        folders.DataRoot = scratch.path();
    ImportPlan plan;
    // The session must be open and its tables upgraded before MakeImportPlan compares the file
    // with what is stored.
    try {
        db.Session().OpenSession(folders);
        db.Session().UpgradeTables();
        plan = MakeImportPlan(db, source, Clock::Now());
    } catch (const StoreError& error) {
        return Fail(NothingImported(context, error.Message()));
    }
    Print(stdout, ImportPreviewText(plan, context));
    if (request.dryRun) {
        Print(stdout,
            context.TextOr("MSG_IMPORT_CMD_DRY_RUN", QStringLiteral("Nothing was written (--dry-run).")) + u'\n');
        return kExitDone;
    }
    if (!WritesSomething(plan)) {
        Print(stdout, context.TextOr("MSG_IMPORT_CMD_NOTHING_NEW", QStringLiteral("Nothing to add.")) + u'\n');
        return kExitDone;
    }
    try {
        // ApplyImportPlan runs first, as an argument, and its result is the backup path for the
        // text. If it throws, no "Added" line is printed.
        Print(stdout, ImportDoneText(plan, ApplyImportPlan(db, plan), context));
    } catch (const StoreError& error) {
        return Fail(NothingImported(context, error.Message()));
    }
    return kExitDone;
}

} // namespace

bool IsImportRun(int argc, char** argv)
{
    // The count is checked first, since argv[2] may be read only when there are at least three
    // arguments.
    return argc >= 3 && std::strcmp(argv[2], "--import") == 0;
}

int RunImportCommand(int argc, char** argv)
{
    PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    AppContext context;
    // applicationDirPath needs the application object made above; the folders and the language
    // file are then found from this path.
    context.AppPath = QCoreApplication::applicationDirPath();
    context.Folders = AppFoldersFor(context.AppPath);
    context.LanguageCode = SystemLanguageCode();
    const TTranslationList texts(
        LanguageFileFor(context.AppPath, context.LanguageCode), AnsiEncodingForLanguageCode(context.LanguageCode));
    context.Translation = &texts;

    ImportRequest request;
    // Read only after the translation is in place, so that the usage text can come in the user's
    // language.
    if (!ReadRequest(argc, argv, request)) {
        Print(stderr,
            context.TextOr("MSG_IMPORT_CMD_USAGE",
                QStringLiteral("velorin: usage: velorin import FILE [--dry-run] [--project-from-tag]"))
                + QLatin1Char('\n'));
        return kExitUsage;
    }
    // Both locks are locals of this function, so they are held until Import has returned.
    InstanceLock userLock(QStringLiteral("Velorin"));
    InstanceLock storeLock
        = InstanceLock::InFolder(context.Folders.DataRoot + QStringLiteral("/DATA"), QStringLiteral("Velorin"));
    if (!TakeInstanceLocks(userLock, storeLock))
        return Fail(context.TextOr("MSG_IMPORT_CMD_WINDOW_RUNS",
            QStringLiteral("Velorin is running: use Import... in its window, or close it first")));
    return Import(request, context);
}
