#pragma once

#include <QString>

class AquanautModel;
class FileStore;
class Prompter;

// The aquanaut roster over soldier.dat: opening it and taking its edits over.
namespace Aquanauts {

inline const QString MissionSaveMessage = QStringLiteral(
    "This game was saved during a mission: its aquanauts can be edited only in a game saved on the world map.");

// What opening the roster needs of the loaded game. A game saved during a
// mission is refused. Unless soldier.dat has been read since the load, it is
// read from the slot folder now; later openings keep its working image, edits
// not yet saved included. On a refusal the user has been told, and nothing has
// changed.
[[nodiscard]] bool Open(FileStore& store, Prompter& prompter);

// OK: the roster's edits become soldier.dat's working image and the file is
// marked changed. Returns whether anything changed; when nothing did, neither
// the image nor the flag is touched.
[[nodiscard]] bool Commit(const AquanautModel& roster, FileStore& store);

} // namespace Aquanauts
