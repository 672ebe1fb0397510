#pragma once

#include "session/base/ChangePanel.h"
#include "session/CountryEdits.h"
#include "session/Unlock.h"
#include "store/FileStore.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class AquanautModel;
class Prompter;
class StoresModel;
class SubsModel;

// What an operation of the session changed, so that a view redraws just that.
enum class Change : unsigned {
    Slot = 1u << 0,        // the slot chosen for Load Game
    Editing = 1u << 1,     // whether a game is loaded: the slot row, the grid, the editing menus
    SaveLine = 1u << 2,    // the save-info header line
    MoneyLine = 1u << 3,   // the money header line
    BaseLine = 1u << 4,    // the base name header line
    Grid = 1u << 5,        // the 36 captions of the current base
    BaseButtons = 1u << 6, // which bases can be chosen, and the names they are read with
    SaveState = 1u << 7,   // whether Save can be chosen
    Panel = 1u << 8,       // the change panel opened on a cell, or closed
    DiplomacyRow = 1u << 9, // the captions of the diplomacy row just edited
    Diplomacy = 1u << 10,  // the diplomacy window opened or closed
    Aquanauts = 1u << 11,  // the aquanaut roster opened or closed
    Subs = 1u << 12,       // the subs dialog opened or closed
    Stores = 1u << 13,     // the stores dialog opened or closed
};

class Changes {
public:
    constexpr Changes() = default;
    constexpr Changes(Change change) : m_bits(static_cast<unsigned>(change)) {}
    [[nodiscard]] friend constexpr Changes operator|(Changes a, Changes b) { return Changes(a.m_bits | b.m_bits); }
    Changes& operator|=(Changes other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    [[nodiscard]] constexpr bool Has(Change change) const { return (m_bits & static_cast<unsigned>(change)) != 0; }
    [[nodiscard]] constexpr bool None() const { return m_bits == 0; }
    [[nodiscard]] constexpr bool operator==(const Changes&) const = default;

private:
    constexpr explicit Changes(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

[[nodiscard]] constexpr Changes operator|(Change a, Change b)
{
    return Changes(a) | Changes(b);
}

// One editing session of the editor: the slot's files, which slot and base are
// current, the change panel's open cell, whether Save can be chosen and the
// diplomacy window's snapshot. Every command of the two windows is one
// operation here; each returns what it changed. Questions and messages go
// through the Prompter. An operation whose control the windows would not offer
// in the present state (Save while it is disabled, an edit with no game)
// changes nothing.
//
// The changed flags and Save: every edit of a working image marks its file
// changed through FileStore::MarkChanged and enables Save; only a successful
// load clears the flags, and it disables Save. Save writes every file marked
// changed since the load and disables Save again, clearing no flag, so an edit
// after it enables Save and the next Save writes all of them once more. A
// cancelled question, Cancel of the change panel or of the diplomacy window
// and an OK that changes no byte (the stores, the roster) neither mark nor enable.
class EditorSession : public QObject {
    Q_OBJECT
public:
    // Load Game reads the slots of the game folder; by default the current
    // directory as it is when the session is made.
    explicit EditorSession(Prompter& prompter, GameFolder gameFolder = GameFolder(QByteArrayLiteral(".")));
    ~EditorSession() override;

    [[nodiscard]] FileStore& Store() { return m_store; }
    [[nodiscard]] const FileStore& Store() const { return m_store; }

    // ---- the state the windows show

    [[nodiscard]] int Slot() const { return m_slot; }
    [[nodiscard]] bool GameLoaded() const { return m_gameLoaded; }
    [[nodiscard]] int CurrentBase() const { return m_currentBase; }
    [[nodiscard]] bool SaveEnabled() const { return m_saveEnabled; }
    [[nodiscard]] bool PanelOpen() const { return m_openCell.has_value(); }
    [[nodiscard]] bool DiplomacyOpen() const { return m_diplomacy.has_value(); }
    // The open aquanaut roster, or nullptr.
    [[nodiscard]] AquanautModel* Roster() const { return m_roster.get(); }
    // The open subs dialog's table, or nullptr.
    [[nodiscard]] SubsModel* Subs() const { return m_subs.get(); }
    // The open stores dialog's model, or nullptr.
    [[nodiscard]] StoresModel* Stores() const { return m_stores.get(); }
    // A game is loaded and neither the diplomacy window nor a table dialog is
    // up: the main window's commands work.
    [[nodiscard]] bool Editing() const { return m_gameLoaded && !m_diplomacy && !m_roster && !m_subs && !m_stores; }

    // The header lines: the prefixes alone while no game is loaded.
    [[nodiscard]] const QString& SaveLine() const { return m_saveLine; }
    [[nodiscard]] QString MoneyLine() const;
    [[nodiscard]] QString BaseLine() const;

    // Whether a game has been shown since the session began; the grid and the
    // base buttons keep showing the last one after Load (back to the slot choice).
    [[nodiscard]] bool GameShown() const { return m_gameShown; }

    // A grid cell of the current base (cells row by row, 0 to 35); before any
    // game is shown, it is read by its place alone.
    [[nodiscard]] QString CellCaption(int cell) const;
    [[nodiscard]] QString CellSpokenName(int cell) const;
    // Base 1 to 8: whether its button can be chosen, and what it is read as
    // ("Show Base 3" before any game is shown).
    [[nodiscard]] bool BaseSelectable(int base) const;
    [[nodiscard]] QString BaseButtonName(int base) const;

    // The open panel: its caption, what it is read as, and the texts of its two lists.
    [[nodiscard]] QString PanelTitle() const;
    [[nodiscard]] QString PanelSpokenName() const;
    [[nodiscard]] QString PendingFacilityText() const;
    [[nodiscard]] QString PendingDaysText() const;
    // The entries the two lists stand on as the panel opens (-1: none), which
    // Up and Down move from.
    [[nodiscard]] int PendingFacilityEntry() const;
    [[nodiscard]] int PendingDaysEntry() const;
    // The cell the panel is open on, or was open on last (0 to 35).
    [[nodiscard]] int PanelCell() const { return m_openCellNumber; }

    // A value of a diplomacy row (0 to 15) as its button shows it and as it is read.
    [[nodiscard]] QString DiplomacyCaption(int row, CountryField field) const;
    [[nodiscard]] QString DiplomacySpokenName(int row, CountryField field) const;

    // ---- the main window's commands

    Changes ChooseSlot(int slot);
    // Reads the chosen slot; on success shows it: base 1, the panel closed, Save disabled.
    Changes LoadGame();
    // The showing side of Load Game once the store holds the slot's files.
    Changes ShowLoadedGame();
    // The Load menu: back to the slot choice, nothing loaded. It closes the
    // change panel without a Cancel: the panel's lists stay as they stand.
    Changes BackToSlotChoice();
    Changes SelectBase(int base);
    Changes OpenCell(int cell);
    // A pick of an entry of the facility list or of the days list.
    Changes PickFacility(std::size_t entry);
    Changes PickDays(std::size_t entry);
    Changes ApplyChange();
    Changes CancelChange();
    Changes ChangeMoney();
    Changes ChangeBaseName();
    Changes ChangeSaveName();
    Changes RunUnlock(Unlock::Command command);
    // After a failure Save stays enabled, so that Save again starts over.
    Changes Save(bool makeBackups);
    Changes ShowAbout();

    // ---- the diplomacy window's

    // Takes the snapshot of diplom.dat's working image.
    Changes OpenDiplomacy();
    Changes EditStatus(int row);
    Changes EditAmount(int row, CountryField field);
    // OK: the edits stay, diplom.dat is marked changed and Save enabled.
    Changes DiplomacyOk();
    // Cancel, and every other way of closing the window: the edits since it opened are undone.
    Changes DiplomacyCancel();

    // ---- the stores dialog's

    // Opens the stores and staff of the bases in use over base.dat's working
    // image, on the current base.
    Changes OpenStores();
    // OK: the counts and staff changed in the model go into base.dat's working
    // image, which is marked changed, and Save is enabled; an OK with no change
    // writes nothing. The grid and the header lines stay as they are.
    Changes StoresOk();
    // Cancel, Escape and every other way of closing it: nothing changes.
    Changes StoresCancel();

    // ---- the aquanaut roster's

    // Opens the roster over soldier.dat, read from the slot on the first
    // opening since the load; refused for a game saved during a mission.
    Changes OpenAquanauts();
    // Heal All, and Train Selected to the Caps on the roster's rows.
    Changes HealAquanauts();
    Changes TrainAquanauts(const std::vector<int>& rows);
    // OK: the roster's edits go into soldier.dat's working image; when any
    // byte changed, the file is marked changed and Save enabled.
    Changes AquanautsOk();
    // Cancel, Escape and every other way of closing it: nothing changes.
    Changes AquanautsCancel();

    // ---- the subs dialog's

    // Opens the subs over craft.dat, read from the slot on the first opening
    // since the load; refused for a game saved during a mission.
    Changes OpenSubs();
    // Service Selected on the table's rows, and Service All.
    Changes ServiceSubs(const std::vector<int>& rows);
    Changes ServiceAllSubs();
    // OK: the dialog's edits go into craft.dat's working image; when any
    // byte changed, the file is marked changed and Save enabled.
    Changes SubsOk();
    // Cancel, Escape and every other way of closing it: nothing changes.
    Changes SubsCancel();

signals:
    // An operation has changed this and tells the player something before it
    // returns: the views show the change now, while the message is up.
    void ChangedBeforeMessage(Changes changes);

private:
    [[nodiscard]] const std::vector<std::uint8_t>& Image(FileId id) const { return m_store.File(id).working; }
    Changes EnableSave();
    Changes TableClosed(Change dialog, bool written);

    Prompter& m_prompter;
    GameFolder m_gameFolder;
    FileStore m_store;
    int m_slot = 1;
    bool m_gameLoaded = false;
    bool m_gameShown = false;
    int m_currentBase = 1;
    bool m_saveEnabled = false;
    QString m_saveLine;
    std::array<bool, 8> m_baseInUse{};
    std::optional<ChangePanel::OpenCell> m_openCell;
    int m_openCellNumber = 0;
    std::optional<DiplomacyEdit> m_diplomacy;
    std::unique_ptr<AquanautModel> m_roster;
    std::unique_ptr<SubsModel> m_subs;
    std::unique_ptr<StoresModel> m_stores;
};
