// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How settings and language files are read as text: their size limit and UTF-16.
#include "core/platform/Autostart.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SetupFile.h"
#include "core/settings/uTranslation.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kSetup = u"SETUP/setup.ini"_s;

// An INI text padded with a comment to exactly `size` bytes.
QByteArray PaddedTo(const QByteArray& ini, qint64 size)
{
    QByteArray bytes = ini + ';';
    // The last 1 leaves room for the line end. With 20 bytes of INI and a size of 100, the
    // semicolon makes 21, then come 78 letters and the line end: 100. The size must be at least
    // two more than the INI text.
    bytes += QByteArray(size - bytes.size() - 1, 'x') + '\n';
    return bytes;
}

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // The byte-order mark goes in front of the text; it is what tells a reader that the bytes are
    // UTF-16 and in which order.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

// Checks that text files over the size limit count as missing, for settings and for languages
// alike, and that UTF-16 files are read by their byte-order mark. Each test writes raw bytes into
// its own TempAppFolder and reads them back through the ordinary settings and translation
// functions. Only the configuration folder is shared, and init() clears the autostart entry in it.
class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QFile::remove(Autostart::EntryPath());
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("exactly 1 MiB is read") << MaxTextFileBytes << true;
        QTest::newRow("one byte more counts as missing") << MaxTextFileBytes + 1 << false;
        QTest::newRow("200 MiB counts as missing") << qint64(200) * 1024 * 1024 << false;
    }

    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        TempAppFolder app;
        QFile file(app.File(kSetup));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Setup]\nAutoStart=0\nStopWatch=0\n;");
        file.resize(size); // the rest reads as NUL bytes of a comment line, without filling memory here
        file.close();

        QCOMPARE(IsOversizedTextFile(app.File(kSetup)), !read);
        const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
        // The file holds 0 for both flags and both defaults are true, so true means that the file
        // was passed over.
        QCOMPARE(setup.AutoStart, !read);
        QCOMPARE(setup.StopWatch, !read);
    }

    void oversizedSetupIsReplacedWhenWritten()
    {
        TempAppFolder app;
        app.Write(kSetup, PaddedTo("[Setup]\nAutoStart=1\n", MaxTextFileBytes + 1));
        WriteSetup(TSetupInfo{ false, true }, SetupFilePath(app.Path()));
        // As the old file counts as missing, the write starts from nothing and the padding of over
        // 1 MiB is not carried along.
        QVERIFY(QFileInfo(app.File(kSetup)).size() < 1000);
        const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
        QCOMPARE(setup.AutoStart, false);
        QCOMPARE(setup.StopWatch, true);
    }

    void oversizedLanguageFileCountsAsMissing()
    {
        TempAppFolder app;
        app.Write(u"LANGUAGE/KOR.txt"_s, PaddedTo("[Language]\nMSG_EXIT=KOR\n", MaxTextFileBytes + 1));
        QCOMPARE(LanguageFileFor(app.Path(), u"KOR"_s), app.File(u"LANGUAGE/ENU.txt"_s));

        // With both files too large, whichever path is chosen leaves the table unloaded.
        app.Write(u"LANGUAGE/ENU.txt"_s, PaddedTo("[Language]\nMSG_EXIT=ENU\n", MaxTextFileBytes + 1));
        const TTranslationList table(LanguageFileFor(app.Path(), u"KOR"_s), u"windows-949"_s);
        QVERIFY(!table.Loaded());
    }

    void utf16SetupIsReadAndStaysUtf16_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("little-endian") << int(QStringConverter::Utf16LE);
        QTest::newRow("big-endian") << int(QStringConverter::Utf16BE);
    }

    void utf16SetupIsReadAndStaysUtf16()
    {
        QFETCH(int, encoding);
        const auto utf16 = QStringConverter::Encoding(encoding);
        TempAppFolder app;
        // StopWatch is hexadecimal here; the write below turns it into a plain 0.
        app.Write(kSetup, Utf16(u"; 설정\r\n[Setup]\r\nAutoStart=0\r\nStopWatch=0x0\r\n"_s, utf16));

        const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
        QCOMPARE(setup.AutoStart, false);
        QCOMPARE(setup.StopWatch, false);

        WriteSetup(TSetupInfo{ true, false }, SetupFilePath(app.Path()));
        QFile file(app.File(kSetup));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Comparing bytes also checks the mark, the byte order and the Korean comment. AutoStart
        // and StopWatch are rewritten in place, and the five keys that were absent follow at the
        // end.
        QCOMPARE(file.readAll(),
            Utf16(u"; 설정\r\n[Setup]\r\nAutoStart=1\r\nStopWatch=0\r\nAutoStartEntry=0\r\nAskAboutAway=1\r\n"
                  u"AwayMinutes=10\r\nSuspendLockAway=1\r\nKeepTrayIcon=0\r\n"_s,
                utf16));
    }

    void utf16LanguageFileIsRead()
    {
        TempAppFolder app;
        app.Write(u"LANGUAGE/KOR.txt"_s, Utf16(u"[Language]\r\nMSG_EXIT=끝내기\r\n"_s, QStringConverter::Utf16LE));
        // The byte-order mark outranks the encoding named here, which would garble UTF-16 bytes.
        const TTranslationList table(app.File(u"LANGUAGE/KOR.txt"_s), u"windows-949"_s);
        QCOMPARE(table.Lookup(u"MSG_EXIT"_s), u"끝내기"_s);
    }

private:
    QTemporaryDir m_config;
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "TextFileTest.moc"
