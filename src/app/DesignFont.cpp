/*
 * Makes a font of the named face, or of a system or application font where that face is not
 * installed.
 */
#include "app/DesignFont.h"

#include <QApplication>
#include <QFontDatabase>

QFont DesignFont(const QString& face, double pointSize, bool bold, bool underline)
{
    QFont font;
    if (QFontDatabase::hasFamily(face))
        font = QFont(face);
    else if (face == TerminalFace)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else
        font = QApplication::font();
    // Set after the choice, as each branch replaces the whole font, size included.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
