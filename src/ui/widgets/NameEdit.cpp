// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/NameEdit.h"

#include "core/store/NameRule.h"
#include "ui/widgets/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

class NameValidator : public QValidator {
public:
    NameValidator(QLineEdit* edit, QLabel* note, int maxCharacters)
        : QValidator(edit)
        , m_note(note)
        , m_maxCharacters(maxCharacters)
    { }

    // What was just typed or pasted ends at the cursor: when the name grows too long, that is
    // what gets cut, as an edit's own length limit would do, and the text after it stays.
    State validate(QString& input, int& pos) const override
    {
        // The edit checks its text again after a change and when it loses the focus: only a new
        // text may show or hide the note.
        if (input == m_lastResult)
            return Acceptable;
        const QString before = NameRule::SingleLine(input.left(pos));
        const QString after = NameRule::SingleLine(input.mid(pos));
        const QString tail = NameRule::Truncated(after, m_maxCharacters);
        const int room = m_maxCharacters - NameRule::CharacterCount(tail);
        const QString head = NameRule::Truncated(before, room);
        input = head + tail;
        pos = int(head.size());
        m_lastResult = input;
        m_note->setVisible(input.size() < before.size() + after.size());
        return Acceptable;
    }

private:
    QLabel* m_note;
    int m_maxCharacters;
    mutable QString m_lastResult;
};

QLabel* MakeNote(QLineEdit* edit, const QString& text, const char* name)
{
    auto* note = new QLabel(text, edit->parentWidget());
    note->setObjectName(QLatin1String(name));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(Theme::Style("color: @stopFailed;"));
    QSizePolicy policy = note->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    note->setSizePolicy(policy);
    note->hide();
    return note;
}

} // namespace

QLabel* KeepToNameRule(QLineEdit* edit, const QString& cutText)
{
    return KeepToNameRule(edit, cutText, NameRule::MaxCharacters, "lblNameCut");
}

QLabel* KeepToNameRule(QLineEdit* edit, const QString& cutText, int maxCharacters, const char* cutLabelName)
{
    QLabel* note = MakeNote(edit, cutText, cutLabelName);
    // The edit's own limit counts UTF-16 units, would cut an emoji in half and says nothing: it
    // stays at Qt's 32,767, far above the rule's, so that the rule does every cut and tells it.
    edit->setValidator(new NameValidator(edit, note, maxCharacters));
    return note;
}
