// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/ImportFormat.h"
#include "support/StoreTestKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Feeds files of many kinds to the importer and checks the format it recognises or the error it
// reports. The data slots describe each file by a short recipe, Make turns the recipe into a path
// in a temporary folder, and the test slot hands that path to RecogniseImportFormat or
// CheckImportError. A recipe that Make does not know by name is written out as the file's own
// text, so small text files stand in the table itself.
QByteArray FixtureBytes(const QString& name)
{
    QFile file(FixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QFile closes and flushes when it goes out of scope, so the path can be read as soon as this
// returns. A short write ends the run, since a half-written file could pass for one of the damaged
// ones.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's file");
}

// SQLite creates the file at path, and sqlite3_exec runs every statement in sql, so one string can
// hold a whole schema.
void MakeForeignDatabase(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Makes the file the row names, in dir, and returns its path.
QString Make(const QTemporaryDir& dir, const QString& recipe)
{
    // The name has no extension, so recognition has only the content to go by.
    const QString path = dir.filePath(u"import-me"_s);
    const QByteArray hamster = FixtureBytes(u"hamster.db"_s);
    if (recipe == u"missing")
        return path;
    // Nothing has been written yet, so this is an empty folder.
    if (recipe == u"folder")
        return dir.path();
    if (recipe == u"foreign database")
        MakeForeignDatabase(path, "create table songs (title text); insert into songs values ('a')");
    else if (recipe == u"calendar database")
        MakeForeignDatabase(path, "create table Events (id integer); create table Tasks (id integer)");
    else if (recipe == u"hamster cut short")
        Write(path, hamster.left(100));
    else if (recipe == u"hamster with garbled pages")
        Write(path, hamster.left(4096) + QByteArray(hamster.size() - 4096, '\x55'));
    else if (recipe == u"hamster")
        Write(path, hamster);
    else if (recipe == u"charm")
        Write(path, FixtureBytes(u"charm.db"_s));
    else
        Write(path, recipe.toUtf8());
    return path;
}

} // namespace

class ImportFormatTest : public QObject {
    Q_OBJECT

private slots:
    void contentTellsTheFormat_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<int>("format");

        QTest::newRow("Hamster's store, whatever the name") << u"hamster"_s << int(ImportFormat::Hamster);
        QTest::newRow("Charm's store") << u"charm"_s << int(ImportFormat::Charm);
        // The blank first line must not hide the interval below it.
        QTest::newRow("Timewarrior line") << u"\ninc 20261103T210000Z # A\n"_s << int(ImportFormat::Timewarrior);
        QTest::newRow("CSV export")
            << u"Task,Begin,End,Time,Project,Note\r\n\"A\",\"x\",\"y\",\"100:00:00\",\"P\",\"\"\r\n"_s
            << int(ImportFormat::CsvExport);
        // A header alone, here in Korean, is enough to tell the format.
        QTest::newRow("CSV export without entries")
            << u"작업 이름,시작,종료,소요 시간,프로젝트 이름,메모\r\n"_s << int(ImportFormat::CsvExport);
        // A byte order mark comes before BEGIN. The literal is split after it because a hex escape
        // takes in every hex digit that follows, and B and E are hex digits.
        QTest::newRow("iCalendar") << u"\xFEFF"
                                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"_s
                                   << int(ImportFormat::ICalendar);
    }

    void contentTellsTheFormat()
    {
        QFETCH(QString, recipe);
        QFETCH(int, format);
        QTemporaryDir dir;
        QCOMPARE(int(RecogniseImportFormat(Make(dir, recipe))), format);
    }

    void foldersAndStoresAreRecognised()
    {
        QCOMPARE(RecogniseImportFormat(FixturePath(u"timewarrior"_s)), ImportFormat::Timewarrior);
        StoreUnderTest store;
        // The store file lies under the folder of the application object that StoreUnderTest
        // holds, so store has to stay in scope here.
        QCOMPARE(RecogniseImportFormat(store.app().Path() + u"/DATA/Velorin.db"_s), ImportFormat::VelorinStore);
    }

    void badFilesGetTheirReason_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing") << u"missing"_s << int(ImportError::Kind::Unreadable) << u"cannot be read"_s;
        // An empty recipe matches none of Make's names and gives a file of zero bytes.
        QTest::newRow("empty") << QString() << int(ImportError::Kind::Empty) << u"is empty"_s;
        QTest::newRow("blank lines") << u"\r\n  \n"_s << int(ImportError::Kind::Empty) << u"is empty"_s;
        QTest::newRow("text of another kind") << u"Dear diary,\nno time today.\n"_s << int(ImportError::Kind::OtherKind)
                                              << u"not a file Velorin can import"_s;
        QTest::newRow("a folder without data")
            << u"folder"_s << int(ImportError::Kind::OtherKind) << u"without Timewarrior data"_s;
        QTest::newRow("another program's database")
            << u"foreign database"_s << int(ImportError::Kind::OtherKind) << u"database of another program"_s;
        // Tables named Events and Tasks alone are not Charm's store.
        QTest::newRow("a calendar's database")
            << u"calendar database"_s << int(ImportError::Kind::OtherKind) << u"database of another program"_s;
        // The first 100 bytes keep SQLite's signature but no whole page, so the file counts as a
        // damaged database and not as one of another kind.
        QTest::newRow("SQLite file cut short")
            << u"hamster cut short"_s << int(ImportError::Kind::Damaged) << u"malformed"_s;
        // The first page still names Hamster's tables; the quick check finds the rest broken.
        QTest::newRow("SQLite file with garbled pages")
            << u"hamster with garbled pages"_s << int(ImportError::Kind::Damaged) << u"malformed"_s;
        // The first line already settles the format, so the unclosed blocks are reported as
        // damage.
        QTest::newRow("iCalendar cut short")
            << u"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\n"_s << int(ImportError::Kind::Damaged) << u"cut short"_s;
    }

    void badFilesGetTheirReason()
    {
        QFETCH(QString, recipe);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = Make(dir, recipe);
        // The reason is only a fragment to be found in the message, which must name the path as
        // well.
        CheckImportError(path, ImportError::Kind(kind), reason);
    }
};

QTEST_GUILESS_MAIN(ImportFormatTest)
#include "ImportFormatTest.moc"
