#pragma once

#include <QString>

class FileStore;
class Prompter;
class SubsModel;

// The subs dialog over craft.dat: opening it and taking its edits over.
namespace Subs {

inline const QString MissionSaveMessage = QStringLiteral(
    "This game was saved during a mission: its subs can be edited only in a game saved on the world map.");

// What opening the dialog needs of the loaded game. A game saved during a
// mission is refused. Unless craft.dat has been read since the load, it is
// read from the slot folder now (a missing one is not found, never created);
// later openings keep its working image, edits not yet saved included. On a
// refusal the user has been told, and nothing has changed.
[[nodiscard]] bool Open(FileStore& store, Prompter& prompter);

// OK: the dialog's edits become craft.dat's working image and the file is
// marked changed. Returns whether any byte changed; when none did, neither
// the image nor the flag is touched.
[[nodiscard]] bool Commit(const SubsModel& subs, FileStore& store);

} // namespace Subs
