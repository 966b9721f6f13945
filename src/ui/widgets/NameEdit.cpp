// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/NameEdit.h"

#include "core/store/NameRule.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class NameValidator : public QValidator {
public:
    using QValidator::QValidator;

    // What was just typed or pasted ends at the cursor: when the name grows too long, that is
    // what gets cut, as an edit's own length limit would do, and the text after it stays.
    State validate(QString& input, int& pos) const override
    {
        const QString tail = NameRule::Truncated(NameRule::SingleLine(input.mid(pos)));
        const int room = NameRule::MaxCharacters - NameRule::CharacterCount(tail);
        const QString head = NameRule::Truncated(NameRule::SingleLine(input.left(pos)), room);
        input = head + tail;
        pos = int(head.size());
        return Acceptable;
    }
};

} // namespace

void KeepToNameRule(QLineEdit* edit)
{
    // The edit's own limit counts UTF-16 units and would cut an emoji in half; it is set to
    // twice the rule's so that only the rule ever shortens a name.
    edit->setMaxLength(2 * NameRule::MaxCharacters);
    edit->setValidator(new NameValidator(edit));
}
