#pragma once

#include <QByteArray>

#include <memory>

struct FolderHandle;

// The game's folder, the one that holds the slot folders, held open: every
// load finds its slot folder in this very folder, wherever the process's
// current directory is later, and whatever its name turns into. Opened by
// its path's own bytes, so that a name the system's encoding cannot show is
// opened all the same; "." is the current directory.
class GameFolder {
public:
    // No folder: every load from it is not found.
    GameFolder() = default;
    explicit GameFolder(const QByteArray& path);

    // False when the path is no folder, or cannot be opened.
    [[nodiscard]] bool IsOpen() const;

    // The open folder, shared by every copy.
    [[nodiscard]] const std::shared_ptr<const FolderHandle>& Handle() const { return m_handle; }

private:
    std::shared_ptr<const FolderHandle> m_handle;
};
