// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/NameRule.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks two text rules of NameRule: what is left of typed text once it is made a one-line name,
// and where a name over the limit is cut. A data function and the test function it is named after
// work as a pair, the test running once for each row of the table. The limit counts code points,
// not UTF-16 units, so the rows use emoji and joined sequences, for which the two counts differ.
const QString kEmoji = u"\U0001F600"_s; // one character, two UTF-16 units
const QString kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s; // five code points, one symbol

QString Repeat(const QString& piece, int times)
{
    return piece.repeated(times);
}

} // namespace

class NameRuleTest : public QObject {
    Q_OBJECT

private slots:
    void singleLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain text and blanks around it stay") << u"  Write report "_s << u"  Write report "_s;
        QTest::newRow("tab becomes a blank") << u"a\tb"_s << u"a b"_s;
        QTest::newRow("LF, CR and CR LF are one blank each") << u"a\nb\rc\r\nd"_s << u"a b c d"_s;
        QTest::newRow("Unicode line and paragraph separators") << u"a\u2028b\u2029c\u0085d"_s << u"a b c d"_s;
        // The literal is split because a \x escape takes in every hex digit after it: unsplit,
        // \x1bc and \x7fd would be other characters.
        QTest::newRow("NUL, escape and DEL are removed") << QString(u"a\0b\x1b"
                                                                    "c\x7f"
                                                                    "d"_s)
                                                         << u"abcd"_s;
        QTest::newRow("C1 control removed, no-break space kept") << u"a\u009Bb\u00A0c"_s << u"ab\u00A0c"_s;
        QTest::newRow("emoji and joiners stay") << kFamily + kEmoji << kFamily + kEmoji;
        QTest::newRow("lone high surrogate removed") << u"a"_s + kEmoji.left(1) + u"b"_s << u"ab"_s;
        QTest::newRow("lone low surrogate removed") << kEmoji.right(1) + u"b"_s << u"b"_s;
    }

    void singleLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(NameRule::SingleLine(typed), stored);
    }

    void truncated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("255 letters fit") << Repeat(u"n"_s, 255) << Repeat(u"n"_s, 255);
        QTest::newRow("256 letters lose the last") << Repeat(u"n"_s, 256) << Repeat(u"n"_s, 255);
        QTest::newRow("255 emoji fit (510 UTF-16 units)") << Repeat(kEmoji, 255) << Repeat(kEmoji, 255);
        QTest::newRow("a letter and 255 emoji: the last emoji goes whole")
            << u"a"_s + Repeat(kEmoji, 255) << u"a"_s + Repeat(kEmoji, 254);
        // 252 letters and five code points make 257. A cut at exactly 255 would leave half of the
        // joined symbol, so the whole of it goes and 252 remain.
        QTest::newRow("an emoji sequence at the limit goes whole")
            << Repeat(u"n"_s, 252) + kFamily << Repeat(u"n"_s, 252);
        // The accent is a code point of its own: 254 + 2 = 256, and a cut at 255 would keep a bare
        // e.
        QTest::newRow("a letter with its accent goes whole")
            << Repeat(u"n"_s, 254) + u"e\u0301"_s << Repeat(u"n"_s, 254);
    }

    void truncated()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        const QString result = NameRule::Truncated(name);
        QCOMPARE(result, kept);
        QVERIFY(NameRule::CharacterCount(result) <= NameRule::MaxCharacters);
        // back() needs a string that is not empty, so that is tested first.
        QVERIFY(!result.isEmpty() && !result.back().isHighSurrogate());
    }

    void charactersAreCodePoints()
    {
        QCOMPARE(NameRule::CharacterCount(Repeat(kEmoji, 255)), 255);
        QCOMPARE(NameRule::CharacterCount(kFamily), 5);
        QCOMPARE(NameRule::CharacterCount(u"한국어"_s), 3);
    }
};

QTEST_GUILESS_MAIN(NameRuleTest)
#include "NameRuleTest.moc"
