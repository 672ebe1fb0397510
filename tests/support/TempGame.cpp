/*
 * Gives a test a temporary game directory and makes it the process's current directory until the
 * object is destroyed. Slots are written there through DemoGame, and the static helpers read,
 * write and list whole files by path. A step that fails is reported as a GoogleTest failure and
 * not as a return value. The current directory belongs to the whole process, so two of these
 * objects alive at once must be destroyed in reverse order of creation.
 */
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString TemplateFor(TempGame::Place place)
{
    // The shared-memory folder is used only when it exists and can be written; otherwise Memory
    // quietly falls back to the ordinary temporary folder.
    const QString memory = QStringLiteral("/dev/shm");
    const QFileInfo info(memory);
    const QString parent = place == TempGame::Place::Memory && info.isDir() && info.isWritable() ? memory
                                                                                              : QDir::tempPath();
    return parent + QStringLiteral("/kelpmark-test-XXXXXX");
}

} // namespace

// The old directory is read while the members are initialised, before setCurrent changes it.
TempGame::TempGame(Place place) : m_dir(TemplateFor(place)), m_previousDir(QDir::currentPath())
{
    EXPECT_TRUE(m_dir.isValid());
    EXPECT_TRUE(QDir::setCurrent(m_dir.path()));
}

TempGame::~TempGame()
{
    // This runs before m_dir is destroyed, so the process has left the folder by the time
    // QTemporaryDir removes it.
    QDir::setCurrent(m_previousDir);
}

void TempGame::WriteSlot(int slot, const DemoGame::Slot& files, DemoGame::NameCase nameCase)
{
    ASSERT_TRUE(DemoGame::WriteSlot(m_dir.path(), slot, files, nameCase));
}

void TempGame::WriteSlot(int slot, DemoGame::NameCase nameCase)
{
    WriteSlot(slot, DemoGame::MakeSlot(slot), nameCase);
}

QString TempGame::PathOf(int slot, FileId id, DemoGame::NameCase nameCase) const
{
    return DemoGame::WrittenPath(m_dir.path(), slot, id, nameCase);
}

QStringList TempGame::Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::vector<std::uint8_t> TempGame::ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty vector, just as an empty file does; only the recorded
    // failure tells them apart.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

void TempGame::WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    const auto size = static_cast<qint64>(bytes.size());
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), size), size);
}

GameFolder Here()
{
    return GameFolder(QByteArrayLiteral("."));
}
