/*
 * Carries out the windows' commands: each one checks that the present state allows it, lets the
 * edit code work on the images in m_store and returns what the views must redraw. The main
 * window's editing commands test Editing(), which turns false while the diplomacy window or a
 * table dialog is up; the commands of those windows test for their own object instead, so the
 * matching Open must have succeeded first. The table dialogs edit a model and write back on OK
 * alone, while the diplomacy window edits diplom.dat in place and puts a snapshot back on Cancel.
 * m_gameLoaded gates the edits, m_gameShown the captions.
 */
#include "session/EditorSession.h"

#include "common/Prompter.h"
#include "formats/BaseFile.h"
#include "formats/DiplomFile.h"
#include "session/tables/AquanautModel.h"
#include "session/base/BaseName.h"
#include "session/header/HeaderLines.h"
#include "session/LeastLengths.h"
#include "session/header/Money.h"
#include "session/header/SaveName.h"
#include "session/SpokenNames.h"
#include "session/tables/StoresModel.h"
#include "session/tables/SubsModel.h"
#include "session/tables/TableFile.h"

#include <utility>

namespace {

const QString AquanautsMissionMessage = QStringLiteral(
    "This game was saved during a mission: its aquanauts can be edited only in a game saved on the world map.");
const QString SubsMissionMessage = QStringLiteral(
    "This game was saved during a mission: its subs can be edited only in a game saved on the world map.");

// Cancel, Escape and every other way of closing a table dialog but OK: its
// model goes, and nothing else changes.
template <class Model>
Changes Dropped(std::unique_ptr<Model>& model, Change dialog)
{
    // A second close, or a close after OK has already dropped the model, reports nothing, so the
    // views are not told twice.
    if (!model)
        return {};
    model.reset();
    return dialog;
}

const DiplomFile::Country& CountryOf(int row)
{
    // The row must have passed IsRow: a negative one would turn into a huge index in the cast.
    return DiplomFile::Countries[static_cast<std::size_t>(row)];
}

bool IsRow(int row)
{
    return row >= 0 && row < DiplomFile::CountryCount;
}

bool IsCell(int cell)
{
    return cell >= 0 && cell < BaseFile::CellCount;
}

// Where a funding or change field of a row lies: its high and low byte.
std::pair<std::size_t, std::size_t> AmountAt(int row, CountryField field)
{
    // Any field but Funding gets the change bytes, Status too, so callers must deal with Status
    // before they come here.
    const DiplomFile::Country& country = CountryOf(row);
    if (field == CountryField::Funding)
        return {country.fundingHigh, country.fundingLow};
    return {country.changeHigh, country.changeLow};
}

} // namespace

// The save line is kept as text, so it needs its prefix from the start; the money and base lines
// are worked out afresh on each call.
EditorSession::EditorSession(Prompter& prompter, GameFolder gameFolder)
    : m_prompter(prompter), m_gameFolder(std::move(gameFolder)), m_store(LeastLengths()),
      m_saveLine(HeaderLine::SavePrefix)
{
}

// Defined here because the header only declares the three models, and unique_ptr needs their full
// types to delete them.
EditorSession::~EditorSession() = default;

QString EditorSession::MoneyLine() const
{
    // The leading :: picks the free function; the bare name would find this member, which takes no
    // argument.
    return m_gameLoaded ? ::MoneyLine(m_store.File(FileId::Liglob)) : HeaderLine::MoneyPrefix;
}

QString EditorSession::BaseLine() const
{
    return m_gameLoaded ? HeaderLine::BaseNameLine(Image(FileId::Base), m_currentBase) : HeaderLine::BasePrefix;
}

QString EditorSession::CellCaption(int cell) const
{
    if (!m_gameShown || !IsCell(cell))
        return {};
    return BaseFile::CellCaption(Image(FileId::Base), m_currentBase, cell);
}

QString EditorSession::CellSpokenName(int cell) const
{
    if (!IsCell(cell))
        return {};
    if (!m_gameShown)
        return Spoken::CellPlace(cell);
    return Spoken::CellName(Image(FileId::Base), m_currentBase, cell);
}

bool EditorSession::BaseSelectable(int base) const
{
    // The range is tested before the index is used: base 1 reads entry 0, and base 0 would read in
    // front of the array.
    return m_gameLoaded && base >= 1 && base <= BaseFile::BaseCount && m_baseInUse[static_cast<std::size_t>(base - 1)];
}

QString EditorSession::BaseButtonName(int base) const
{
    if (base < 1 || base > BaseFile::BaseCount)
        return {};
    if (!m_gameShown)
        return Spoken::ShowBaseText(base);
    return Spoken::BaseButtonName(Image(FileId::Base), base);
}

QString EditorSession::PanelTitle() const
{
    // Reads the byte now in base.dat's image, so the title keeps naming the old facility while
    // PendingFacilityText already names the pick.
    return m_openCell ? ChangePanel::FacilityText(Image(FileId::Base)[m_openCell->facilityAt]) : QString();
}

QString EditorSession::PanelSpokenName() const
{
    return m_openCell ? ChangePanel::PanelAccessibleName(m_openCellNumber, Image(FileId::Base)[m_openCell->facilityAt])
                      : QString();
}

QString EditorSession::PendingFacilityText() const
{
    return m_openCell ? ChangePanel::FacilityText(m_openCell->pendingFacility) : QString();
}

QString EditorSession::PendingDaysText() const
{
    return m_openCell ? ChangePanel::DaysListText(m_openCell->pendingDays) : QString();
}

int EditorSession::PendingFacilityEntry() const
{
    return m_openCell ? ChangePanel::FacilityEntryOf(m_openCell->pendingFacility) : -1;
}

int EditorSession::PendingDaysEntry() const
{
    return m_openCell ? ChangePanel::DaysEntryOf(m_openCell->pendingDays) : -1;
}

QString EditorSession::DiplomacyCaption(int row, CountryField field) const
{
    if (!m_gameShown || !IsRow(row))
        return {};
    const std::vector<std::uint8_t>& image = Image(FileId::Diplom);
    if (field == CountryField::Status)
        return DiplomFile::StatusCaption(image, CountryOf(row));
    const auto [high, low] = AmountAt(row, field);
    return DiplomFile::AmountCaption(image, high, low);
}

QString EditorSession::DiplomacySpokenName(int row, CountryField field) const
{
    if (!m_gameShown || !IsRow(row))
        return {};
    return Spoken::CountryValueName(Image(FileId::Diplom), row, field);
}

// Returns the change so that callers can join it to their own result; it is reported even when
// Save was enabled already.
Changes EditorSession::EnableSave()
{
    m_saveEnabled = true;
    return Change::SaveState;
}

Changes EditorSession::ChooseSlot(int slot)
{
    if (m_gameLoaded || slot < 1 || slot > 10)
        return {};
    m_slot = slot;
    return Change::Slot;
}

Changes EditorSession::LoadGame()
{
    // A loaded game stops the call before the store is read, so a load cannot replace images being
    // edited; BackToSlotChoice must come first.
    if (m_gameLoaded || !m_store.LoadGame(m_gameFolder, m_slot, m_prompter))
        return {};
    return ShowLoadedGame();
}

Changes EditorSession::ShowLoadedGame()
{
    Changes changes = Change::Editing | Change::SaveLine | Change::MoneyLine | Change::BaseLine | Change::Grid
        | Change::BaseButtons | Change::SaveState;
    // Tested before the reset below, after which an open panel could no longer be told from a
    // closed one and its closing would go unreported.
    if (m_openCell)
        changes |= Change::Panel;
    m_gameLoaded = true;
    m_gameShown = true;
    m_currentBase = 1;
    m_saveEnabled = false;
    m_openCell.reset();
    // Taken once for each load: BaseSelectable answers from these flags and does not look at
    // base.dat again.
    for (int n = 1; n <= BaseFile::BaseCount; ++n)
        m_baseInUse[static_cast<std::size_t>(n - 1)] = BaseFile::RecordInUse(Image(FileId::Base), n);
    m_saveLine = HeaderLine::SaveInfoLine(Image(FileId::SaveInfo));
    return changes;
}

Changes EditorSession::BackToSlotChoice()
{
    if (!Editing())
        return {};
    // Grid is left out because m_gameShown and m_currentBase stay as they are, so the captions
    // come out the same.
    Changes changes = Change::Editing | Change::SaveLine | Change::MoneyLine | Change::BaseLine | Change::SaveState;
    if (m_openCell)
        changes |= Change::Panel;
    m_gameLoaded = false;
    m_saveEnabled = false;
    m_openCell.reset();
    m_saveLine = HeaderLine::SavePrefix;
    return changes;
}

Changes EditorSession::SelectBase(int base)
{
    if (!Editing() || !BaseSelectable(base))
        return {};
    // An open panel is not closed: it holds the positions found when it opened, so its title still
    // reads the cell of the base it was opened on.
    m_currentBase = base;
    return Change::BaseLine | Change::Grid;
}

Changes EditorSession::OpenCell(int cell)
{
    if (!Editing() || !IsCell(cell))
        return {};
    // Opening a cell while the panel is open on another replaces it, and the picks made there are
    // lost.
    m_openCell = ChangePanel::Open(Image(FileId::Base), m_currentBase, cell);
    m_openCellNumber = cell;
    return Change::Panel;
}

Changes EditorSession::PickFacility(std::size_t entry)
{
    if (!Editing() || !m_openCell || entry >= ChangePanel::FacilityEntries().size())
        return {};
    // The pick goes into the open cell's pending values alone; base.dat's image waits for
    // ApplyChange, so there is no change to report.
    ChangePanel::PickFacility(*m_openCell, entry);
    return {};
}

Changes EditorSession::PickDays(std::size_t entry)
{
    if (!Editing() || !m_openCell || entry >= ChangePanel::DaysEntries().size())
        return {};
    ChangePanel::PickDays(*m_openCell, entry);
    return {};
}

Changes EditorSession::ApplyChange()
{
    if (!Editing() || !m_openCell)
        return {};
    // Must come before the reset, since the pending values to be written live in m_openCell.
    ChangePanel::Apply(m_store, *m_openCell);
    m_openCell.reset();
    return Change::Grid | Change::Panel | EnableSave();
}

Changes EditorSession::CancelChange()
{
    if (!Editing() || !m_openCell)
        return {};
    m_openCell.reset();
    return Change::Panel;
}

Changes EditorSession::ChangeMoney()
{
    if (!Editing() || !SetMoney(m_store, m_prompter))
        return {};
    return Change::MoneyLine | EnableSave();
}

Changes EditorSession::ChangeBaseName()
{
    if (!Editing() || !RenameBase(m_store, m_currentBase, m_prompter))
        return {};
    // The base buttons are reported too, because the names they are read with come from base.dat's
    // image.
    return Change::BaseLine | Change::BaseButtons | EnableSave();
}

Changes EditorSession::ChangeSaveName()
{
    if (!Editing() || !RenameSave(m_store, m_prompter))
        return {};
    // The stored line has to be rebuilt here, or it would go on showing the old name.
    m_saveLine = RenamedSaveInfoLine(Image(FileId::SaveInfo));
    return Change::SaveLine | EnableSave();
}

// Save is enabled, and shown so, before the confirmation is shown.
Changes EditorSession::RunUnlock(Unlock::Command command)
{
    if (!Editing() || !Unlock::Apply(command, m_store, m_prompter))
        return {};
    const Changes changes = EnableSave();
    // The same set is also returned below, so a view that handles both redraws twice and must be
    // able to repeat it without harm.
    emit ChangedBeforeMessage(changes);
    Unlock::Confirm(command, m_prompter);
    return changes;
}

Changes EditorSession::Save(bool makeBackups)
{
    if (!Editing() || !m_saveEnabled || !m_store.Save(makeBackups, m_prompter))
        return {};
    m_saveEnabled = false;
    return Change::SaveState;
}

Changes EditorSession::ShowAbout()
{
    m_prompter.Tell(QStringLiteral("This program is Version 1.00. It is written and looked after by the "
                                   "Kelpmark Edit team, kelpmark-edit@example.org."),
                    QStringLiteral("About Kelpmark Editor"));
    return {};
}

Changes EditorSession::OpenDiplomacy()
{
    if (!Editing())
        return {};
    // From here Editing() is false, so no main window command can edit diplom.dat until the window
    // closes; putting the whole snapshot back on Cancel therefore undoes this window's edits
    // alone.
    m_diplomacy.emplace(m_store);
    return Change::Diplomacy;
}

Changes EditorSession::EditStatus(int row)
{
    if (!m_diplomacy || !IsRow(row)
        || ::EditStatus(m_store.File(FileId::Diplom), CountryOf(row), m_prompter) == StatusEdit::Cancelled)
        return {};
    // The whole row is reported because an entry of 0 clears funding and change along with the
    // status.
    return Change::DiplomacyRow;
}

// An accepted amount enables Save at once; the button shows the field afresh either way.
Changes EditorSession::EditAmount(int row, CountryField field)
{
    if (!m_diplomacy || !IsRow(row) || field == CountryField::Status)
        return {};
    const auto [high, low] = AmountAt(row, field);
    Changes changes = Change::DiplomacyRow;
    // DiplomacyCancel does not take this back: Save stays enabled after it.
    if (AskAmount(m_store, high, low, m_prompter))
        changes |= EnableSave();
    return changes;
}

Changes EditorSession::DiplomacyOk()
{
    if (!m_diplomacy)
        return {};
    m_diplomacy->Accept();
    m_diplomacy.reset();
    return Change::Diplomacy | EnableSave();
}

Changes EditorSession::DiplomacyCancel()
{
    if (!m_diplomacy)
        return {};
    // The snapshot belongs to m_diplomacy, so it has to be put back before the reset destroys it.
    m_diplomacy->Discard();
    m_diplomacy.reset();
    return Change::Diplomacy;
}

Changes EditorSession::OpenStores()
{
    if (!Editing())
        return {};
    m_stores = std::make_unique<StoresModel>(Image(FileId::Base));
    (void)m_stores->SetBase(m_currentBase);
    return Change::Stores;
}

Changes EditorSession::StoresOk()
{
    if (!m_stores)
        return {};
    // This writes straight into the working image without passing the store along, so the file is
    // marked here; Save writes marked files only.
    const bool written = m_stores->CommitInto(m_store.File(FileId::Base).working);
    if (written)
        m_store.MarkChanged(FileId::Base);
    m_stores.reset();
    return TableClosed(Change::Stores, written);
}

Changes EditorSession::StoresCancel()
{
    return Dropped(m_stores, Change::Stores);
}

Changes EditorSession::OpenAquanauts()
{
    // Comes before the model is built, because the first opening since the load is what reads
    // soldier.dat into the store.
    if (!Editing() || !TableFile::Open(m_store, m_prompter, FileId::Soldier, AquanautsMissionMessage))
        return {};
    // Built from the working images, so edits not yet saved show in the roster; of the three
    // files, OK writes soldier.dat alone.
    m_roster = std::make_unique<AquanautModel>(Image(FileId::Soldier), Image(FileId::Loc), Image(FileId::Base));
    return Change::Aquanauts;
}

// The table shows what the roster changes as the roster tells it.
Changes EditorSession::HealAquanauts()
{
    // Tests the roster and not Editing(), which is false for as long as the roster is open.
    if (m_roster)
        m_roster->HealAll();
    return {};
}

Changes EditorSession::TrainAquanauts(const std::vector<int>& rows)
{
    if (m_roster)
        m_roster->TrainToCaps(rows);
    return {};
}

Changes EditorSession::AquanautsOk()
{
    if (!m_roster)
        return {};
    // The image belongs to the model, so it is committed before the model is dropped.
    const bool written = TableFile::Commit(m_roster->Image(), m_store, FileId::Soldier);
    m_roster.reset();
    return TableClosed(Change::Aquanauts, written);
}

Changes EditorSession::AquanautsCancel()
{
    return Dropped(m_roster, Change::Aquanauts);
}

Changes EditorSession::OpenSubs()
{
    if (!Editing() || !TableFile::Open(m_store, m_prompter, FileId::Craft, SubsMissionMessage))
        return {};
    m_subs = std::make_unique<SubsModel>(Image(FileId::Craft), Image(FileId::Loc), Image(FileId::Base));
    return Change::Subs;
}

// The table shows what the dialog's model changes as the model tells it.
Changes EditorSession::ServiceSubs(const std::vector<int>& rows)
{
    // The servicing stays in the model until SubsOk commits it, so SubsCancel can drop it without
    // restoring anything.
    if (m_subs)
        m_subs->Service(rows);
    return {};
}

Changes EditorSession::ServiceAllSubs()
{
    if (m_subs)
        m_subs->ServiceAll();
    return {};
}

Changes EditorSession::SubsOk()
{
    if (!m_subs)
        return {};
    const bool written = TableFile::Commit(m_subs->Image(), m_store, FileId::Craft);
    m_subs.reset();
    return TableClosed(Change::Subs, written);
}

Changes EditorSession::SubsCancel()
{
    return Dropped(m_subs, Change::Subs);
}

// A table dialog's OK: Save is enabled when it wrote any byte.
Changes EditorSession::TableClosed(Change dialog, bool written)
{
    // With nothing written, Save keeps its state: after a money edit, an unchanged stores dialog
    // closed with OK leaves it enabled.
    return written ? dialog | EnableSave() : Changes(dialog);
}
