// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/TaskMatch.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The tests feed this fixed task list to MatchTask and check the outcome and the tasks returned
// with it. Each data row gives a typed task and project, and results are compared as path texts
// such as "Alpha / Read". The list has "Write" in two projects and "Review" beside "review" in
// one, so that both kinds of ambiguity can arise.
const QVector<NamedTask> kTasks{
    { 1, QStringLiteral("Write"), 1, QStringLiteral("Alpha") },
    { 2, QStringLiteral("Read"), 1, QStringLiteral("Alpha") },
    { 3, QStringLiteral("Ship"), 2, QStringLiteral("Beta") },
    { 4, QStringLiteral("Write"), 2, QStringLiteral("Beta") },
    { 5, QStringLiteral("Review"), 3, QStringLiteral("Gamma") },
    { 6, QStringLiteral("review"), 3, QStringLiteral("Gamma") },
};

// Keeps the order of the tasks, so comparing the result also checks the order of the matches.
QStringList Paths(const QVector<NamedTask>& tasks)
{
    QStringList paths;
    for (const NamedTask& task : tasks)
        paths << TaskPathText(task);
    return paths;
}

} // namespace

class TaskMatchTest : public QObject {
    Q_OBJECT

private slots:
    void match_data();
    void match();
    void noTasksAtAllHasNoClosestName();
};

// Values are streamed in the order of the columns, and match() fetches them by the same names and
// types.
void TaskMatchTest::match_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("project");
    QTest::addColumn<TaskMatch::Outcome>("outcome");
    // The tasks found or listed; for no match, the closest name first.
    QTest::addColumn<QStringList>("paths");
    using O = TaskMatch::Outcome;
    QTest::newRow("exact") << u"Read"_s << u""_s << O::Found << QStringList{ u"Alpha / Read"_s };
    QTest::newRow("other case, unique") << u"rEAD"_s << u""_s << O::Found << QStringList{ u"Alpha / Read"_s };
    QTest::newRow("same name in two projects")
        << u"Write"_s << u""_s << O::Ambiguous << QStringList{ u"Alpha / Write"_s, u"Beta / Write"_s };
    // "Write" alone fits codes 1 and 4; "Beta" leaves only 4.
    QTest::newRow("the project decides") << u"Write"_s << u"Beta"_s << O::Found << QStringList{ u"Beta / Write"_s };
    QTest::newRow("project in another case") << u"write"_s << u"BETA"_s << O::Found << QStringList{ u"Beta / Write"_s };
    // Ignoring case, codes 5 and 6 would both fit; the exact spelling picks 6.
    QTest::newRow("exact wins over names that differ in case")
        << u"review"_s << u""_s << O::Found << QStringList{ u"Gamma / review"_s };
    QTest::newRow("several differ only in case")
        << u"REVIEW"_s << u""_s << O::Ambiguous << QStringList{ u"Gamma / Review"_s, u"Gamma / review"_s };
    QTest::newRow("typo names the closest") << u"Shpi"_s << u""_s << O::NoMatch << QStringList{ u"Beta / Ship"_s };
    // No task in the list belongs to "Delta", yet the closest name is still listed.
    QTest::newRow("task in the wrong project")
        << u"Ship"_s << u"Delta"_s << O::NoMatch << QStringList{ u"Beta / Ship"_s };
    QTest::newRow("task in another project is no match")
        << u"Read"_s << u"Beta"_s << O::NoMatch << QStringList{ u"Alpha / Read"_s };
    QTest::newRow("blanks are part of the name")
        << u" Read"_s << u""_s << O::NoMatch << QStringList{ u"Alpha / Read"_s };
}

void TaskMatchTest::match()
{
    QFETCH(QString, task);
    QFETCH(QString, project);
    QFETCH(TaskMatch::Outcome, outcome);
    QFETCH(QStringList, paths);
    const TaskMatch match = MatchTask(kTasks, task, project);
    QCOMPARE(match.outcome, outcome);
    if (outcome != TaskMatch::Outcome::NoMatch) {
        QCOMPARE(Paths(match.tasks), paths);
        return;
    }
    // A failed QCOMPARE leaves the function, so an unexpectedly empty list fails here before
    // first() is called on it.
    QCOMPARE(match.tasks.size(), ClosestCount);
    QCOMPARE(TaskPathText(match.tasks.first()), paths.first());
}

// With nothing to suggest, NoMatch comes with an empty list instead of ClosestCount tasks.
void TaskMatchTest::noTasksAtAllHasNoClosestName()
{
    const TaskMatch match = MatchTask({}, QStringLiteral("Read"), QString());
    QCOMPARE(match.outcome, TaskMatch::Outcome::NoMatch);
    QVERIFY(match.tasks.isEmpty());
}

QTEST_GUILESS_MAIN(TaskMatchTest)
#include "TaskMatchTest.moc"
