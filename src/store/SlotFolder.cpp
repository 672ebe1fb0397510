#include "store/SlotFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

char32_t LowerAscii(char32_t c)
{
    return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
}

bool EqualIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i].unicode()) != LowerAscii(b[i].unicode()))
            return false;
    }
    return true;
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

QString FolderName(int slot)
{
    return QStringLiteral("game_%1").arg(slot);
}

QFileInfoList Entries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

const QFileInfo* FindEntry(const QFileInfoList& entries, const QString& name)
{
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == name)
            return &entry;
    }
    for (const QFileInfo& entry : entries) {
        if (EqualIgnoringAsciiCase(entry.fileName(), name))
            return &entry;
    }
    return nullptr;
}

QString EntryName(const QString& folder, const QString& name)
{
    // The names the game and the editor write are tried first, so a folder is
    // listed only when a file is under neither (or under some other case).
    const auto there = [&folder](const QString& candidate) {
        // Asked as a link first: one look at the entry answers both for a file.
        const QFileInfo info(folder + u'/' + candidate);
        return info.isSymLink() || info.exists();
    };
    if (there(name))
        return name;
    if (const QString upper = UpperAscii(name); upper != name && there(upper))
        return upper;
    const QFileInfoList entries = Entries(folder);
    const QFileInfo* entry = FindEntry(entries, name);
    return entry != nullptr ? entry->fileName() : name;
}

QString FolderPath(const QString& startDirectory, int slot)
{
    return QDir(startDirectory).filePath(EntryName(startDirectory, FolderName(slot)));
}

} // namespace SlotFolder
