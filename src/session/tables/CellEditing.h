#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <Qt>

// How a cell of a table dialog is edited in place, as its model tells the
// view: not at all, as a whole number with a range and a step, as a text with
// a length and a character rule, or by a pick from a list whose entry's index
// is the value. The models answer it for a cell under EditingRole and, for a
// column's header, the texts its cells can show at their widest under
// WidestRole, so that a view sizes its columns without measuring every row.
struct CellEditing {
    static constexpr int EditingRole = Qt::UserRole + 1;
    static constexpr int WidestRole = Qt::UserRole + 2;

    enum class Kind { None, Number, Text, List };
    // The characters a text may hold.
    enum class Characters { Any, PrintableAscii };

    Kind kind = Kind::None;
    int least = 0; // a number: least to most, on steps from least
    int most = 0;
    int step = 1;
    int mostCharacters = 0; // a text: 1 to this many characters
    Characters characters = Characters::Any;
    QStringList entries; // a list

    [[nodiscard]] static CellEditing Number(int least, int most, int step = 1);
    [[nodiscard]] static CellEditing Text(int mostCharacters, Characters characters);
    [[nodiscard]] static CellEditing List(QStringList entries);

    // Whether a text may hold the character.
    [[nodiscard]] bool Allows(QChar c) const;
    // Whether the cell can take what the player left in its editor (a number's
    // text, a text, a list's entry index as text). When it can, `value` is
    // what to hand the model; when it cannot, `why` says so in one line,
    // naming the column as its header does.
    [[nodiscard]] bool Read(const QString& typed, const QString& column, QVariant& value, QString& why) const;
};

Q_DECLARE_METATYPE(CellEditing)
