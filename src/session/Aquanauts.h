#pragma once

#include <QString>

#include <memory>

class AquanautModel;
class FileStore;
class Prompter;

// The aquanaut roster over soldier.dat: opening it and taking its edits over.
namespace Aquanauts {

inline const QString MissionSaveMessage = QStringLiteral(
    "This game was saved during a mission: its aquanauts can be edited only in a game saved on the world map.");

// Whether soldier.dat has been read since the game was loaded; a load starts
// it over, so that the first opening reads the new game's file.
struct RosterState {
    bool read = false;
};

// Opens the roster on the loaded game. A game saved during a mission is
// refused. The first opening since the load reads soldier.dat from the slot
// folder; later ones keep its working image, edits not yet saved included. On
// a refusal the user has been told, and nothing has changed.
[[nodiscard]] bool Open(FileStore& store, RosterState& state, Prompter& prompter);

// The roster's table over soldier.dat's working image as it is now.
[[nodiscard]] std::unique_ptr<AquanautModel> Roster(const FileStore& store);

// OK: the roster's edits become soldier.dat's working image and the file is
// marked changed. Returns whether anything changed; when nothing did, neither
// the image nor the flag is touched.
[[nodiscard]] bool Commit(const AquanautModel& roster, FileStore& store);

} // namespace Aquanauts
