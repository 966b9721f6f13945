// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/Startup.h"

#include "VelorinConfig.h"
#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/SessionBus.h"
#include "core/platform/TimeZone.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SetupFile.h"
#include "core/settings/uTranslation.h"
#include "core/store/BackgroundCheck.h"
#include "core/store/Backup.h"
#include "core/store/StoreChanges.h"
#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TimingSession.h"
#include "ui/app/BackgroundStart.h"
#include "ui/app/ControlService.h"
#include "ui/app/DisplayTuning.h"
#include "ui/app/ImportWithoutWindow.h"
#include "ui/app/QtLanguage.h"
#include "ui/app/SessionEnd.h"
#include "ui/app/TDM.h"
#include "ui/app/VelorinApplication.h"
#include "ui/app/uMain.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

#include <cstring>

namespace {

// Takes the program from its command line to the event loop and looks after the database file on
// the way. RunVelorin passes the gates and locks, then creates the window and its helpers.
// OpenStore repeats the opening for as long as AnswerOpenFailure returns true, which after damage
// means that a backup was restored. Once the window is up, a delayed check and an hourly timer go
// on watching the same session, and damage found then leads through OfferRestoreWhileOpen back to
// OpenStore. The functions share the AppContext, which has to outlive the owner given to the check
// and the timer.
QString TakenText(const QString& copy)
{
    return QLocale().toString(Backup::TakenAt(copy), QLocale::ShortFormat);
}

void ReportRestored(AppContext& context, const QString& copy, const QString& aside)
{
    ShowInformation(nullptr,
        context
            .TextOr("MSG_DATABASE_RESTORED",
                QStringLiteral("The backup taken %1 was restored. The damaged file was kept as\n%2"))
            .arg(TakenText(copy), QDir::toNativeSeparators(aside)));
}

// Offers the newest backup of a damaged database. True when it was restored.
bool OfferRestore(AppContext& context, const StoreError& error)
{
    TVelorinDataBase& db = *context.DataBase;
    const QString newest = db.Session().NewestBackup();
    // Without a backup there is nothing to ask: the false returned here makes OpenStore give up.
    if (newest.isEmpty()) {
        ShowErrorBox(context
                         .TextOr("MSG_DATABASE_DAMAGED_NO_BACKUP",
                             QStringLiteral("The database is damaged, and there is no backup to restore.\n\n%1\n\n"
                                            "Velorin will close and leave the file as it is."))
                         .arg(error.Message()));
        return false;
    }
    const QString question = context.TextOr("MSG_DATABASE_DAMAGED_RESTORE",
        QStringLiteral("The database is damaged.\n\n%1\n\nRestore the newest backup, taken %2? The damaged "
                       "file is kept beside it under another name. No closes Velorin and leaves the file as it is."));
    if (!AskYesNo(nullptr, ApplicationTitle(), question.arg(error.Message(), TakenText(newest))))
        return false;
    QString aside;
    // A restore that fails also ends the attempt, since Guarded returns false then; trying again
    // would only meet the same damaged file.
    if (!Guarded([&] { aside = db.Session().RestoreNewestBackup(); }))
        return false;
    ReportRestored(context, newest, aside);
    // True sends OpenStore round its loop once more, and the session then opens on the restored
    // file.
    return true;
}

// True when the user wants another try.
bool AnswerOpenFailure(AppContext& context, const StoreError& error)
{
    // Damage is kept apart from the other kinds because a plain retry cannot cure it, while a lock
    // may be gone at the next try.
    switch (error.ErrorKind()) {
    case StoreError::Kind::Damaged:
        return OfferRestore(context, error);
    case StoreError::Kind::Locked:
        return AskRetryCancel(nullptr,
            context
                .TextOr("MSG_DATABASE_LOCKED",
                    QStringLiteral("Another program keeps Velorin's database locked.\n\n%1\n\n"
                                   "Close that program, then choose Retry. Cancel closes Velorin."))
                .arg(error.Message()));
    case StoreError::Kind::Other:
        break;
    }
    return AskRetryCancel(nullptr,
        context
            .TextOr("MSG_DATABASE_OPEN_FAILED",
                QStringLiteral("Velorin cannot open its database.\n\n%1\n\n"
                               "Choose Retry to try again, or Cancel to close Velorin."))
            .arg(error.Message()));
}

// Opens the session, asking what to do about each failure. False when the user gave up.
bool OpenStore(AppContext& context)
{
    // Leaves only by a successful open or by a refusal. Only StoreError is handled here; an
    // exception of another type passes to the caller.
    for (;;) {
        try {
            context.DataBase->Session().OpenSession(context.Folders);
            return true;
        } catch (const StoreError& error) {
            if (!AnswerOpenFailure(context, error))
                return false;
        }
    }
}

// The check after the start found damage while the window is up. A restore replaces the store
// under the panels, so the task being timed is stopped first (its end goes into the damaged
// file, which is kept); one that cannot be stopped leaves the file as it is.
void OfferRestoreWhileOpen(AppContext& context, const QString& damage)
{
    TVelorinDataBase& db = *context.DataBase;
    const QString newest = db.Session().NewestBackup();
    if (newest.isEmpty()) {
        ShowErrorBox(
            context
                .TextOr("MSG_DATABASE_DAMAGED_WHILE_OPEN_NO_BACKUP",
                    QStringLiteral(
                        "The check of Velorin's database found damage, and there is no backup to restore.\n\n%1\n\n"
                        "Velorin goes on with the file as it is. Export your entries while they can still be read."))
                .arg(damage));
        return;
    }
    const QString question = context.TextOr("MSG_DATABASE_DAMAGED_WHILE_OPEN",
        QStringLiteral("The check of Velorin's database found damage.\n\n%1\n\nRestore the newest backup, taken %2? "
                       "A task being timed is stopped first, and the damaged file is kept beside the backup under "
                       "another name; entries made since the backup stay only in that file. No goes on with the "
                       "damaged file, and the next start asks again."));
    // No leaves everything as it is, the timed task included, because nothing has been stopped or
    // closed yet.
    if (!AskYesNo(nullptr, ApplicationTitle(), question.arg(damage, TakenText(newest))))
        return;
    // Must come before the restore, so that the task's end is not written into the restored
    // backup. With no task running the stop is skipped and the restore goes ahead.
    if (context.Timing && context.Timing->TimerRunning() && !Guarded([&] { context.Timing->Stop(); }))
        return;
    QString aside;
    // The result is kept instead of returning at once: even after a failed restore the session has
    // to be opened again, or the window would stand there without a store.
    const bool restored = Guarded([&] { aside = db.Session().RestoreNewestBackup(); });
    // The session closed for the restore: it opens on the backup, or on the file left as it was.
    if (!OpenStore(context) || !Guarded([&] { db.Session().UpgradeTables(); })) {
        // Without a usable store the window cannot go on. exit() only tells the event loop to end,
        // so the return is needed to keep the code below from running.
        QCoreApplication::exit(1);
        return;
    }
    // The restore failed but the old file is open again: the program goes on with it, and there is
    // no restored backup to report.
    if (!restored)
        return;
    ReportRestored(context, newest, aside);
    // The panels still show rows of the replaced file; both notices are needed because tasks and
    // entries may each differ in the backup.
    if (context.Changes) {
        context.Changes->NotifyTasks();
        context.Changes->NotifyEntries();
    }
}

} // namespace

void ReportOversizedFiles(const AppContext& context)
{
    // The file named after the language code is listed even when LanguageFileFor picks another
    // one, so a file passed over is still reported.
    const QString own = context.AppPath + QStringLiteral("/LANGUAGE/%1.txt").arg(context.LanguageCode);
    QStringList candidates{ own, SetupFilePath(context.Folders.SetupRoot) };
    // Added only when it differs, or the message would name the same file twice.
    if (LanguageFileFor(context.AppPath, context.LanguageCode) != own)
        candidates << LanguageFileFor(context.AppPath, context.LanguageCode);
    QStringList oversized;
    for (const QString& file : candidates)
        if (IsOversizedTextFile(file))
            oversized << QDir::toNativeSeparators(file);
    if (oversized.isEmpty())
        return;
    ShowInformation(nullptr,
        context
            .TextOr("MSG_FILE_TOO_LARGE",
                QStringLiteral("These files are larger than 1 MB and were not read. Velorin goes on "
                               "as if they were missing:\n%1"))
            .arg(oversized.join(QLatin1Char('\n'))));
}

bool OpenStoreAtStartup(AppContext& context)
{
    if (!OpenStore(context))
        return false;
    // The result is dropped on purpose: a backup that fails does not keep the program from
    // starting. It runs only after a successful open.
    Guarded([&] { context.DataBase->Session().BackUpIfDue(); });
    return true;
}

void CheckStoreAfterStart(AppContext& context, QObject* owner)
{
    TVelorinDataBase& db = *context.DataBase;
    // A session that is closed has no file to check, and one checked while opening needs no second
    // pass.
    if (!db.Session().IsOpen() || db.Session().CheckedAtOpen())
        return;
    auto* check = new BackgroundCheck(owner);
    check->setObjectName(QStringLiteral("storeCheck"));
    QObject::connect(check, &BackgroundCheck::Finished, owner, [&context](const QString& damage) {
        // An empty text means that no damage was found, and the user hears nothing.
        if (!damage.isEmpty())
            OfferRestoreWhileOpen(context, damage);
    });
    // The check is also the timer's context object: if its owner goes before the 1500 ms are over,
    // the call is dropped. The path is copied now, not read when the timer fires.
    QTimer::singleShot(StoreCheckDelayMs, check, [check, file = db.Session().DatabasePath()] { check->Start(file); });
}

void KeepDailyBackups(AppContext& context, QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("backupTimer"));
    // One hour in milliseconds. The short step notices a new date soon after midnight: started at
    // 22:30, the timer tries at 23:30 and, with the date changed, again at 0:30.
    timer->setInterval(60 * 60 * 1000);
    // One try a day: a backup that cannot be written is reported once, not every hour.
    QObject::connect(timer, &QTimer::timeout, owner, [&context, tried = QDate()]() mutable {
        const QDate today = Clock::Now().date();
        // A closed session does not use up the day's try, since the date is noted only below. At
        // the first tick the date is still null and equals no day.
        if (tried == today || !context.DataBase->Session().IsOpen())
            return;
        // Noted before the backup runs, so a failure counts as the day's try as well.
        tried = today;
        Guarded([&] { context.DataBase->Session().BackUpIfDue(); });
    });
    timer->start();
}

bool LaunchWordMatches(int argc, char** argv)
{
    // The count is tested first, so argv[1] is not read when no argument was given. The comparison
    // is exact, case included.
    return argc >= 2 && std::strcmp(argv[1], VELORIN_LAUNCH_WORD) == 0;
}

// The order of the locals matters, as they are destroyed in reverse: the service, session handler
// and tray module go before the window they refer to, the window before the database, and the
// store's lock is let go only after that.
int RunVelorin(int argc, char** argv)
{
    if (!LaunchWordMatches(argc, argv))
        return 0;
    // Branches off before the locks and the application object below are made.
    if (IsImportRun(argc, argv))
        return RunImportCommand(argc, argv);
    InstanceLock instanceLock(QStringLiteral("Velorin"));
    // Only a lock held elsewhere ends the program, with code 0 because a second start is no error.
    // When the lock could not be made, the start goes on to the store's own lock.
    if (instanceLock.TryAcquire() == InstanceLock::Outcome::Held)
        return 0;
    PinLocalTimeZone();
    PreferImagesInRequests();

    VelorinApplication app(argc, argv);
    const AppFolders folders = AppFoldersFor(QCoreApplication::applicationDirPath());
    // Also taken when the user's lock could not be made, or lies in another folder: two instances
    // never share one store.
    InstanceLock storeLock
        = InstanceLock::InFolder(folders.DataRoot + QStringLiteral("/DATA"), QStringLiteral("Velorin"));
    if (storeLock.TryAcquire() == InstanceLock::Outcome::Held)
        return 0;

    // Qt's own texts (the buttons of the start-up boxes among them) speak the system's language.
    InstallQtTranslations(QLocale::system());
    TVelorinDataBase VelorinDataBase;
    TfrmMain frmMain(VelorinDataBase, folders);
    // The user gave up on the database, so the program ends with code 1 before the tray module or
    // the service exists.
    if (!frmMain.StoreOpened())
        return 1;
    // Possible only now, because the language file is reached through the window's context.
    ApplyTodayText(*frmMain.Context().Translation);
    TDM DM(frmMain);
    SessionEnd sessionEnd(app, frmMain);
    ControlService control(frmMain, DM);

    ShowAtStart(frmMain, DM, StartsInBackground(argc, argv));
    if (frmMain.ShowFailed())
        return 1;
    // Only now can a call start a task: the panels are filled and the start's questions answered.
    control.Publish(RunningSessionBus());
    return app.exec();
}
