#include "ui/DesignFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

namespace {

// Whether the machine has a face. The font database answers through all of the
// system's font substitutions, slowly, and a window asks for every control it
// makes; its answer holds for as long as the program runs.
bool HasFace(const QString& face)
{
    static QHash<QString, bool> known;
    auto found = known.constFind(face);
    if (found == known.cend())
        found = known.insert(face, QFontDatabase::hasFamily(face));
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
