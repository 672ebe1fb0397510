/*
 * Turns a slot number into the path of its folder, and a name into the entry it stands for.
 * FolderPath passes the lower-case name from FolderName through EntryName, so slot 1 asks for
 * game_1, and the name itself is used when SlotDirectory finds no entry.
 */
#include "store/SlotFolder.h"

#include "store/GameFolder.h"
#include "store/SlotDirectory.h"

#include <QDir>
#include <QFile>

namespace {

char32_t LowerAscii(char32_t c)
{
    return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
}

} // namespace

namespace SlotFolder {

QString UpperAscii(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

bool SameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Both sides are folded one UTF-16 unit at a time, so letters beyond A to Z must match
    // exactly.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i].unicode()) != LowerAscii(b[i].unicode()))
            return false;
    }
    return true;
}

QString FolderName(int slot)
{
    return QStringLiteral("game_") + QString::number(slot);
}

QString EntryName(const QString& folder, const QString& name)
{
    return SlotDirectory(GameFolder(QFile::encodeName(folder))).EntryName(name).value_or(name);
}

QString FolderPath(const QString& startDirectory, int slot)
{
    return QDir(startDirectory).filePath(EntryName(startDirectory, FolderName(slot)));
}

} // namespace SlotFolder
