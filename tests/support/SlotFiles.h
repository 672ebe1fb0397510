#pragma once

#include "session/LeastLengths.h"
#include "store/FileSet.h"
#include "store/FileStore.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QString>

#include <cstddef>
#include <utility>

// What the tests and the benchmarks ask of a slot beside the editor itself.

// The path of a file of a slot: the start directory, the slot's folder and the
// file's name, each found as the store finds it. Paths are in Qt's form, parts
// joined by '/' on every platform.
[[nodiscard]] inline QString SlotPath(const QString& startDirectory, int slot, const QString& fileName)
{
    const QString folder = SlotFolder::FolderPath(startDirectory, slot);
    return QDir(folder).filePath(SlotFolder::EntryName(folder, fileName));
}

// The least length the editor's store accepts of a file.
[[nodiscard]] inline std::size_t LeastLength(FileId id)
{
    return LeastLengths()[FileSet::Index(id)];
}

// A store holding one file as given, the other files empty: what the edit
// commands are handed when a test drives one of them alone.
[[nodiscard]] inline FileStore StoreHolding(FileId id, SavedGameFile file)
{
    FileStore store(LeastLengths());
    store.File(id) = std::move(file);
    return store;
}
