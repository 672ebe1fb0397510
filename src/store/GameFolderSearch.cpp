/*
 * Decides whether a folder, or exactly one folder directly inside it, holds slot folders, and can
 * make a folder the current directory. Search asks HoldsSavedGames about the folder itself and
 * goes one level down only when that fails. The tests on names are shared, while listing, folder
 * checks and entering have a Unix and a Qt form. Only Enter changes the process: relative paths
 * resolve differently after it.
 */
#include "store/GameFolderSearch.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QFileInfo>
#endif

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

#if defined(Q_OS_UNIX)

bool IsFolder(const QByteArray& path)
{
    struct stat status {};
    // stat follows links, so a link to a folder counts and a broken one does not.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Calls `visit` with the name of every entry of a folder but "." and "..",
// until it returns true; false when it never did or the folder cannot be read.
template <typename Visit>
bool AnyEntry(const QByteArray& folder, Visit visit)
{
    DIR* listing = ::opendir(folder.constData());
    if (listing == nullptr)
        return false;
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr)
            break;
        // Copied, because the next readdir may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        found = visit(name);
    }
    ::closedir(listing);
    return found;
}

#else

bool IsFolder(const QByteArray& path)
{
    return QFileInfo(GameFolderSearch::ShownPath(path)).isDir();
}

template <typename Visit>
bool AnyEntry(const QByteArray& folder, Visit visit)
{
    const QStringList names = QDir(GameFolderSearch::ShownPath(folder))
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (visit(GameFolderSearch::PathBytes(name)))
            return true;
    }
    return false;
}

#endif

} // namespace

namespace GameFolderSearch {

#if defined(Q_OS_UNIX)
QByteArray PathBytes(const QString& path)
{
    return QFile::encodeName(path);
}
#else
QByteArray PathBytes(const QString& path)
{
    return path.toUtf8();
}
#endif

QString ShownPath(const QByteArray& path)
{
    // On Unix this is for display only, as replaced bytes would no longer open the folder;
    // elsewhere it undoes PathBytes on the way to the disk.
    return QString::fromUtf8(path);
}

bool IsSlotFolderName(const QByteArray& name)
{
    constexpr char Prefix[] = "game_";
    // sizeof counts the closing null: 6 - 1 = 5, so names of 6 or 7 bytes pass the length check.
    constexpr qsizetype PrefixLength = sizeof Prefix - 1;
    if (name.size() < PrefixLength + 1 || name.size() > PrefixLength + 2)
        return false;
    for (qsizetype i = 0; i < PrefixLength; ++i) {
        if (LowerAscii(name[i]) != Prefix[i])
            return false;
    }
    const QByteArray number = name.mid(PrefixLength);
    if (number == "10")
        return true;
    // Two digits other than "10" fail on size here, and "GAME_0" fails on the lower bound.
    return number.size() == 1 && number[0] >= '1' && number[0] <= '9';
}

bool HoldsSavedGames(const QByteArray& folder)
{
    return AnyEntry(folder, [&folder](const QByteArray& name) {
        // The name is tested first, so the disk is asked only about matching entries.
        return IsSlotFolderName(name) && IsFolder(Joined(folder, name));
    });
}

Found Search(const QByteArray& folder)
{
    if (HoldsSavedGames(folder))
        return {Where::Here, {}};
    Found found;
    int holding = 0;
    // Stops at the second folder that holds saved games: the choice is then
    // the player's, not the editor's.
    AnyEntry(folder, [&](const QByteArray& name) {
        const QByteArray path = Joined(folder, name);
        if (IsFolder(path) && HoldsSavedGames(path)) {
            ++holding;
            found.inside = name;
        }
        return holding > 1;
    });
    // With two holders `inside` names the second, so the result is dropped for a fresh Nowhere.
    if (holding != 1)
        return {};
    found.where = Where::Inside;
    return found;
}

#if defined(Q_OS_UNIX)
Entered Enter(const QByteArray& folder)
{
    struct stat status {};
    // An empty path skips stat and leaves errno stale, hence the second isEmpty test. EACCES means
    // a folder on the way may not be searched.
    if (folder.isEmpty() || ::stat(folder.constData(), &status) != 0)
        return errno == EACCES && !folder.isEmpty() ? Entered::Refused : Entered::Missing;
    if (!S_ISDIR(status.st_mode))
        return Entered::NotAFolder;
    // stat needs no search permission on the folder itself, so chdir can still fail.
    return ::chdir(folder.constData()) == 0 ? Entered::Done : Entered::Refused;
}
#else
Entered Enter(const QByteArray& folder)
{
    const QFileInfo info(ShownPath(folder));
    // No errno is consulted here, so Refused comes only from setCurrent.
    if (folder.isEmpty() || !info.exists())
        return Entered::Missing;
    if (!info.isDir())
        return Entered::NotAFolder;
    return QDir::setCurrent(ShownPath(folder)) ? Entered::Done : Entered::Refused;
}
#endif

} // namespace GameFolderSearch
