#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class FileStore;
class Prompter;
struct SavedGameFile;

// The money amount of liglob.dat and the command that sets it.

// The highest amount the command stores.
inline constexpr std::int32_t MoneyLimit = 1'000'000'000;

// The money amount in liglob.dat's working image.
[[nodiscard]] std::int32_t ReadMoney(const SavedGameFile& liglob);

// The money line of the main window: "Money: " and the amount with thousands separators.
[[nodiscard]] QString MoneyLine(const SavedGameFile& liglob);

// The amount an answer stands for, or nothing when the box must come back:
// commas and blanks are ignored, the number at the start is read, a fraction
// rounds half to even, and it must lie from -2,147,483,648 to MoneyLimit.
[[nodiscard]] std::optional<std::int32_t> AskedAmount(const QString& answer);

// Asks for a new amount until one is acceptable, then writes it into
// liglob.dat's working image and marks the file changed. Returns false, with
// nothing changed, on Cancel or an empty answer.
[[nodiscard]] bool SetMoney(FileStore& store, Prompter& prompter);
