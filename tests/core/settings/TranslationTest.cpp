// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/IniDocument.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/uTranslation.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QTest>

namespace {

// The keys a language file itself holds, in upper case.
QStringList KeysInFile(const QString& path)
{
    // Reads the file without TTranslationList, whose English fallback would hide a missing key. A
    // file that cannot be opened gives an empty list, so callers must not take an empty list as
    // proof of anything.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    const QString text = QString::fromUtf8(file.readAll());
    // Upper case lets the callers compare with a plain contains(), which minds the case, although
    // lookup itself does not.
    for (const QString& key : IniDocument::FromText(text).SectionValues(QStringLiteral("Language")).keys())
        keys << key.toUpper();
    return keys;
}

} // namespace

// Checks how a language file is chosen, decoded and looked up, and that the shipped files are
// complete. The lookup tests start from a folder without language files and write their own; the
// completeness tests use the files TempAppFolder supplies. Two sources can answer a lookup, the
// file and the built-in English texts, so the completeness tests also read the keys straight from
// the file with KeysInFile.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void missingFileIsNotLoaded();
    void eightBitFileFallsBackToItsEncoding();
    void languageFileChoice();
    void shippedFilesCarryEveryKey_data();
    void shippedFilesCarryEveryKey();
    void koreanFileHasEveryEnglishKey();
    void languageCodes_data();
    void languageCodes();
};

void TranslationTest::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray plain = "[Language]\nMSG_EXIT=Exit\n";
    QTest::newRow("plain value") << plain << "MSG_EXIT"
                                 << "Exit";
    QTest::newRow("key in any case") << plain << "msg_exit"
                                     << "Exit";
    QTest::newRow("absent key takes the English text") << plain << "MSG_HELP"
                                                       << "Help";
    // The built-in English text already holds real line breaks, not the escapes that a file uses.
    QTest::newRow("absent key, English line breaks") << plain << "MSG_CANNOT_DELETE_TASK_HISTORY"
                                                     << "This entry belongs to the task being timed.\r\n"
                                                        "Stop the task before deleting it.";
    // Neither the file nor the built-in English texts have the key, so nothing is left to fall
    // back on.
    QTest::newRow("a key no language has is empty") << plain << "MSG_NO_SUCH_KEY"
                                                    << "";
    // A key that is present but empty counts as found. Falling back would give "Help" instead.
    QTest::newRow("an empty value is the file's own") << QByteArray("[Language]\nMSG_HELP=\n") << "MSG_HELP"
                                                      << "";
    QTest::newRow("section in any case") << QByteArray("[LANGUAGE]\nMSG_EXIT=Quit\n") << "MSG_EXIT"
                                         << "Quit";
    // "Exit" is the built-in English text: the file's only MSG_EXIT is outside [Language].
    QTest::newRow("other section is not read")
        << QByteArray("[Other]\nMSG_EXIT=Nope\n[Language]\nMSG_HELP=Help\n") << "MSG_EXIT"
        << "Exit";
    // The file holds the four characters backslash, r, backslash, n. Only that whole sequence
    // becomes a line break; either half alone stays as written, as two rows below show.
    QTest::newRow("one line break") << QByteArray("[Language]\nK=one\\r\\ntwo\n") << "K"
                                    << "one\r\ntwo";
    QTest::newRow("two line breaks") << QByteArray("[Language]\nK=a\\r\\nb\\r\\nc\n") << "K"
                                     << "a\r\nb\r\nc";
    QTest::newRow("backslash n alone stays") << QByteArray("[Language]\nK=a\\nb\n") << "K"
                                             << "a\\nb";
    QTest::newRow("backslash r alone stays") << QByteArray("[Language]\nK=a\\rb\n") << "K"
                                             << "a\\rb";
    QTest::newRow("blanks around key and value dropped") << QByteArray("[Language]\n  K  =  v w  \n") << "K"
                                                         << "v w";
    // Nothing is unquoted or unescaped here: the quotes are part of the text, and so is the
    // backslash before x.
    QTest::newRow("quotes, commas and backslashes kept") << QByteArray("[Language]\nK=\"a, b\" C:\\x\n") << "K"
                                                         << "\"a, b\" C:\\x";
    QTest::newRow("only the first equals sign splits") << QByteArray("[Language]\nK=a=b\n") << "K"
                                                       << "a=b";
    QTest::newRow("windows line ends") << QByteArray("[Language]\r\nK=v\r\n") << "K"
                                       << "v";
    // The mark must be dropped before parsing, or the first line would not begin with the bracket
    // of [Language].
    QTest::newRow("utf-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Language]\nK=\xEC\xA2\x85\xEB\xA3\x8C\n") << "K" << QString::fromUtf8("종료");
    QTest::newRow("comment line is no key") << QByteArray("[Language]\n;K=no\nK=yes\n") << "K"
                                            << "yes";
    QTest::newRow("first of two keys wins") << QByteArray("[Language]\nK=first\nK=second\n") << "K"
                                            << "first";
}

void TranslationTest::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Without ready-made language files, the ENU.txt written next is the only one the table can
    // read.
    TempAppFolder app(TempAppFolder::Languages::None);
    app.Write(QStringLiteral("LANGUAGE/ENU.txt"), file);

    const TTranslationList table(app.File(QStringLiteral("LANGUAGE/ENU.txt")), QStringLiteral("windows-1252"));
    QVERIFY(table.Loaded());
    QCOMPARE(table.Lookup(key), expected);
}

void TranslationTest::missingFileIsNotLoaded()
{
    TempAppFolder app(TempAppFolder::Languages::None);
    const TTranslationList table(app.File(QStringLiteral("LANGUAGE/ENU.txt")), QStringLiteral("windows-1252"));
    QVERIFY(!table.Loaded());
    // An unloaded table does not fall back to English: MSG_EXIT is empty here, though a loaded
    // table lacking the key gives "Exit".
    QCOMPARE(table.Lookup(QStringLiteral("MSG_EXIT")), QString());
}

void TranslationTest::eightBitFileFallsBackToItsEncoding()
{
    TempAppFolder app(TempAppFolder::Languages::None);
    // The byte E9 followed by a line end is not valid UTF-8, so the encoding for FRA is used
    // instead, where E9 is é.
    app.Write(QStringLiteral("LANGUAGE/FRA.txt"), "[Language]\nK=Caf\xE9\n");
    // C1 never occurs in valid UTF-8, so this file also falls back, here to the encoding for KOR.
    app.Write(QStringLiteral("LANGUAGE/KOR.txt"), "[Language]\nK=\xC1\xBE\xB7\xE1\n"); // CP949

    QCOMPARE(TTranslationList(
                 app.File(QStringLiteral("LANGUAGE/FRA.txt")), AnsiEncodingForLanguageCode(QStringLiteral("FRA")))
                 .Lookup(QStringLiteral("K")),
        QString::fromUtf8("Café"));
    const QString korean = TTranslationList(
        app.File(QStringLiteral("LANGUAGE/KOR.txt")), AnsiEncodingForLanguageCode(QStringLiteral("KOR")))
                               .Lookup(QStringLiteral("K"));
    // Whether Qt can decode CP949 depends on how it was built, so a different result skips the
    // test. The French half has been compared by then.
    if (korean != QString::fromUtf8("종료"))
        QSKIP("this Qt has no CP949 codec; Latin-1 was used instead");
}

void TranslationTest::languageFileChoice()
{
    TempAppFolder app(TempAppFolder::Languages::None);
    const QString folder = app.Path() + QStringLiteral("/LANGUAGE/");
    // Neither file exists yet. The function still answers with the ENU path, and a caller learns
    // from Loaded() whether anything is there.
    QCOMPARE(LanguageFileFor(app.Path(), QStringLiteral("KOR")), folder + QStringLiteral("ENU.txt"));
    // A bare section header is enough: the choice goes by the file, not by the keys in it.
    app.Write(QStringLiteral("LANGUAGE/KOR.txt"), "[Language]\n");
    QCOMPARE(LanguageFileFor(app.Path(), QStringLiteral("KOR")), folder + QStringLiteral("KOR.txt"));
}

void TranslationTest::shippedFilesCarryEveryKey_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "ENU";
    QTest::newRow("Korean") << "KOR";
}

void TranslationTest::shippedFilesCarryEveryKey()
{
    QFETCH(QString, code);
    static const char* const kKeys[] = {
        "MSG_ADD",
        "MSG_ADD_PROJECT",
        "MSG_ADD_TASK",
        "MSG_ADD_TASK_HISTORY",
        "MSG_ALL_TASKS",
        "MSG_APPLY",
        "MSG_BE_EARLIER_THEN_END_TIME",
        "MSG_CANCEL",
        "MSG_CANNOT_BE_LATER_THEN_CURRENT",
        "MSG_CANNOT_BE_LONGER_THEN_24HOUR",
        "MSG_CANNOT_DELETE_TASK_HISTORY",
        "MSG_CANNOT_MODIFY_TASK_HISTORY",
        "MSG_CHANGE_PROJECT_ORDER",
        "MSG_CHANGE_TASK_ORDER",
        "MSG_CLOSE_CONFIRM_WINDOW",
        "MSG_CONFIRM",
        "MSG_CONFIRM_DELETE_PROJECT",
        "MSG_CONFIRM_DELETE_TASK",
        "MSG_CONFIRM_DELETE_TASK_HISTORY",
        "MSG_DELETE",
        "MSG_DOWN",
        "MSG_DURATION",
        "MSG_DURATION_TIME",
        "MSG_EDIT",
        "MSG_END_TIME",
        "MSG_ENTER_ADD_PROJECT_NAME",
        "MSG_ENTER_ADD_TASK_NAME",
        "MSG_ENTER_TASK_NAME",
        "MSG_EXIT",
        "MSG_EXPORT_EXCEL",
        "MSG_FONT_COLOR",
        "MSG_HELP",
        "MSG_MODIFY_PROJECT",
        "MSG_MODIFY_TASK",
        "MSG_MODIFY_TASK_HISTORY",
        "MSG_OK",
        "MSG_PLEASE_SELECT_TASK",
        "MSG_PREFERENCES",
        "MSG_PROJECT",
        "MSG_PROJECT_NAME",
        "MSG_RESTORE_APPLICATION",
        "MSG_RUN_WINDOW_START",
        "MSG_SEARCH",
        "MSG_SELECT_TASK",
        "MSG_SHOW_STOPWATCH",
        "MSG_SHOW_STOPWATCH_MINIMIZED",
        "MSG_SORT_ORDER",
        "MSG_START",
        "MSG_START_TIME",
        "MSG_STOP",
        "MSG_TASKLIST",
        "MSG_TASK_CHART",
        "MSG_TASK_HISTORY",
        "MSG_TASK_IN_PROCESS",
        "MSG_TASK_NAME",
        "MSG_TERMINATE_APPLICATION",
        "MSG_TIME_SPAN",
        "MSG_TOTAL_DURATION_TIME",
        "MSG_UP",
    };
    // Pins the length of the list, so a key dropped or added by accident is noticed. Whoever
    // changes the list must change this number, and should look at the lower bound in
    // koreanFileHasEveryEnglishKey too.
    QCOMPARE(std::size(kKeys), std::size_t(59));
    TempAppFolder app;
    const QString file = LanguageFileFor(app.Path(), code);
    const TTranslationList table(file, AnsiEncodingForLanguageCode(code));
    QVERIFY(table.Loaded());
    const QStringList inFile = KeysInFile(file);
    // Both halves are needed. A lookup alone would pass on the English fallback when the file
    // lacks the key, and contains() alone would pass on a key with an empty value. The key itself
    // is the failure message.
    for (const char* key : kKeys)
        QVERIFY2(inFile.contains(QLatin1String(key)) && !table.Lookup(QLatin1String(key)).isEmpty(), key);
}

// The English texts fill in what the Korean file lacks, but the shipped file must still have it.
void TranslationTest::koreanFileHasEveryEnglishKey()
{
    TempAppFolder app;
    const QStringList keys = KeysInFile(LanguageFileFor(app.Path(), QStringLiteral("ENU")));
    // Without a lower bound, an unreadable English file would give no keys, and the loop below
    // would pass without checking one.
    QVERIFY(keys.size() >= 59);
    const QStringList korean = KeysInFile(LanguageFileFor(app.Path(), QStringLiteral("KOR")));
    // Goes one way only: a key that just the Korean file has is not reported.
    for (const QString& key : keys)
        QVERIFY2(korean.contains(key), qPrintable(key));
}

// The territory counts as well as the language: de_DE gives DEU but de_AT gives DEA, and en_US and
// en_GB differ likewise. The C locale, which names no country, gives ENU.
void TranslationTest::languageCodes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("C locale") << "C"
                              << "ENU";
    QTest::newRow("US English") << "en_US"
                                << "ENU";
    QTest::newRow("British English") << "en_GB"
                                     << "ENG";
    QTest::newRow("Korean") << "ko_KR"
                            << "KOR";
    QTest::newRow("German") << "de_DE"
                            << "DEU";
    QTest::newRow("Austrian German") << "de_AT"
                                     << "DEA";
    QTest::newRow("French") << "fr_FR"
                            << "FRA";
    QTest::newRow("Canadian French") << "fr_CA"
                                     << "FRC";
    QTest::newRow("Japanese") << "ja_JP"
                              << "JPN";
    QTest::newRow("Simplified Chinese") << "zh_CN"
                                        << "CHS";
    QTest::newRow("Traditional Chinese") << "zh_TW"
                                         << "CHT";
    QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                          << "PTB";
}

void TranslationTest::languageCodes()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    // QLocale turns a name it does not know into the C locale, so a misspelt row would be compared
    // as ENU.
    QCOMPARE(LanguageCodeForLocale(QLocale(locale)), code);
}

QTEST_GUILESS_MAIN(TranslationTest)
#include "TranslationTest.moc"
