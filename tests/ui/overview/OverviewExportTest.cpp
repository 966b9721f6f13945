// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverviewFixture.h"

#include "core/formats/DateTimeText.h"
#include "support/ModalWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow = At(2026, 12, 17, 12);

// Project "Docs, \"internal\"" with task "Write" (1); an entry of the week before, one at
// midnight with a note, one still being timed (its end is its start), and one whose task is gone.
void Entries(TVelorinDataBase& store)
{
    store.InsertCategory(u"Docs, \"internal\""_s, u"clBlack"_s);
    store.InsertTaskList(u"Write"_s, 1);
    store.InsertTaskLog(1, 1, At(2026, 12, 13, 9), At(2026, 12, 13, 10)); // before the span
    store.InsertTaskLog(1, 1, At(2026, 12, 15), At(2026, 12, 15, 1, 2, 3), u"Night, \"on call\""_s);
    store.InsertTaskLog(1, 1, At(2026, 12, 17, 11), At(2026, 12, 17, 11)); // being timed
    store.InsertTaskLog(7, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10)); // its task is gone
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Names the file in the save dialog and accepts it.
ModalWatcher::Work SaveAs(const QString& path)
{
    return [path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        QCOMPARE(files->nameFilters(), QStringList{ u"Excel CSV File(*.csv)"_s });
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(path);
        dialog.accept(); // QFileDialog::accept: checks the name and asks before replacing
    };
}

} // namespace

class OverviewExportTest : public QObject {
    Q_OBJECT

private slots:
    void koreanFile()
    {
        OverviewPanel w(kNow, u"KOR"_s);
        Entries(w.Store());
        QTemporaryDir out;
        ModalWatcher dialogs;
        dialogs.Expect(SaveAs(out.filePath(u"week"_s))); // the suffix is added
        w.Click("btExportExcel");
        QCOMPARE(dialogs.Unexpected(), 0);
        const QByteArray expected = u"작업 이름,시작,종료,소요 시간,프로젝트 이름,메모\r\n"_s.toUtf8()
            + "\"Write\",\"2026-12-15 00:00:00\",\"2026-12-15 01:02:03\",\"01:02:03\",\"Docs, \"\"internal\"\"\","
              "\"Night, \"\"on call\"\"\"\r\n"
              "\"Write\",\"2026-12-17 11:00:00\",\"2026-12-17 11:00:00\",\"00:00:00\",\"Docs, "
              "\"\"internal\"\"\",\"\"\r\n";
        QCOMPARE(FileBytes(out.filePath(u"week.csv"_s)), expected);
    }

    void localeFileWithMidnightAsDate()
    {
        OverviewPanel w(kNow);
        Entries(w.Store());
        QTemporaryDir out;
        ModalWatcher dialogs;
        dialogs.Expect(SaveAs(out.filePath(u"week.csv"_s)));
        w.Click("btExportExcel");
        const QByteArray expected = "Task Name,Start,End,Duration,Project Name,Note\r\n\"Write\",\""
            + DateTimeToText(At(2026, 12, 15)).toUtf8() + "\",\"" + DateTimeToText(At(2026, 12, 15, 1, 2, 3)).toUtf8()
            + "\",\"01:02:03\",\"Docs, \"\"internal\"\"\",\"Night, \"\"on call\"\"\"\r\n\"Write\",\""
            + DateTimeToText(At(2026, 12, 17, 11)).toUtf8() + "\",\"" + DateTimeToText(At(2026, 12, 17, 11)).toUtf8()
            + "\",\"00:00:00\",\"Docs, \"\"internal\"\"\",\"\"\r\n";
        QCOMPARE(FileBytes(out.filePath(u"week.csv"_s)), expected);
        QVERIFY(!DateTimeToText(At(2026, 12, 15)).contains(u':')); // midnight reads as the date alone
    }

    void cancelLeavesNoTrace()
    {
        OverviewPanel w(kNow);
        Entries(w.Store());
        QTemporaryDir out;
        ModalWatcher dialogs;
        ModalWatcher& boxes = dialogs;
        dialogs.Expect([&](QDialog& dialog) {
            qobject_cast<QFileDialog*>(&dialog)->setDirectory(out.path());
            dialog.reject();
        });
        w.Click("btExportExcel");
        QCOMPARE(dialogs.Handled(), 1);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(boxes.Seen().size(), 0);
    }

    // A store that fails mid-export: the user is told, naming the file, and the file that was
    // there is left exactly as it was.
    void failingQueryKeepsTheOldFile()
    {
        OverviewPanel w(kNow);
        Entries(w.Store());
        QTemporaryDir out;
        const QString path = out.filePath(u"week.csv"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\r\n") == 5);
        old.close();
        QVERIFY(ExecSql(w.Store(), u"DROP TABLE \"Category.DAT\""_s));

        ModalWatcher dialogs;
        ModalWatcher& boxes = dialogs;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes)); // replace the file?
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
        dialogs.Expect(SaveAs(path));
        w.Click("btExportExcel");
        QCOMPARE(boxes.Seen().size(), 2);
        const SeenBox& error = boxes.Seen().at(1);
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.startsWith(u"The time entries were not exported."_s), qPrintable(error.text));
        QVERIFY2(error.text.contains(QDir::toNativeSeparators(path)), qPrintable(error.text));
        QVERIFY2(error.text.contains(u"Category.DAT"_s), qPrintable(error.text));
        QCOMPARE(FileBytes(path), QByteArray("old\r\n"));
        QVERIFY(w.Panel().isVisible());
    }

    // The first save dialog opens in the user's documents folder, the next one in the folder of
    // the last export, kept in setup.ini; a folder that is gone gives way to the documents again.
    void startsInTheDocumentsThenInTheLastExportFolder()
    {
        QTemporaryDir home;
        const QString documents = home.filePath(u"문서"_s);
        QVERIFY(QDir().mkpath(documents) && QDir().mkpath(home.filePath(u"config"_s)));
        QFile dirs(home.filePath(u"config/user-dirs.dirs"_s));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
        dirs.close();
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config); });
        OverviewPanel w(kNow);
        Entries(w.Store());
        QTemporaryDir out;

        const auto exportOpensIn = [&](const QString& folder, const QString& saveAs) {
            ModalWatcher dialogs;
            dialogs.Expect([&](QDialog& dialog) {
                auto* files = qobject_cast<QFileDialog*>(&dialog);
                QCOMPARE(files->directory().absolutePath(), folder);
                if (saveAs.isEmpty())
                    return dialog.reject();
                files->selectFile(saveAs);
                dialog.accept();
            });
            w.Click("btExportExcel");
            QCOMPARE(dialogs.Handled(), 1);
        };
        QCOMPARE(w.Panel().ExportFolder(), documents);
        exportOpensIn(documents, out.filePath(u"week.csv"_s));
        QVERIFY(QFile::exists(out.filePath(u"week.csv"_s)));
        exportOpensIn(out.path(), QString());
        QVERIFY(out.remove());
        QCOMPARE(w.Panel().ExportFolder(), documents);
    }
};

QTEST_MAIN(OverviewExportTest)
#include "OverviewExportTest.moc"
