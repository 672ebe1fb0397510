#include "ui/widgets/DesignFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

namespace {

// Whether the machine has a face: whether it is one of the font families
// installed. The font database's hasFamily() would first put the name through
// every one of fontconfig's substitution rules, which costs as much as building
// a dozen of the window's controls, for each face; the list of families is
// read once with the database itself. The answer holds for as long as the
// program runs.
bool HasFace(const QString& face)
{
    static QHash<QString, bool> known;
    auto found = known.constFind(face);
    if (found == known.cend())
        found = known.insert(face, QFontDatabase::families().contains(face, Qt::CaseInsensitive));
    return *found;
}

} // namespace

QFont DesignFont(const QString& face, double pointSize, bool bold, bool underline)
{
    QFont font;
    if (HasFace(face))
        font = QFont(face);
    else if (face == TerminalFace)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else
        font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
