// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ICalendarReader.h"

#include "core/import/ICalendarLines.h"
#include "core/import/ImportFile.h"
#include "core/import/ImportTaskTree.h"

#include <QDir>
#include <QStringList>

namespace {

// A VTODO or VEVENT with its own properties (not those of a block inside it, like an alarm).
struct Component {
    QString kind;
    int line = 0;
    // Keyed by upper-case name. A property that occurs again replaces the earlier one, so the last
    // line counts.
    QHash<QString, ICalendarLine> properties;
    // The first of its lines that did not parse, and why.
    int faultLine = 0;
    ImportText fault{};

    // A missing property gives an empty text; use Has to tell it from one that is present but
    // empty.
    QString Text(const char* name) const { return UnescapedICalendarText(properties.value(QLatin1String(name)).value); }
    bool Has(const char* name) const { return properties.contains(QLatin1String(name)); }
    // RELATED-TO names the parent unless its RELTYPE says it is a child or a sibling.
    QString ParentUid() const
    {
        // Without a RELTYPE the relation counts as PARENT. For another type the result is empty,
        // and the to-do is added without a parent.
        const ICalendarLine related = properties.value(QStringLiteral("RELATED-TO"));
        const QString type = related.parameters.value(QStringLiteral("RELTYPE"), QStringLiteral("PARENT"));
        return type.compare(u"PARENT", Qt::CaseInsensitive) == 0 ? UnescapedICalendarText(related.value) : QString();
    }
};

QDateTime EndAfter(const QDateTime& start, const QString& duration, ImportText& fault)
{
    // ICalendarDurationSeconds gives -1 for a failure; 0 is a valid duration and makes the end
    // equal to the start.
    const qint64 seconds = ICalendarDurationSeconds(duration);
    if (seconds < 0)
        fault = { "MSG_IMPORT_WHY_DURATION", "not a duration: %1", { duration.left(40) } };
    return seconds < 0 ? QDateTime() : start.addSecs(seconds);
}

// Walks the lines once with a stack of open blocks. Take passes BEGIN and END to Begin and End and
// collects the properties of the current item; End stores finished to-dos in the tree and finished
// events in a list, which Read turns into records at the end. An object reads one file: its state
// is not reset between calls.
class Reader {
public:
    explicit Reader(const QString& path)
        : m_path(path)
    {
        m_source.file = path;
    }

    ImportSource Read(const QVector<ICalendarLine>& lines)
    {
        if (lines.isEmpty() || lines.first().name != u"BEGIN" || lines.first().value.trimmed() != u"VCALENDAR")
            throw ImportError(ImportError::Kind::OtherKind,
                { "MSG_IMPORT_WHY_NOT_ICALENDAR",
                    "%1 is not an iCalendar file: it does not start with BEGIN:VCALENDAR.", { Shown() } });
        for (const ICalendarLine& line : lines)
            Take(line);
        // A block still open after the last line means the file was cut off, and the whole import
        // is refused, not just the last item.
        if (!m_open.isEmpty())
            throw Damaged({ "MSG_IMPORT_WHY_CUT_SHORT", "%1 is damaged: it ends before END:%2, cut short.",
                { Shown(), m_open.last() } });
        // Events wait until all lines are taken, because an event may stand before the to-do it
        // belongs to.
        for (const Component& event : m_events)
            AddEntry(event);
        return m_source;
    }

private:
    void Take(const ICalendarLine& line)
    {
        // After the outermost block closes nothing more may follow, so a second calendar in the
        // same file is refused as well.
        if (m_closed)
            throw Damaged({ "MSG_IMPORT_WHY_AFTER_END", "%1 is damaged: line %2 follows END:VCALENDAR.",
                { Shown(), QString::number(line.line) } });
        // Depth 2 is an item directly inside VCALENDAR. An alarm within an event makes the depth
        // 3, so its DESCRIPTION or DURATION does not overwrite the event's own.
        const bool inItem = m_open.size() == 2 && (m_open.last() == u"VTODO" || m_open.last() == u"VEVENT");
        if (line.name == u"BEGIN" && line.fault.IsEmpty())
            return Begin(line);
        if (line.name == u"END" && line.fault.IsEmpty())
            return End(line);
        // Only the first fault of an item is kept, and it makes the whole item unreadable once it
        // ends. A faulty line outside an item, or in a block nested in one, is reported by itself
        // and costs nothing else.
        if (!line.fault.IsEmpty() && inItem && m_item.fault.IsEmpty()) {
            m_item.faultLine = line.line;
            m_item.fault = line.fault;
        } else if (!line.fault.IsEmpty() && !inItem)
            m_source.unreadable.append({ line.line, line.fault });
        else if (inItem)
            m_item.properties.insert(line.name, line);
    }

    void Begin(const ICalendarLine& line)
    {
        const QString kind = line.value.trimmed().toUpper();
        m_open.append(kind);
        // Starts from a fresh Component, so nothing of the previous item carries over. Blocks of
        // other kinds, such as a time zone, only go on the stack.
        if (m_open.size() == 2 && (kind == u"VTODO" || kind == u"VEVENT"))
            m_item = Component{ kind, line.line, {} };
    }

    void End(const ICalendarLine& line)
    {
        const QString kind = line.value.trimmed().toUpper();
        // Blocks must close in the reverse order of opening; a mismatch means the nesting can't be
        // relied on, so the read stops.
        if (kind != m_open.last())
            throw Damaged({ "MSG_IMPORT_WHY_WRONG_END", "%1 is damaged: END:%2 on line %3 closes BEGIN:%4.",
                { Shown(), kind, QString::number(line.line), m_open.last() } });
        m_open.removeLast();
        m_closed = m_open.isEmpty();
        // Only the end of an item directly below the calendar goes on; nested blocks and blocks of
        // other kinds are done once off the stack.
        if (m_open.size() != 1 || m_item.kind != kind)
            return;
        // An event is stored even with a fault, which AddEntry reports later; a to-do with a fault
        // is reported now and stays out of the tree.
        if (kind == u"VEVENT")
            m_events.append(m_item);
        else if (m_item.fault.IsEmpty())
            m_tasks.Add(m_item.Text("UID"), m_item.Text("SUMMARY"), m_item.ParentUid());
        else
            m_source.unreadable.append({ m_item.faultLine, m_item.fault });
        m_item = {};
    }

    void AddEntry(const Component& event)
    {
        // A line of the event that does not parse is named itself.
        if (!event.fault.IsEmpty()) {
            m_source.unreadable.append({ event.faultLine, event.fault });
            return;
        }
        // Looks the to-do up by the UID under which End added it.
        const auto place = m_tasks.PlaceOf(event.Text("RELATED-TO"));
        if (!place)
            return Unreadable(event, { "MSG_IMPORT_WHY_NO_TODO", "an event that belongs to no to-do in the file" });
        ImportText fault;
        ImportRecord record{ place->project, place->task,
            event.Has("DTSTART") ? ICalendarTime(event.properties.value(QStringLiteral("DTSTART")), fault)
                                 : QDateTime(),
            QDateTime(), event.line };
        // Without DTEND and DURATION the event has no end and is still accepted. With one of them
        // the end must read, or the event is refused.
        const bool hasEnd = event.Has("DTEND") || event.Has("DURATION");
        // DTEND is used when both are there. A duration is added only to a valid start; otherwise
        // the fault that ICalendarTime gave for the start stays as the reason.
        if (event.Has("DTEND"))
            record.end = ICalendarTime(event.properties.value(QStringLiteral("DTEND")), fault);
        else if (event.Has("DURATION") && record.start.isValid())
            record.end = EndAfter(record.start, event.Text("DURATION"), fault);
        // An empty fault here means that neither time reported a problem, which leaves a missing
        // DTSTART as the cause.
        if (!record.start.isValid() || (hasEnd && !record.end.isValid()))
            return Unreadable(event,
                fault.IsEmpty() ? ImportText{ "MSG_IMPORT_WHY_NO_START_EVENT", "an event without a start" } : fault);
        const bool described
            = !event.Text("DESCRIPTION").trimmed().isEmpty() || !event.Text("COMMENT").trimmed().isEmpty();
        // Counts an event once, even when it has both a description and a comment, and only if it
        // becomes a record.
        m_source.droppedDescriptions += described ? 1 : 0;
        m_source.records.append(record);
    }

    void Unreadable(const Component& event, ImportText reason)
    {
        m_source.unreadable.append({ event.line, std::move(reason) });
    }

    QString Shown() const { return QDir::toNativeSeparators(m_path); }

    static ImportError Damaged(ImportText reason) { return ImportError(ImportError::Kind::Damaged, std::move(reason)); }

    QString m_path;
    ImportSource m_source;
    // Kinds of the blocks now open, outermost first, in upper case.
    QStringList m_open;
    bool m_closed = false;
    Component m_item;
    QVector<Component> m_events;
    ImportTaskTree m_tasks;
};

} // namespace

ImportSource ReadICalendar(const QString& path)
{
    QString text = QString::fromUtf8(ReadWholeFile(path));
    // A byte-order mark would become part of the first property's name, and the check for BEGIN
    // would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return Reader(path).Read(ICalendarLines(text));
}
