/*
 * Builds the description of how a cell is edited and checks what was typed against it. A model
 * makes one with Number, Text or List, which set the kind and just the fields that kind uses; the
 * editor's text then goes to Read, which branches on the kind and yields either a typed value for
 * setData or a one-line reason.
 */
#include "session/tables/CellEditing.h"

#include <algorithm>
#include <utility>

CellEditing CellEditing::Number(int least, int most, int step)
{
    CellEditing editing;
    editing.kind = Kind::Number;
    editing.least = least;
    editing.most = most;
    editing.step = step;
    return editing;
}

CellEditing CellEditing::Text(int mostCharacters, Characters characters)
{
    CellEditing editing;
    editing.kind = Kind::Text;
    editing.mostCharacters = mostCharacters;
    editing.characters = characters;
    return editing;
}

CellEditing CellEditing::List(QStringList entries)
{
    CellEditing editing;
    editing.kind = Kind::List;
    editing.entries = std::move(entries);
    return editing;
}

bool CellEditing::Allows(QChar c) const
{
    switch (characters) {
    case Characters::Any: return true;
    case Characters::PrintableAscii: return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    }
    return false;
}

bool CellEditing::Read(const QString& typed, const QString& column, QVariant& value, QString& why) const
{
    switch (kind) {
    case Kind::None: break;
    case Kind::Number: {
        bool ok = false;
        const int number = typed.trimmed().toInt(&ok);
        // The step counts from least, not from 0: with 5 to 50 by 10, 25 passes as 20 % 10 is 0,
        // while 20 leaves 15 % 10 = 5 and is refused. A step of 0 would divide by zero.
        if (ok && number >= least && number <= most && (number - least) % step == 0) {
            value = number;
            return true;
        }
        QString rule = QStringLiteral("%1 takes a number from %2 to %3").arg(column).arg(least).arg(most);
        if (step != 1)
            rule += QStringLiteral(" in steps of %1").arg(step);
        const QString entry = typed.trimmed().isEmpty() ? QStringLiteral("an empty entry") : typed.trimmed();
        // Both texts go into one arg call, so a typed %1 is not taken for a place marker.
        why = QStringLiteral("%1: %2 was not taken.").arg(rule, entry);
        return false;
    }
    case Kind::Text: {
        const bool allowed = std::all_of(typed.begin(), typed.end(), [this](QChar c) { return Allows(c); });
        if (!typed.isEmpty() && typed.size() <= mostCharacters && allowed) {
            // Passed on untrimmed and as a QString, the type AquanautModel::setData demands for a
            // name.
            value = typed;
            return true;
        }
        QString rule = QStringLiteral("%1 takes 1 to %2").arg(column).arg(mostCharacters);
        rule += characters == Characters::PrintableAscii ? QStringLiteral(" printable ASCII characters")
                                                         : QStringLiteral(" characters");
        // The reasons are tested in order, so the length is named only when the characters are all
        // allowed.
        QString entry;
        if (typed.isEmpty())
            entry = QStringLiteral("an empty entry");
        else if (!allowed)
            entry = QStringLiteral("an entry with other characters");
        else
            entry = QStringLiteral("an entry of %1 characters").arg(typed.size());
        why = QStringLiteral("%1: %2 was not taken.").arg(rule, entry);
        return false;
    }
    case Kind::List: {
        bool ok = false;
        // An empty text fails toInt and is refused like an index past the end.
        const int entry = typed.toInt(&ok);
        if (ok && entry >= 0 && entry < entries.size()) {
            value = entry;
            return true;
        }
        why = QStringLiteral("%1 takes one of its list's entries: none was picked.").arg(column);
        return false;
    }
    }
    why = QStringLiteral("%1 cannot be edited.").arg(column);
    return false;
}
