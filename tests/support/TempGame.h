#pragma once

#include "DemoGame.h"
#include "store/FileSet.h"
#include "store/GameFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// The process's current directory as a game folder, opened now.
[[nodiscard]] GameFolder Here();

// A game directory in a temporary folder, made the process's current directory
// for as long as it lives (the editor reads slots below the current directory).
class TempGame {
public:
    enum class Place { Disk, Memory };
    // In memory where the system has a memory file system (/dev/shm), for
    // tests that write the slot thousands of times.
    explicit TempGame(Place place = Place::Disk);
    ~TempGame();
    TempGame(const TempGame&) = delete;
    TempGame& operator=(const TempGame&) = delete;

    [[nodiscard]] QString Dir() const { return m_dir.path(); }

    // Writes a slot; by default the demo slot of the same number in upper-case names.
    void WriteSlot(int slot, const DemoGame::Slot& files,
                   DemoGame::NameCase nameCase = DemoGame::NameCase::Upper);
    void WriteSlot(int slot, DemoGame::NameCase nameCase = DemoGame::NameCase::Upper);

    // Where a slot's file lies, as WriteSlot wrote it.
    [[nodiscard]] QString PathOf(int slot, FileId id,
                                 DemoGame::NameCase nameCase = DemoGame::NameCase::Upper) const;

    // Whole files, read back from disk.
    [[nodiscard]] static std::vector<std::uint8_t> ReadFile(const QString& path);
    static void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes);
    // Every entry of a folder by name: hidden ones (a temporary file left
    // over), links that lead nowhere and special files included.
    [[nodiscard]] static QStringList Entries(const QString& folder);

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};
