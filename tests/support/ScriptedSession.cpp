/*
 * Drives an editor session through a chain of steps picked by a stream of choices and compares it,
 * after each step, with a model of its own. Run builds a slot folder on disk, then ChooseStep
 * picks what the open windows permit and RunStep carries it out. KnownFile holds bytes read
 * straight from the disk and which of them commands may alter; m_disk holds the last scan. Steps
 * that touch the disk go through DiskBefore, the session's call, Rescan and the checks, then Learn
 * for files just read. Deviations are collected as faults in the Report.
 */
#include "support/ScriptedSession.h"

#include "support/DiskBudget.h"
#include "support/DiskSnapshot.h"
#include "support/TypedAnswers.h"

#include "DemoGame.h"
#include "common/Prompter.h"
#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "formats/CraftFile.h"
#include "formats/DiplomFile.h"
#include "formats/LiglobFile.h"
#include "formats/SaveInfoFile.h"
#include "formats/SoldierFile.h"
#include "session/tables/AquanautModel.h"
#include "session/EditorSession.h"
#include "session/LeastLengths.h"
#include "support/SlotFiles.h"
#include "session/tables/StoresModel.h"
#include "session/tables/SubsModel.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include <cstring>

#include <sys/stat.h>


namespace ScriptedSession {

// Turns the next one, two or four input bytes, low byte first, into a number below the bound.
// Bytes 2C 01 with a bound of 1000 give 0x012C, so 300. Bytes missing at the end count as zero, so
// a used-up input gives 0, the first option of a choice. The bound must not be 0, as the value is
// divided by it.
std::uint32_t InputChoices::Below(std::uint32_t bound)
{
    // The width follows from the bound alone: 256 options fit one byte, 257 need two.
    // RandomChoices must use the same widths, or its recordings would be read back out of step.
    const int width = bound <= 0x100u ? 1 : bound <= 0x10000u ? 2 : 4;
    std::uint32_t value = 0;
    for (int i = 0; i < width && m_at < m_input.size(); ++i)
        value |= static_cast<std::uint32_t>(m_input[m_at++]) << (8 * i);
    return value % bound;
}

// Draws a number below the bound and records it in the form InputChoices reads. The recorded value
// is already reduced, so reading it back gives the same number: a draw of 57 with a bound of 10
// becomes 7, is stored as the byte 7, and 7 % 10 is 7 again.
std::uint32_t RandomChoices::Below(std::uint32_t bound)
{
    // Once the allowed number of choices is used up the answer is 0 and nothing is recorded, which
    // matches what InputChoices gives past the end of its bytes.
    if (m_left == 0)
        return 0;
    --m_left;
    const std::uint32_t value = static_cast<std::uint32_t>(m_random()) % bound;
    const int width = bound <= 0x100u ? 1 : bound <= 0x10000u ? 2 : 4;
    for (int i = 0; i < width; ++i)
        m_recorded.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return value;
}

namespace {

using DiskSnapshot::Disk;
using DiskSnapshot::Entry;
using DiskSnapshot::ReadWhole;
using DiskSnapshot::Scan;
using Image = std::vector<std::uint8_t>;

// Used for names that may lie on disk in either letter case; a plain comparison is kept for places
// where the exact spelling counts.
bool SameIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------
// Building the slot: each file in one of these shapes.

enum class Shape {
    // The order here must match ShapeNames, which is indexed by the enumerator's number; a shape
    // added in the middle needs its name at the same place.
    Missing,
    Empty,
    OneByte,
    OneShort,  // one byte less than the editor needs
    Least,     // exactly what the editor needs
    GameSize,  // as long as the game writes it
    Long,      // longer than the game writes it
    AnyLength, // any length from 1 byte on
    Folder,
    Fifo,
    Link,       // a link to another file of the slot folder
    BrokenLink, // a link to nothing
    ReadOnly,
    // Links that lead out of the slot folder: the editor takes them as no
    // saved-game file, and never reads, writes or backs up what they name.
    OutsideLink,       // to a file elsewhere
    OutsideFolderLink, // to a folder elsewhere
    OutsideChain,      // to a link of the slot that leads to a file elsewhere
    // A link to another name the editor reads or writes in the slot: a game
    // file or a backup. The two names are one file, never read or written as two.
    SlotNameLink,
    Huge, // a sparse file of 64 GiB, far past the longest the editor reads
};

// Serves both the tally keys and the step texts. The array has a fixed 18 places, so a shape added
// without a name would make Place read past its end.
constexpr std::array<const char*, 18> ShapeNames = {
    "missing", "empty", "one byte", "one short of the least", "the least", "the game's length", "long",
    "any length", "a folder", "a pipe", "a link to a file of the slot", "a link to nothing", "read-only",
    "a link to a file elsewhere", "a link to a folder elsewhere", "a chain of links to a file elsewhere",
    "a link to another name of the slot", "a sparse file of 64 GiB",
};

// Shapes that a load or an unlock command reads, and all shapes; the game's
// own length comes up most.
constexpr std::array<Shape, 9> SoundShapes = {
    Shape::GameSize, Shape::GameSize, Shape::GameSize, Shape::GameSize, Shape::Least,
    Shape::Long,     Shape::AnyLength, Shape::Link,    Shape::ReadOnly,
};
// A shape is as likely as the number of times it is listed: the game's length has 4 of 23 places,
// a link to another name of the slot has 3, and a huge file has 1.
constexpr std::array<Shape, 23> AnyShapes = {
    Shape::Missing, Shape::Empty,     Shape::OneByte, Shape::OneShort, Shape::Least, Shape::GameSize,
    Shape::GameSize, Shape::GameSize, Shape::Long,    Shape::AnyLength, Shape::Folder, Shape::Fifo,
    Shape::Link,    Shape::BrokenLink, Shape::ReadOnly, Shape::GameSize, Shape::OutsideLink,
    Shape::OutsideFolderLink, Shape::OutsideChain, Shape::SlotNameLink, Shape::SlotNameLink, Shape::SlotNameLink,
    Shape::Huge,
};

// Builds the three demo slots on the first call and hands out references to them afterwards. The
// variant runs from 1 to 3; a 0 would turn into a huge index.
const DemoGame::Slot& Demo(int variant)
{
    static const std::array<DemoGame::Slot, 3> demoSlots = {
        DemoGame::MakeSlot(1), DemoGame::MakeSlot(2), DemoGame::MakeSlot(3)};
    return demoSlots[static_cast<std::size_t>(variant - 1)];
}

// ---------------------------------------------------------------------------
// The session.

enum class Step {
    // ChooseStep decides which of these may come up in the current state, and RunStep relies on
    // that: several steps use the open roster or subs model without testing it for null.
    ChooseSlot, LoadGame, BackToSlotChoice, ChangeOnDisk, Repair,
    SelectBase, OpenCell, PickFacility, PickDays, Apply, CancelPanel,
    Money, BaseName, SaveName, FillUfopedia, AllowProduction, AllowFacilities, OpenDiplomacy, Save,
    Stores, EditStatus, EditFunding, EditChange, DiplomacyOk, DiplomacyCancel,
    OpenAquanauts, EditAquanaut, HealAquanauts, TrainAquanauts, AquanautsOk, AquanautsCancel,
    OpenSubs, EditSub, ServiceSubs, ServiceAllSubs, SubsOk, SubsCancel,
};

// What the session knows of one file: the bytes it was read with, straight
// from the disk, and which of them the commands executed since may change.
struct KnownFile {
    // Cleared by a load for all files and set by Learn. While it is false CheckImages compares the
    // changed flag alone, as there are no bytes to compare with.
    bool read = false;
    // The spelling the file was opened under, which may differ in letter case from the editor's
    // own name for it.
    QString diskName;
    // The latest read, against which kept bytes are compared. An unlock command replaces it, while
    // firstRead stays.
    Image loaded;
    // The first read since the game was loaded: what the backup receives,
    // also after an unlock command has read its file again.
    Image firstRead;
    // As long as the loaded image, one entry per byte. Ownership permits a byte to differ and does
    // not demand it, so marking a byte that an edit left alone does no harm.
    std::vector<std::uint8_t> owned; // 1 where owned
    // What the session's own changed flag for the file should be. A Save does not clear it.
    bool changed = false;

    // An offset past the end is ignored, because a file may be shorter than the field that a
    // command addresses.
    void Own(std::size_t at)
    {
        if (at < owned.size())
            owned[at] = 1;
    }
    // Marks a whole field. A field that reaches over the end of a short file is marked as far as
    // the file goes: 4 bytes from offset 8 of a 10-byte file mark bytes 8 and 9.
    void Own(std::size_t from, std::size_t length)
    {
        for (std::size_t at = from; at < from + length; ++at)
            Own(at);
    }
};

// Limits the steps picked by ChooseStep. The closing steps at the end of Run come on top of these
// 64.
constexpr int MaxSteps = 64;
// Ends the session early once so many faults are found, and caps the list itself, since one step
// can report several.
constexpr std::size_t MaxFaults = 20;

// One scripted run over one game folder. It keeps references to the choices and the report, so
// both must outlive it, and it is meant for a single call of Run, which begins by building the
// slot.
class Session {
public:
    // The prompter gets the same choices as the steps, so typed answers and steps come from one
    // stream and a recording reproduces both.
    Session(const QString& gameDir, Choices& choices, Report& report, std::ostream* trace)
        : m_gameDir(gameDir), m_choices(choices), m_report(report), m_prompter(choices, report), m_trace(trace)
    {
    }

    // The slot must be built and scanned before the first step, since later comparisons start from
    // that scan. The loop ends when the choices are used up, the step limit is reached or enough
    // faults are found, and then open windows are closed so that a last Save can follow.
    void Run()
    {
        // Runs with the step number still at 0, so its notes go straight into the report's list.
        BuildSlot();
        // Passing true accepts what lies outside the slot folder now as the state that later scans
        // must find there.
        Rescan(true);
        for (int n = 0; n < MaxSteps && !m_choices.Done() && m_report.faults.size() < MaxFaults; ++n)
            RunStep(ChooseStep());
        // The session ends with the diplomacy window and the roster closed, and a Save.
        if (m_session.DiplomacyOpen())
            RunStep(m_choices.Below(2) == 0 ? Step::DiplomacyOk : Step::DiplomacyCancel);
        // A used-up choice gives 0 and so picks OK here, which takes pending edits into the
        // working image before the last Save.
        if (m_session.Roster() != nullptr)
            RunStep(m_choices.Below(2) == 0 ? Step::AquanautsOk : Step::AquanautsCancel);
        if (m_session.Subs() != nullptr)
            RunStep(m_choices.Below(2) == 0 ? Step::SubsOk : Step::SubsCancel);
        // Save is run under the same condition under which ChooseStep offers it, so the session is
        // not asked to save with nothing to save.
        if (m_gameLoaded && m_saveEnabled)
            RunStep(Step::Save);
        // Steps that write end with a Rescan, so after the last one the disk must still equal that
        // scan. This catches a late write that no following step would look for.
        if (Scan(m_gameDir) != m_disk)
            Fault("the disk changed after the last step that may write");
    }

private:
    // ---- the slot

    QString FolderPath() const { return m_gameDir + u'/' + m_folder; }

    // Picks the slot number, the folder's spelling and the demo game, then places the ten files.
    // The choices are drawn in a fixed order, so a change in that order gives old recordings
    // another meaning.
    void BuildSlot()
    {
        // Gives a slot from 1 to 10.
        m_slot = 1 + static_cast<int>(m_choices.Below(10));
        // The slot's option is chosen before the first Load Game.
        Redraw(m_session.ChooseSlot(m_slot));
        // Gives 1, 2 or 3, the range that Demo takes.
        m_variant = 1 + static_cast<int>(m_choices.Below(3));
        m_folder = SlotFolder::FolderName(m_slot);
        // Half of the runs have the folder in upper case, so the editor has to find it without
        // regard to case.
        if (m_choices.Below(2) == 0)
            m_folder = m_folder.toUpper();
        // Now and then a second folder for the slot under the other letter
        // case: the game's files are read from the one named as the editor
        // names it, and the other is never touched.
        if (m_choices.Below(16) == 0) {
            // Goes back to the editor's own spelling even if the line above chose upper case, or
            // both folders would have the same name.
            m_folder = SlotFolder::FolderName(m_slot);
            const QString other = m_folder.toUpper();
            QDir().mkpath(m_gameDir + u'/' + other);
            // The file holds three bytes that no demo file starts the folder with by plan. Outside
            // compares names exactly, so this second folder counts as outside the slot and Rescan
            // reports a change in it.
            WriteFile(m_gameDir + u'/' + other + u'/' + FileSet::Name(FileId::Base).toUpper(), {1, 2, 3});
            Note(QStringLiteral("a second folder %1 beside it").arg(other));
        }
        QDir().mkpath(FolderPath());
        // Every file sound, or all but one, or each file in any shape.
        const std::uint32_t mode = m_choices.Below(4);
        // Drawn in each mode, though it matters in mode 1 alone, so the choices that follow keep
        // their places in the stream.
        const std::size_t broken = m_choices.Below(FileCount);
        QStringList described;
        for (std::size_t i = 0; i < FileCount; ++i) {
            // Mode 0 makes all ten files sound, mode 1 all but the one numbered by broken, and
            // modes 2 and 3 leave each file to AnyShapes. The spared file in mode 1 can still draw
            // a sound shape.
            const bool sound = mode == 0 || (mode == 1 && i != broken);
            const Shape shape = sound ? SoundShapes[m_choices.Below(SoundShapes.size())]
                                      : AnyShapes[m_choices.Below(AnyShapes.size())];
            const auto id = static_cast<FileId>(i);
            described << Place(FileSet::Name(id), id, shape, m_choices.Below(2) == 0);
        }
        Note(QStringLiteral("slot %1 in %2 from demo slot %3: %4")
                 .arg(m_slot)
                 .arg(m_folder)
                 .arg(m_variant)
                 .arg(described.join(QStringLiteral(", "))));
    }

    // The name in the other letter case: base.dat as BASE.DAT, BASE.BAK as base.bak.
    static QString OtherCase(const QString& name)
    {
        // A name in mixed case is not equal to its lower-case form and so becomes lower case.
        return name == name.toLower() ? name.toUpper() : name.toLower();
    }

    // Puts an entry of the slot on disk in a shape, under its own name or in
    // the other letter case; a file holds bytes of the demo game's file `id`.
    QString Place(const QString& ownName, FileId id, Shape shape, bool otherCase)
    {
        // The name on disk may be in the other case, while the tally and the comparison with other
        // slot names keep using ownName.
        const QString name = otherCase ? OtherCase(ownName) : ownName;
        const QString path = FolderPath() + u'/' + name;
        const Image& demo = Demo(m_variant)[id];
        // The shortest length the editor accepts for this file; the shapes around that limit are
        // derived from it.
        const std::size_t least = LeastLength(id);
        // Stays empty for shapes that hold no bytes of their own. They are made in the block
        // further down, which returns early.
        std::optional<std::size_t> length;
        switch (shape) {
        case Shape::Missing:
        case Shape::Folder:
        case Shape::Fifo:
        case Shape::BrokenLink:
        case Shape::SlotNameLink:
        case Shape::Huge: break;
        case Shape::Empty: length = 0; break;
        case Shape::OneByte: length = 1; break;
        // For a file whose least length is 0 there is nothing shorter, so it becomes empty and the
        // subtraction does not wrap round.
        case Shape::OneShort: length = least > 0 ? least - 1 : 0; break;
        case Shape::Least: length = least; break;
        // Gives 1 to 2048 bytes more than the demo file has.
        case Shape::Long: length = demo.size() + 1 + m_choices.Below(2048); break;
        case Shape::AnyLength: length = 1 + m_choices.Below(4096); break;
        case Shape::GameSize:
        case Shape::Link:
        case Shape::ReadOnly:
        case Shape::OutsideLink:
        case Shape::OutsideFolderLink:
        case Shape::OutsideChain: length = demo.size(); break;
        }
        ++m_report.tally[ownName.toStdString() + ": " + ShapeNames[static_cast<std::size_t>(shape)]];
        QString what = name + u' ' + QString::fromLatin1(ShapeNames[static_cast<std::size_t>(shape)]);
        if (!length) {
            if (shape == Shape::Folder) {
                QDir().mkpath(path);
                // With a file inside, the folder cannot go away through a plain folder removal.
                WriteFile(path + QStringLiteral("/keep"), {1, 2, 3});
            } else if (shape == Shape::Fifo) {
                // Opening a pipe for reading waits until somebody opens the other end, so code
                // that took it for an ordinary file would hang here.
                mkfifo(QFile::encodeName(path).constData(), 0600);
            } else if (shape == Shape::BrokenLink) {
                // The folder named nowhere is not made by this session, so the link leads to no
                // file.
                QFile::link(m_gameDir + QStringLiteral("/nowhere/") + name, path);
            } else if (shape == Shape::SlotNameLink) {
                // Another of the slot's names, as the game writes it, named by a relative link.
                QStringList others;
                // Collects the other names of the slot: the files in upper case and their backups.
                // A file without a backup has an empty backup name, which is skipped, and the
                // entry's own name is left out, or the link could lead to itself.
                for (std::size_t i = 0; i < FileCount; ++i) {
                    const auto other = static_cast<FileId>(i);
                    for (const QString& candidate : {FileSet::Name(other).toUpper(), FileSet::BackupName(other)}) {
                        if (!candidate.isEmpty() && !SameIgnoringCase(candidate, ownName))
                            others.append(candidate);
                    }
                }
                const QString target = others[m_choices.Below(static_cast<std::uint32_t>(others.size()))];
                // The target need not exist at this moment: files are placed one after another,
                // and the link may come before the file it names, or that file may be missing.
                QFile::link(target, path);
                what += QStringLiteral(" (to %1)").arg(target);
            } else if (shape == Shape::Huge) {
                // Setting the length writes no data, so the file takes hardly any room on file
                // systems with sparse files. The 64 is made a 64-bit number first, because
                // shifting it by 30 gives 68719476736, more than 32 bits hold.
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.resize(std::int64_t{64} << 30);
            }
            // These shapes skip the spoiled bytes and the twin below.
            return what;
        }
        // Takes the demo file's bytes as far as they go and fills the rest with a pattern that
        // changes from byte to byte: offset 1000 gives 131007, whose low byte is 191. A tail that
        // was moved or cleared would therefore differ from what was read.
        Image bytes(*length);
        for (std::size_t at = 0; at < bytes.size(); ++at)
            bytes[at] = at < demo.size() ? demo[at] : static_cast<std::uint8_t>(at * 131 + 7);
        // Spoils up to four bytes. An empty file is left out, as Below cannot take a bound of 0.
        // In an assignment the right side is evaluated first, so the new value is drawn before the
        // place it goes to; splitting the statement the other way round would change what a
        // recording means.
        for (std::uint32_t n = bytes.empty() ? 0 : m_choices.Below(5); n > 0; --n)
            bytes[m_choices.Below(static_cast<std::uint32_t>(bytes.size()))] =
                static_cast<std::uint8_t>(m_choices.Below(256));
        // Now and then a game saved during a mission.
        if (id == FileId::SaveInfo && bytes.size() > SaveInfoFile::MissionOffset && m_choices.Below(6) == 0) {
            // Gives 1 to 255 and not 0, since 0 is the value SavedDuringMission takes for a game
            // saved outside a mission.
            bytes[SaveInfoFile::MissionOffset] = static_cast<std::uint8_t>(1 + m_choices.Below(255));
            what += QStringLiteral(", saved during a mission");
        }
        // Now and then a sub's record the editor must not take for one it knows:
        // a field it reads (type, weapons, ammo, place, damage, fuel, home
        // base, status) of one of the demo's subs set to any value.
        if (id == FileId::Craft && bytes.size() >= CraftFile::MinimumLength && m_choices.Below(4) == 0) {
            // Two-byte fields appear here byte by byte, so one byte of a field can be spoiled
            // while the other keeps its value.
            constexpr std::array<std::size_t, 14> fields = {
                CraftFile::TypeOffset, CraftFile::LeftWeaponOffset, CraftFile::LeftAmmoOffset,
                CraftFile::LeftAmmoOffset + 1, CraftFile::WhereOffset, CraftFile::RightWeaponOffset,
                CraftFile::RightAmmoOffset, CraftFile::RightAmmoOffset + 1, CraftFile::DamageOffset + 1,
                CraftFile::FuelOffset, CraftFile::FuelOffset + 1, CraftFile::HomeBaseOffset,
                CraftFile::StatusOffset, CraftFile::StatusOffset + 1,
            };
            // Picks one of the records 0 to 3.
            const int record = static_cast<int>(m_choices.Below(4));
            const std::size_t field = fields[m_choices.Below(fields.size())];
            bytes[CraftFile::RecordOffset(record) + field] = static_cast<std::uint8_t>(m_choices.Below(256));
            what += QStringLiteral(", byte %1 of sub record %2 spoiled").arg(field).arg(record);
        }
        what += QStringLiteral(" (%1 bytes)").arg(bytes.size());
        // The bytes go into a file with a name of its own beside the link. The running number
        // keeps targets apart when the same file is placed again later: real-1-base.dat, then
        // real-2-base.dat.
        if (shape == Shape::Link) {
            // Named by a relative link, as an archive holds it.
            const QString target = QStringLiteral("real-%1-%2").arg(++m_links).arg(name);
            WriteFile(FolderPath() + u'/' + target, bytes);
            QFile::link(target, path);
        } else if (shape == Shape::OutsideLink || shape == Shape::OutsideFolderLink || shape == Shape::OutsideChain) {
            // The folder lies beside the slot folder and inside the game folder, so Scan covers it
            // and Outside includes it in what must not change.
            QDir().mkpath(m_gameDir + QStringLiteral("/elsewhere"));
            QString target = m_gameDir + QStringLiteral("/elsewhere/%1-%2").arg(++m_links).arg(name);
            if (shape == Shape::OutsideFolderLink) {
                QDir().mkpath(target);
                // For a link to a folder the bytes go into a file inside that folder, where a
                // write through the link would show.
                WriteFile(target + QStringLiteral("/keep"), bytes);
            } else {
                WriteFile(target, bytes);
            }
            // Puts a second link between the two: the slot's name leads to the hop in the slot
            // folder, and the hop leads to the file elsewhere. Looking at the first link alone
            // would make it seem to stay in the slot. The hop shares its number with its target.
            if (shape == Shape::OutsideChain) {
                const QString hop = QStringLiteral("hop-%1-%2").arg(m_links).arg(name);
                QFile::link(target, FolderPath() + u'/' + hop);
                target = hop;
            }
            QFile::link(target, path);
        } else {
            // Written before the permissions are set, as a file already read-only could not be
            // opened for writing.
            WriteFile(path, bytes);
            if (shape == Shape::ReadOnly)
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        // Now and then the same file a second time, under the other letter case.
        if (m_choices.Below(16) == 0 && shape != Shape::Link && shape != Shape::OutsideLink
            && shape != Shape::OutsideFolderLink && shape != Shape::OutsideChain) {
            // The twin's bytes are inverted, 0F becoming F0, so it differs from the first file at
            // each position and reading the wrong one of the two cannot pass unnoticed. An empty
            // file has an empty twin.
            Image twin = bytes;
            for (auto& b : twin)
                b = static_cast<std::uint8_t>(~b);
            WriteFile(FolderPath() + u'/' + OtherCase(name), twin);
            what += QStringLiteral(" and its twin");
        }
        return what;
    }

    // Creates the file or replaces its content. It reports nothing if the file cannot be opened;
    // the folder has to exist already.
    static void WriteFile(const QString& path, const Image& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // ---- choosing and running steps

    Step ChooseStep()
    {
        // Windows that hold the input come first: while diplomacy, the roster or the subs dialog
        // is open, nothing but its own steps is offered. A step listed twice is twice as likely.
        // With a game loaded, no panel open and nothing to save there are 18 entries, 2 of them
        // OpenCell; an open panel adds 5 and an enabled Save 2 more.
        std::vector<Step> steps;
        if (m_session.DiplomacyOpen()) {
            steps = {Step::EditStatus, Step::EditFunding, Step::EditChange, Step::EditFunding,
                     Step::EditStatus, Step::DiplomacyOk, Step::DiplomacyCancel};
        } else if (m_session.Roster() != nullptr) {
            steps = {Step::EditAquanaut, Step::EditAquanaut, Step::EditAquanaut, Step::EditAquanaut,
                     Step::HealAquanauts, Step::TrainAquanauts, Step::AquanautsOk, Step::AquanautsOk,
                     Step::AquanautsCancel};
        } else if (m_session.Subs() != nullptr) {
            steps = {Step::EditSub, Step::EditSub, Step::EditSub, Step::EditSub, Step::ServiceSubs,
                     Step::ServiceAllSubs, Step::SubsOk, Step::SubsOk, Step::SubsCancel};
        } else if (!m_gameLoaded) {
            // Without a game, half of the picks are a load. After a refused load two repairs join
            // the four entries, so one pick in three puts the refused file right.
            steps = {Step::LoadGame, Step::LoadGame, Step::ChooseSlot, Step::ChangeOnDisk};
            if (m_refused)
                steps.insert(steps.end(), {Step::Repair, Step::Repair});
        } else {
            // Opening the stores dialog is a single step: RunStores opens and closes it itself, so
            // it needs no branch of its own above.
            steps = {Step::SelectBase, Step::OpenCell, Step::OpenCell, Step::Money, Step::BaseName, Step::SaveName,
                     Step::FillUfopedia, Step::AllowProduction, Step::AllowFacilities, Step::OpenDiplomacy,
                     Step::OpenAquanauts, Step::OpenAquanauts, Step::BackToSlotChoice, Step::ChangeOnDisk,
                     Step::Stores, Step::Stores, Step::OpenSubs, Step::OpenSubs};
            if (m_session.PanelOpen())
                steps.insert(steps.end(), {Step::PickFacility, Step::PickDays, Step::Apply, Step::Apply,
                                           Step::CancelPanel});
            if (m_saveEnabled)
                steps.insert(steps.end(), {Step::Save, Step::Save});
        }
        return steps[m_choices.Below(static_cast<std::uint32_t>(steps.size()))];
    }

    // Runs one step and then the checks common to all steps. Each case calls the session, mirrors
    // in the model what the call should have done, and reads the texts that changed. The window
    // steps expect that ChooseStep or Run has made sure the window is open.
    void RunStep(Step step)
    {
        // Set again by Rescan if this step scans the disk.
        m_scannedInStep = false;
        // Starts the prompter on a new step before the session is called, because the checks below
        // judge the messages, questions and answers of this step alone.
        m_prompter.StartStep();
        ++m_stepNumber;
        m_step.clear();
        switch (step) {
        case Step::ChooseSlot: {
            // Three times in four this keeps to the slot that was built; otherwise it takes a
            // number from 1 to 10, which may be the same one.
            const int slot = m_choices.Below(4) == 0 ? 1 + static_cast<int>(m_choices.Below(10)) : m_slot;
            Note(QStringLiteral("Game %1 chosen").arg(slot));
            Redraw(m_session.ChooseSlot(slot));
            break;
        }
        case Step::LoadGame: RunLoad(); break;
        case Step::BackToSlotChoice:
            Note(QStringLiteral("Load (back to the slot choice)"));
            Redraw(m_session.BackToSlotChoice());
            // The model drops the game together with the session. CheckImages leaves the images
            // alone until the next load, which makes Learn read the files anew.
            m_gameLoaded = false;
            m_saveEnabled = false;
            break;
        case Step::ChangeOnDisk: {
            // One of the ten files, or one of the eight backups.
            const std::uint32_t target = m_choices.Below(FileCount + FileSet::SaveOrder.size());
            // With ten files, targets 0 to 9 are the files and 10 to 17 the backups in the order
            // of SaveOrder: target 12 is the backup of its third file. A backup is filled with the
            // bytes of the file it belongs to.
            if (target < FileCount)
                RunChangeOnDisk(FileSet::Name(static_cast<FileId>(target)), static_cast<FileId>(target), false);
            else
                RunChangeOnDisk(FileSet::BackupName(FileSet::SaveOrder[target - FileCount]),
                                FileSet::SaveOrder[target - FileCount], false);
            break;
        }
        // The user puts right the file a load refused.
        case Step::Repair: RunChangeOnDisk(FileSet::Name(*m_refused), *m_refused, true); break;
        case Step::SelectBase: RunSelectBase(); break;
        case Step::OpenCell: RunOpenCell(); break;
        case Step::PickFacility: {
            const std::size_t entry = m_choices.Below(static_cast<std::uint32_t>(ChangePanel::FacilityEntries().size()));
            // The entry is drawn from the list the panel offers, so the index is within it.
            Redraw(m_session.PickFacility(entry));
            Note(QStringLiteral("pick %1").arg(ChangePanel::FacilityEntries()[entry].text));
            break;
        }
        case Step::PickDays: {
            const std::size_t entry = m_choices.Below(static_cast<std::uint32_t>(ChangePanel::DaysEntries().size()));
            Redraw(m_session.PickDays(entry));
            Note(QStringLiteral("pick %1").arg(ChangePanel::DaysEntries()[entry].text));
            break;
        }
        case Step::Apply: RunApply(); break;
        case Step::CancelPanel:
            Note(QStringLiteral("Cancel on the change panel"));
            // Cancelling leaves the ownership and the flags as they are, since picks on the panel
            // reach base.dat through Apply alone.
            Redraw(m_session.CancelChange());
            break;
        case Step::Money: RunMoney(); break;
        case Step::BaseName: RunBaseName(); break;
        case Step::SaveName: RunSaveName(); break;
        case Step::FillUfopedia: RunUnlock(Unlock::Command::FillUfopedia); break;
        case Step::AllowProduction: RunUnlock(Unlock::Command::AllowAllProduction); break;
        case Step::AllowFacilities: RunUnlock(Unlock::Command::AllowAllFacilities); break;
        case Step::OpenDiplomacy: RunOpenDiplomacy(); break;
        case Step::Stores: RunStores(); break;
        // Make Backups is checked at start and mostly stays so; the last Save, once
        // the choices have run out, makes them.
        case Step::Save: RunSave(m_choices.Below(4) != 3); break;
        case Step::EditStatus: RunEditStatus(); break;
        case Step::EditFunding: RunEditAmount(true); break;
        case Step::EditChange: RunEditAmount(false); break;
        case Step::DiplomacyOk:
            Note(QStringLiteral("OK on the diplomacy window"));
            Redraw(m_session.DiplomacyOk());
            // OK counts as a change of the file even if nothing was edited in the window. The
            // bytes were marked as owned by the edits themselves.
            m_saveEnabled = true;
            Known(FileId::Diplom).changed = true;
            break;
        case Step::DiplomacyCancel:
            Note(QStringLiteral("Cancel on the diplomacy window"));
            Redraw(m_session.DiplomacyCancel());
            // Compared with the copy RunOpenDiplomacy took, which already holds edits from earlier
            // visits to the window; these must survive the Cancel.
            if (Store().File(FileId::Diplom).working != m_diplomacyOpenedWith)
                Fault("Cancel did not restore diplom.dat as it was when the window opened");
            break;
        case Step::OpenAquanauts: RunOpenAquanauts(); break;
        case Step::EditAquanaut: RunEditAquanaut(); break;
        case Step::HealAquanauts: RunHealAquanauts(); break;
        case Step::TrainAquanauts: RunTrainAquanauts(); break;
        case Step::AquanautsOk: RunCloseAquanauts(true); break;
        case Step::AquanautsCancel: RunCloseAquanauts(false); break;
        case Step::OpenSubs: RunOpenSubs(); break;
        case Step::EditSub: RunEditSub(); break;
        case Step::ServiceSubs: RunServiceSubs(false); break;
        case Step::ServiceAllSubs: RunServiceSubs(true); break;
        case Step::SubsOk: RunCloseSubs(true); break;
        case Step::SubsCancel: RunCloseSubs(false); break;
        }
        // The steps that may ask for text. A question in another step would use up a choice and
        // show that a command asks where it should not. A step listed here may still ask nothing.
        const bool asks = step == Step::Money || step == Step::BaseName || step == Step::SaveName
            || step == Step::EditStatus || step == Step::EditFunding || step == Step::EditChange;
        if (!m_prompter.answers.isEmpty())
            m_step += QStringLiteral(" [%1]").arg(m_prompter.answers.join(QStringLiteral(", ")));
        if (!asks && m_prompter.asked > 0)
            Fault("a step that asks nothing asked a question");
        // Recorded before the checks, so the trace shows the step even if a check does not return.
        Record(QStringLiteral("%1. %2").arg(m_stepNumber).arg(m_step));
        CheckFlow();
        CheckImages();
        // The step did not look at the disk, so the next DiskBefore has to scan instead of relying
        // on m_disk.
        if (!m_scannedInStep)
            m_stepsSinceScan = true;
    }

    void Note(const QString& text)
    {
        // While the slot is built there is no step to attach a text to. Later the text becomes the
        // step's description, replacing an earlier one, and RunStep records it with its number.
        if (m_stepNumber == 0)
            Record(text);
        else
            m_step = text;
    }

    // The trace is flushed with each line, so the last step is on record even if the process dies
    // in the next one.
    void Record(const QString& line)
    {
        m_report.steps.push_back(line.toStdString());
        if (m_trace != nullptr)
            *m_trace << m_report.steps.back() << std::endl;
    }

    void Fault(const std::string& text)
    {
        // Further faults are dropped once the list is full. The text carries the step as described
        // so far, so a fault raised before the outcome is added shows the step without it.
        if (m_report.faults.size() < MaxFaults)
            m_report.faults.push_back("step " + std::to_string(m_stepNumber) + " (" + m_step.toStdString()
                                      + "): " + text);
    }

    // Counts the messages told, their numbers left out.
    void TallyTold(const char* what)
    {
        // Works on a copy of each message and turns digits into #, so messages that differ in a
        // number share one count: 1200 bytes and 3400 bytes both become #### bytes. Numbers of
        // different length stay apart.
        for (QString text : m_prompter.told) {
            for (QChar& c : text) {
                if (c.isDigit())
                    c = u'#';
            }
            ++m_report.tally[std::string(what) + ": " + text.toStdString()];
        }
    }

    // A wrong count is reported with the texts themselves, which tells a missing message from a
    // surplus one.
    void ExpectMessages(qsizetype count)
    {
        if (m_prompter.told.size() != count)
            Fault("told " + std::to_string(m_prompter.told.size()) + " messages, expected "
                  + std::to_string(count) + ": " + m_prompter.told.join(QStringLiteral(" | ")).toStdString());
    }

    KnownFile& Known(FileId id) { return m_known[FileSet::Index(id)]; }

    // Before a step that may touch the disk: nothing has touched it since the last one.
    Disk DiskBefore()
    {
        // The last step ended with a scan and nothing ran since, so m_disk is still current and a
        // second scan is saved.
        if (!m_stepsSinceScan)
            return m_disk;
        // Steps since the last scan were ones that may not write. This scan must equal the old
        // one, and it is returned so that the coming step is judged from the real state.
        Disk disk = Scan(m_gameDir);
        if (disk != m_disk)
            Fault("the disk changed although no step since the last Save, load or unlock may write");
        return disk;
    }

    // The disk as a step that may write left it. Nothing outside the slot
    // folder ever changes but by the session's own hand.
    void Rescan(bool bySession = false)
    {
        // The new scan must be in place first, as both branches take the outside part from it.
        m_disk = Scan(m_gameDir);
        m_stepsSinceScan = false;
        m_scannedInStep = true;
        if (bySession)
            m_outside = Outside(m_disk);
        else if (Outside(m_disk) != m_outside)
            Fault("something outside the slot folder changed");
    }

    // The part of the disk outside the slot folder: the links' far ends.
    Disk Outside(const Disk& disk) const
    {
        // The slash after the folder's name matters: without it, a folder named A_10 would pass as
        // part of a slot folder named A_1. The test minds letter case, so the same name in other
        // letters counts as outside.
        Disk outside;
        for (const auto& [path, entry] : disk) {
            if (path != m_folder && !path.startsWith(m_folder + u'/'))
                outside.emplace(path, entry);
        }
        return outside;
    }

    // Reading creates a missing file empty, under the name the editor gives it,
    // and nothing else.
    void CheckOnlyCreatedEmpty(const Disk& before, const Disk& after, std::span<const FileId> read)
    {
        // Looks at what the disk holds afterwards. An entry that was there before with the same
        // content is fine; a new or altered one has to meet the conditions of a file created
        // empty.
        for (const auto& [path, entry] : after) {
            const auto was = before.find(path);
            if (was != before.end() && was->second == entry)
                continue;
            // Splits the path at its first slash, so an entry deeper in the folder keeps a slash
            // in its name and cannot equal a file's name.
            const QString folder = path.section(u'/', 0, 0);
            const QString name = path.section(u'/', 1);
            // An entry that existed before cannot pass, even if it is empty now: a file emptied by
            // reading is a loss. The folder may be in either case, but the file's name must be
            // spelt as the editor spells it.
            const bool created = was == before.end() && entry.kind == Entry::Kind::File && entry.bytes.empty()
                && SameIgnoringCase(folder, SlotFolder::FolderName(m_session.Slot()))
                && std::any_of(read.begin(), read.end(), [&](FileId id) { return name == FileSet::Name(id); });
            if (!created)
                Fault("reading changed " + path.toStdString() + " on disk");
        }
        // The loop above cannot see entries that are gone, so they are looked for from the other
        // side.
        for (const auto& [path, entry] : before) {
            if (!after.contains(path))
                Fault("reading removed " + path.toStdString());
        }
    }

    // The file a message is about: "File (base.dat) ...", "Empty file (base.dat)".
    static std::optional<FileId> NamedFile(const QString& message)
    {
        // Takes what stands between the first opening bracket and the next closing one. A message
        // without a known name in brackets gives no file, and ChooseStep then offers no repair.
        const QString name = message.section(u'(', 1).section(u')', 0, 0);
        for (std::size_t i = 0; i < FileCount; ++i) {
            if (FileSet::Name(static_cast<FileId>(i)) == name)
                return static_cast<FileId>(i);
        }
        return std::nullopt;
    }

    // A file just read, as it lies on disk.
    void Learn(FileId id)
    {
        // Reads the file from the disk itself and not from the store, so the store's images are
        // compared with an independent copy. It needs a Rescan before it, because the links are
        // followed in m_disk.
        KnownFile& known = Known(id);
        known.diskName = Store().File(id).diskName;
        if (!SameIgnoringCase(known.diskName, FileSet::Name(id)))
            Fault(FileSet::Name(id).toStdString() + " was read from " + known.diskName.toStdString());
        known.loaded = ReadWhole(FolderPath() + u'/' + known.diskName);
        // Nothing is owned after a read: the bytes have just come from the disk. Callers that edit
        // in the same command mark their bytes after this call.
        known.owned.assign(known.loaded.size(), 0);
        // Keeps the bytes of the first read when a command reads the file again. A load clears the
        // read flag beforehand, so a new game starts with new bytes.
        if (!known.read)
            known.firstRead = known.loaded;
        known.read = true;
        // Callers set this to true again after Learn if their command has also edited the file.
        known.changed = false;
        // What was read is a file of the slot folder itself.
        const QString resolved = Resolved(m_disk, m_folder + u'/' + known.diskName);
        if (!InSlot(resolved))
            Fault(FileSet::Name(id).toStdString() + " was read from " + resolved.toStdString()
                  + ", outside the slot folder");
        else if (IsOtherSlotName(id, resolved.section(u'/', 1)))
            Fault(FileSet::Name(id).toStdString() + " was read from " + resolved.toStdString()
                  + ", which is another file of the slot");
    }

    // Whether an entry's name is one of the slot's names: a file's or a backup's.
    static bool IsSlotName(const QString& entry)
    {
        // Compared without regard to case, as a name in either case means the same file. The empty
        // backup name is left out so that it cannot match.
        for (std::size_t i = 0; i < FileCount; ++i) {
            const auto id = static_cast<FileId>(i);
            if (SameIgnoringCase(entry, FileSet::Name(id))
                || (!FileSet::BackupName(id).isEmpty() && SameIgnoringCase(entry, FileSet::BackupName(id))))
                return true;
        }
        return false;
    }

    // Whether an entry's name is one of the slot's names other than the file's own.
    static bool IsOtherSlotName(FileId id, const QString& entry)
    {
        // The file's own backup counts as another name: base.dat linked to its backup is refused
        // just as if it led to another game file.
        for (std::size_t i = 0; i < FileCount; ++i) {
            const auto other = static_cast<FileId>(i);
            if ((other != id && SameIgnoringCase(entry, FileSet::Name(other)))
                || (!FileSet::BackupName(other).isEmpty() && SameIgnoringCase(entry, FileSet::BackupName(other))))
                return true;
        }
        return false;
    }

    // A refused load leaves the model as it was, apart from the refused file that Repair needs. A
    // successful one starts the model over: flags cleared, files learned, roster and subs files
    // unread.
    void RunLoad()
    {
        Note(QStringLiteral("Load Game of slot %1").arg(m_session.Slot()));
        const Disk before = DiskBefore();
        const Changes changes = m_session.LoadGame();
        const bool loaded = !changes.None();
        // Scanned for a refused load too, since files read before the refusal may have been
        // created empty.
        Rescan();
        CheckOnlyCreatedEmpty(before, m_disk, FileSet::LoadOrder);
        // A load is silent when it succeeds and gives one message when it does not.
        ExpectMessages(loaded ? 0 : 1);
        TallyTold("Load Game");
        if (!loaded) {
            ++m_report.failedLoads;
            if (!m_prompter.told.isEmpty()) {
                m_step += QStringLiteral(": ") + m_prompter.told.front();
                // Remembered for ChooseStep, which offers Repair while this is set.
                m_refused = NamedFile(m_prompter.told.front());
            }
            return;
        }
        ++m_report.loads;
        m_gameLoaded = true;
        m_saveEnabled = false;
        // A load starts every file over: the next read of each is its first.
        for (KnownFile& known : m_known) {
            // Has to come before Learn, or firstRead would keep the bytes of the game loaded
            // before.
            known.read = false;
            known.changed = false;
        }
        for (FileId id : FileSet::LoadOrder)
            Learn(id);
        // Their files are not among those the load learns above; the first opening of each dialog
        // reads them.
        m_soldiersRead = false;
        m_craftRead = false;
        // Base 1 is shown, and the bases whose names are not all zero bytes can be chosen.
        if (m_session.CurrentBase() != 1)
            Fault("a load shows base " + std::to_string(m_session.CurrentBase()));
        const Image& base = Known(FileId::Base).loaded;
        for (int n = 1; n <= BaseFile::BaseCount; ++n) {
            // Finds the name field of base n, where base 1 is record 0. The inner loop also stops
            // at the file's end, so a cut record counts as having zero bytes there.
            const std::size_t at = BaseFile::RecordSize * static_cast<std::size_t>(n - 1) + BaseFile::NameOffset;
            // Base 1 is taken as in use even if its name is all zero bytes, as the load shows it.
            bool inUse = n == 1;
            for (std::size_t i = 0; i < BaseFile::NameLength && at + i < base.size(); ++i)
                inUse = inUse || base[at + i] != 0;
            if (m_session.BaseSelectable(n) != inUse)
                Fault("base " + std::to_string(n) + " is taken as in use wrongly");
        }
        Redraw(changes);
    }

    // Replaces a file or a backup while the editor may have a game loaded, and takes the result
    // over as the new state of the disk. With sound set, a shape is drawn that a load can read.
    void RunChangeOnDisk(const QString& name, FileId id, bool sound)
    {
        const Shape shape = sound ? SoundShapes[m_choices.Below(SoundShapes.size())]
                                  : AnyShapes[m_choices.Below(AnyShapes.size())];
        // The disk is about to change, so the file named by the last refusal may no longer be the
        // one at fault. The file's id came in by value and outlives this.
        m_refused.reset();
        // Called for its check alone: a write by an earlier step has to be found now, before this
        // step's own changes cover it.
        DiskBefore();
        // Every entry under the file's name, in either case, goes first.
        const QDir folder(FolderPath());
        // Qt leaves out pipes and broken links unless system entries are asked for, and the new
        // entry could then not take their place.
        for (const QFileInfo& info : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                          | QDir::NoDotAndDotDot)) {
            if (!SameIgnoringCase(info.fileName(), name))
                continue;
            // A link to a folder also counts as a folder. It is removed as a link, as a recursive
            // removal would empty the folder it leads to.
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        m_step = QStringLiteral("on disk, behind the editor's back: ") + Place(name, id, shape, m_choices.Below(2) == 0);
        // True, because the new entry may have put a file outside the slot folder, which is then
        // part of what has to stay.
        Rescan(true);
    }

    void RunSelectBase()
    {
        const int n = 1 + static_cast<int>(m_choices.Below(BaseFile::BaseCount));
        // A disabled button cannot be pressed, so the session is not called and the step changes
        // nothing.
        if (!m_session.BaseSelectable(n)) {
            Note(QStringLiteral("base button %1, disabled").arg(n));
            return;
        }
        Note(QStringLiteral("base button %1").arg(n));
        Redraw(m_session.SelectBase(n));
        if (m_session.CurrentBase() != n)
            Fault("base " + std::to_string(n) + " was chosen, base " + std::to_string(m_session.CurrentBase())
                  + " is shown");
    }

    void RunOpenCell()
    {
        const int cell = static_cast<int>(m_choices.Below(BaseFile::CellCount));
        // Turns the row-wise cell into the number of its button. Cell 8 lies in row 1 and column
        // 2, counted from 0, and so is button 6 * 2 + 1 + 1 = 14.
        const int base = m_session.CurrentBase();
        // Cells run row by row, the grid buttons column by column.
        Note(QStringLiteral("grid button %1 of base %2").arg(6 * (cell % 6) + cell / 6 + 1).arg(base));
        Redraw(m_session.OpenCell(cell));
        // The panel keeps this cell's two bytes until Apply or Cancel, whatever base is shown meanwhile.
        const std::size_t record = BaseFile::RecordSize * static_cast<std::size_t>(base - 1);
        // Kept as offsets into base.dat, with the base worked out now, because another base may be
        // on show by the time Apply runs.
        m_cellFacilityAt = record + BaseFile::FacilityOffset + static_cast<std::size_t>(cell);
        m_cellDaysAt = record + BaseFile::DaysOffset + static_cast<std::size_t>(cell);
    }

    void RunApply()
    {
        Note(QStringLiteral("Apply"));
        Redraw(m_session.ApplyChange());
        // Both bytes of the cell become owned, whichever of them was picked. Marking the file as
        // changed once, with the second byte, is enough. Apply counts as an edit even when the
        // values stay the same.
        Known(FileId::Base).Own(m_cellFacilityAt);
        Edited(FileId::Base, m_cellDaysAt, 1);
    }

    // An edit of a file's bytes from `from` on: they are owned, the file is
    // marked changed and Save is enabled.
    void Edited(FileId id, std::size_t from, std::size_t length)
    {
        // Sets the three parts of the model that go together. CheckImages fails if the flag or the
        // ownership is missing, and CheckFlow if Save's state is.
        Known(id).Own(from, length);
        Known(id).changed = true;
        m_saveEnabled = true;
    }

    // An edit that asks: it changed the bytes only when the session reports a change.
    void Asked(Changes changes, FileId id, std::size_t from, std::size_t length)
    {
        // A cancelled or refused answer reports no change, and then the bytes have to stay as they
        // were, which CheckImages looks at after the step.
        Redraw(changes);
        if (!changes.None())
            Edited(id, from, length);
    }

    // The stores dialog: opened, a few counts and staff numbers typed on bases
    // in use, taken or refused, then OK or Cancel. The bytes of every edit the
    // model took are owned once OK reports a change.
    void RunStores()
    {
        // Values around the limits: 32767 is the greatest count taken, 32768 the first one
        // refused, and the negative and larger ones show that a number is not cut to 16 bits.
        static constexpr std::array<int, 12> Counts = {0, 1, 7, 250, 32767, 32768, -1, -32768, 65535, 100000, 12, 999};
        const Changes opened = m_session.OpenStores();
        if (opened != Changes(Change::Stores) || m_session.Stores() == nullptr)
            Fault("the stores dialog did not open on a loaded game");
        // The fault is recorded, but the rest needs the model, so the step ends here.
        if (m_session.Stores() == nullptr)
            return;
        StoresModel& stores = *m_session.Stores();
        const std::vector<int>& inUse = stores.Bases();
        // Asks for the current base when it is among those in use; otherwise the choice of base is
        // left to the model.
        if (std::find(inUse.begin(), inUse.end(), m_session.CurrentBase()) != inUse.end()
            && stores.Base() != m_session.CurrentBase())
            Fault("the stores dialog did not open on the current base");
        // A copy, since edits in the dialog must not reach the working image before OK.
        const Image before = Store().File(FileId::Base).working;
        // Collected aside and not marked at once: after a Cancel none of these bytes may change.
        std::vector<std::pair<std::size_t, std::size_t>> taken; // bytes from, length
        QStringList typed;
        // Between 0 and 6 edits, so a dialog closed without an edit comes up as well.
        for (std::uint32_t n = m_choices.Below(7); n > 0; --n) {
            const std::vector<int>& bases = stores.Bases();
            const int base = bases[m_choices.Below(static_cast<std::uint32_t>(bases.size()))];
            if (!stores.SetBase(base))
                Fault("the stores model refused base " + std::to_string(base) + ", which it offers");
            QString what;
            bool took = false;
            switch (m_choices.Below(4)) {
            case 0:
            case 1: {
                const int row = static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(stores.rowCount())));
                // Half of the counts come from the list of limits, the others from -1000 to 68999.
                const int count = m_choices.Below(2) == 0 ? Counts[m_choices.Below(Counts.size())]
                                                          : static_cast<int>(m_choices.Below(70000)) - 1000;
                const int slot = StoresModel::SlotOfRow(row);
                // The row shown and the place in the record are different numbers, so the offset
                // below goes by the slot that SlotOfRow gives.
                took = stores.setData(stores.index(row, StoresModel::CountColumn), count);
                if (took != (count >= 0 && count <= 32767))
                    Fault("the stores model took a count of " + std::to_string(count) + " wrongly");
                if (took)
                    taken.emplace_back(BaseStores::CountAt(base, slot), 2);
                const char* item = BaseStores::OfferedItems()[static_cast<std::size_t>(row)].name;
                what = QStringLiteral("%1 of base %2 := %3").arg(QString::fromLatin1(item)).arg(base).arg(count);
                break;
            }
            case 2: {
                // Moves the number by -60 to 239 from where it stands, which can lead below 0 or
                // above the limit. Which values are taken is up to the model; here it matters that
                // taken ones are owned.
                const int engineers = stores.Engineers() + static_cast<int>(m_choices.Below(300)) - 60;
                took = stores.SetEngineers(engineers);
                if (took)
                    taken.emplace_back(BaseStores::EngineersAt(base), 1);
                what = QStringLiteral("engineers of base %1 := %2").arg(base).arg(engineers);
                break;
            }
            default: {
                const int scientists = stores.Scientists() + static_cast<int>(m_choices.Below(300)) - 60;
                took = stores.SetScientists(scientists);
                if (took)
                    taken.emplace_back(BaseStores::ScientistsAt(base), 1);
                what = QStringLiteral("scientists of base %1 := %2").arg(base).arg(scientists);
                break;
            }
            }
            typed << what + (took ? QString() : QStringLiteral(" (refused)"));
        }
        // Two of three dialogs end with OK.
        const bool ok = m_choices.Below(3) != 0;
        Note(QStringLiteral("Base Stores: %1; %2")
                 .arg(typed.join(QStringLiteral(", ")), ok ? QStringLiteral("OK") : QStringLiteral("Cancel")));
        ++m_report.tally[ok ? "stores: OK" : "stores: Cancel"];
        if (!ok) {
            // The answer must name the dialog alone. Anything further, such as a new Save state,
            // would mean that the Cancel had an effect.
            if (m_session.StoresCancel() != Changes(Change::Stores) || Store().File(FileId::Base).working != before)
                Fault("Cancel on the stores dialog changed something");
            return;
        }
        // Read before OK, because the model is gone afterwards and the reference to it must not be
        // used any more.
        const bool changed = stores.Changed();
        const Changes changes = m_session.StoresOk();
        Redraw(changes);
        // Compared with the model's own opinion and not with the list of taken edits: typing the
        // number that was there already is taken and yet changes nothing.
        if (changes.Has(Change::SaveState) != changed)
            Fault(changed ? "OK on the stores dialog reported no change after an edit"
                          : "OK on the stores dialog without a change reported one");
        if (m_session.Stores() != nullptr)
            Fault("the stores dialog's model outlived its OK");
        if (!changed) {
            if (Store().File(FileId::Base).working != before)
                Fault("OK on the stores dialog without a change wrote into base.dat");
            return;
        }
        ++m_report.tally["stores: OK with a change"];
        // Marked now, as OK has written the edits into the working image. An offset noted twice is
        // simply marked twice.
        for (const auto& [from, length] : taken)
            Known(FileId::Base).Own(from, length);
        Known(FileId::Base).changed = true;
        m_saveEnabled = true;
    }

    void RunMoney()
    {
        Note(QStringLiteral("Money Amount"));
        // The money amount takes four bytes of its file.
        Asked(m_session.ChangeMoney(), FileId::Liglob, LiglobFile::MoneyOffset, 4);
    }

    void RunBaseName()
    {
        // Read before the question is asked; the name belongs to the base on show, and its field
        // is found from this number.
        const int base = m_session.CurrentBase();
        Note(QStringLiteral("Base Name of base %1").arg(base));
        Asked(m_session.ChangeBaseName(), FileId::Base,
              BaseFile::RecordSize * static_cast<std::size_t>(base - 1) + BaseFile::NameOffset, BaseFile::NameLength);
    }

    void RunSaveName()
    {
        Note(QStringLiteral("Save Name"));
        // The whole name field is owned and not just the letters typed, since a shorter name also
        // changes the bytes behind it.
        Asked(m_session.ChangeSaveName(), FileId::SaveInfo, SaveInfoFile::NameOffset, SaveInfoFile::NameLength);
    }

    // Reads the command's file from the disk and edits it in one go, so this step is checked both
    // as a read, for what it may create, and as an edit, for the bytes it may change.
    void RunUnlock(Unlock::Command command)
    {
        const Unlock::Entry& entry = Unlock::Of(command);
        Note(QString::fromLatin1(entry.confirmation));
        const Disk before = DiskBefore();
        const Changes changes = m_session.RunUnlock(command);
        Rescan();
        // The command reads a single file, so that one alone may have been created empty.
        CheckOnlyCreatedEmpty(before, m_disk, std::array{entry.file});
        Redraw(changes);
        if (!changes.None()) {
            m_saveEnabled = true;
            // The file was read again, so the bytes to compare with are the new ones. Learn clears
            // ownership and flag, which is why the command's bytes and the flag are set after it.
            Learn(entry.file);
            for (const Unlock::ByteValue& b : entry.bytes)
                Known(entry.file).Own(b.offset);
            Known(entry.file).changed = true;
        } else if (!m_prompter.told.isEmpty()) {
            m_step += QStringLiteral(": ") + m_prompter.told.front();
        }
        // The confirmation, or the message why the file was refused.
        ExpectMessages(1);
        TallyTold("unlock");
    }

    void RunOpenDiplomacy()
    {
        Note(QStringLiteral("Diplomacy Editor"));
        // Copied before the window opens, so that a change made by the opening itself would also
        // show at Cancel.
        m_diplomacyOpenedWith = Store().File(FileId::Diplom).working;
        Redraw(m_session.OpenDiplomacy());
        // The window shows all countries at once, so their texts are all read and not just the row
        // of a later edit.
        for (int row = 0; row < DiplomFile::CountryCount; ++row)
            ShowRow(row);
    }

    void RunEditStatus()
    {
        const std::size_t row = m_choices.Below(DiplomFile::CountryCount);
        Note(QStringLiteral("status of %1").arg(CountryName(static_cast<int>(row))));
        const Changes changes = m_session.EditStatus(static_cast<int>(row));
        if (changes.None())
            return;
        // A status of 0 clears funding and change as well.
        const std::size_t record = DiplomFile::RecordSize * row;
        KnownFile& diplom = Known(FileId::Diplom);
        // The bytes are marked without setting the changed flag or enabling Save: a new status
        // leaves both as they are until OK.
        diplom.Own(record + DiplomFile::StatusOffset);
        diplom.Own(record + DiplomFile::FundingOffset, 2);
        diplom.Own(record + DiplomFile::ChangeOffset, 2);
        Redraw(changes, static_cast<int>(row));
    }

    void RunEditAmount(bool funding)
    {
        const std::size_t row = m_choices.Below(DiplomFile::CountryCount);
        Note((funding ? QStringLiteral("funding of ") : QStringLiteral("change of ")) + CountryName(static_cast<int>(row)));
        // Funding and change differ only in the field; each is two bytes long.
        const Changes changes = m_session.EditAmount(static_cast<int>(row),
                                                     funding ? CountryField::Funding : CountryField::Change);
        // The amount was accepted when Save is enabled by it.
        if (changes.Has(Change::SaveState))
            Edited(FileId::Diplom,
                   DiplomFile::RecordSize * row + (funding ? DiplomFile::FundingOffset : DiplomFile::ChangeOffset), 2);
        Redraw(changes, static_cast<int>(row));
    }

    // ---- the aquanaut roster

    [[nodiscard]] bool SavedDuringMission() const
    {
        // Goes by the image in memory, which is what the session has to go by. A file too short to
        // hold the byte counts as saved outside a mission.
        const Image& saveInfo = Store().File(FileId::SaveInfo).working;
        return saveInfo.size() > SaveInfoFile::MissionOffset && saveInfo[SaveInfoFile::MissionOffset] != 0;
    }

    void RunOpenAquanauts()
    {
        // The file is read on the first opening after a load. Openings after that start from the
        // working image in memory and must neither touch the disk nor be refused, except for a
        // game saved during a mission.
        Note(QStringLiteral("Aquanauts..."));
        const Disk before = DiskBefore();
        const Changes changes = m_session.OpenAquanauts();
        const bool opened = !changes.None();
        Rescan();
        // A missing soldier.dat may be created empty by the read; nothing else may appear or
        // change.
        CheckOnlyCreatedEmpty(before, m_disk, std::array{FileId::Soldier});
        TallyTold("Aquanauts");
        if (!m_prompter.told.isEmpty())
            m_step += QStringLiteral(": ") + m_prompter.told.front();
        if (SavedDuringMission() && opened)
            Fault("the roster opened on a game saved during a mission");
        // Only the first opening since the load reads the file; later ones read nothing.
        if (m_soldiersRead && !SavedDuringMission() && !opened)
            Fault("the roster was refused after soldier.dat had been read");
        if (m_soldiersRead && before != m_disk)
            Fault("a later opening of the roster touched the disk");
        ExpectMessages(opened ? 0 : 1);
        if (!opened)
            return;
        ++m_report.tally["roster opened"];
        // A later opening does not read, so learning again would forget which bytes earlier edits
        // own.
        if (!m_soldiersRead)
            Learn(FileId::Soldier);
        m_soldiersRead = true;
        // The state that Cancel has to restore. It includes edits taken over by an earlier OK.
        m_rosterOpenedWith = Store().File(FileId::Soldier).working;
        m_rosterOwns.clear();
        Redraw(changes);
    }

    // The bytes of a record's field that a roster column writes.
    static std::vector<std::pair<std::size_t, std::size_t>> ColumnBytes(int column)
    {
        using namespace SoldierFile;
        // Pairs of offset and length within one record. The base column writes nothing and gives
        // an empty list, so a taken edit there would own no byte and any change would be reported.
        switch (column) {
        case AquanautModel::NameColumn: return {{NameOffset, NameLength}};
        case AquanautModel::RankColumn: return {{RankOffset, 2}};
        case AquanautModel::BaseColumn: return {};
        case AquanautModel::ArmourColumn: return {{ArmourOffset, 1}};
        case AquanautModel::MissionsColumn: return {{MissionsOffset, 2}};
        case AquanautModel::KillsColumn: return {{KillsOffset, 2}};
        case AquanautModel::WoundDaysColumn: return {{WoundDaysOffset, 2}};
        default: break;
        }
        // The columns from FirstStatColumn on stand for the stats in their order. A stat has one
        // byte for its starting value and, for some stats, a second one for its improvement; an
        // edit may write either.
        const StatEntry& entry = Of(static_cast<Stat>(column - AquanautModel::FirstStatColumn));
        std::vector<std::pair<std::size_t, std::size_t>> bytes = {{entry.initialOffset, 1}};
        if (entry.improvementOffset)
            bytes.emplace_back(*entry.improvementOffset, 1);
        return bytes;
    }

    void RosterOwns(int row, int column)
    {
        // A row of the roster need not have the number of its record in the file, so the record is
        // asked for and not assumed.
        const std::size_t record = SoldierFile::RecordOffset(m_session.Roster()->RecordOf(row));
        for (const auto& [at, length] : ColumnBytes(column)) {
            for (std::size_t i = 0; i < length; ++i)
                m_rosterOwns.insert(record + at + i);
        }
    }

    void RunEditAquanaut()
    {
        AquanautModel& roster = *m_session.Roster();
        // A file without aquanauts gives no rows, and Below cannot choose among none.
        if (roster.rowCount() == 0) {
            Note(QStringLiteral("an edit in the roster, which has no rows"));
            return;
        }
        const int row = static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(roster.rowCount())));
        const int column = static_cast<int>(m_choices.Below(AquanautModel::ColumnCount));
        const QModelIndex index = roster.index(row, column);
        QVariant value;
        // Text columns get typed text each time, the others in one case of three, so number fields
        // also meet text that is no number. The second choice is drawn for the other columns only.
        if (AquanautModel::EditingOf(column) == AquanautModel::Editing::Text || m_choices.Below(3) == 0) {
            std::string kind;
            value = TypedAnswer(m_choices, roster.data(index, Qt::EditRole).toString(), kind);
            ++m_report.tally["roster text: " + kind];
        } else {
            const AquanautModel::NumberRange range = AquanautModel::RangeOf(column);
            // In a list column the value is an index, so the greatest is one less than the number
            // of entries.
            const int most = AquanautModel::EditingOf(column) == AquanautModel::Editing::List
                ? static_cast<int>(AquanautModel::ListEntries(column).size()) - 1
                : range.most;
            // Runs from two below the least to two above the greatest value. For a range of 0 to 5
            // this draws one of 10 numbers and gives -2 to 7, so both limits and values past them
            // come up.
            value = range.least - 2 + static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(most - range.least + 5)));
        }
        Note(QStringLiteral("roster row %1, %2 := \"%3\"")
                 .arg(row)
                 .arg(roster.headerData(column, Qt::Horizontal).toString(), Printable(value.toString())));
        // A copy of the bytes, so a refused edit can be shown to have left them alone.
        const Image before = roster.Image();
        const bool taken = roster.setData(index, value);
        m_step += taken ? QStringLiteral(" taken") : QStringLiteral(" refused");
        ++m_report.tally[taken ? "roster edit taken" : "roster edit refused"];
        if (!taken && roster.Image() != before)
            Fault("a refused roster edit changed bytes");
        // Checked for numbers only, as typed text may be stored in another form than it was
        // entered.
        if (taken && value.typeId() == QMetaType::Int && roster.data(index, Qt::EditRole).toInt() != value.toInt())
            Fault("a taken roster edit shows another value");
        // Has to go by the row and column of the edit, so a write into a neighbouring field is
        // still found as not owned.
        if (taken)
            RosterOwns(row, column);
        Show(roster.data(index).toString());
    }

    void RunHealAquanauts()
    {
        Note(QStringLiteral("Heal All"));
        Redraw(m_session.HealAquanauts());
        AquanautModel& roster = *m_session.Roster();
        for (int row = 0; row < roster.rowCount(); ++row) {
            // Marked for each row, including aquanauts without wounds; their bytes may change but
            // need not.
            RosterOwns(row, AquanautModel::WoundDaysColumn);
            if (roster.data(roster.index(row, AquanautModel::WoundDaysColumn)).toInt() != 0)
                Fault("Heal All left wound days");
        }
    }

    void RunTrainAquanauts()
    {
        AquanautModel& roster = *m_session.Roster();
        std::vector<int> rows;
        // Up to three rows, and the same row can come up twice, as the choice does not exclude it.
        for (std::uint32_t n = m_choices.Below(4); n > 0 && roster.rowCount() > 0; --n)
            rows.push_back(static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(roster.rowCount()))));
        Note(QStringLiteral("Train Selected to the Caps, %1 rows").arg(rows.size()));
        // The stats before training, one list per chosen row and in the same order, since the
        // model is changed in place.
        std::vector<std::vector<int>> before;
        for (int row : rows) {
            std::vector<int> stats;
            for (int s = 0; s < SoldierFile::StatCount; ++s)
                stats.push_back(roster.data(roster.index(row, AquanautModel::FirstStatColumn + s)).toInt());
            before.push_back(stats);
        }
        Redraw(m_session.TrainAquanauts(rows));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int s = 0; s < SoldierFile::StatCount; ++s) {
                RosterOwns(rows[i], AquanautModel::FirstStatColumn + s);
                const int now = roster.data(roster.index(rows[i], AquanautModel::FirstStatColumn + s)).toInt();
                const int cap = SoldierFile::Of(static_cast<SoldierFile::Stat>(s)).cap;
                // Training raises a stat to its cap and leaves a higher one alone: with a cap of
                // 60, a 40 must be at least 60 afterwards and a 75 at least 75.
                if (now < before[i][static_cast<std::size_t>(s)] || now < cap)
                    Fault("training lowered a stat or left it below its cap");
            }
        }
    }

    void RunCloseAquanauts(bool ok)
    {
        Note(ok ? QStringLiteral("OK on the roster") : QStringLiteral("Cancel on the roster"));
        // Taken before the roster closes, as the model is not there afterwards.
        const Image edited = m_session.Roster()->Image();
        const Changes changes = ok ? m_session.AquanautsOk() : m_session.AquanautsCancel();
        Redraw(changes);
        if (m_session.Roster() != nullptr)
            Fault("the roster is still open");
        const Image& working = Store().File(FileId::Soldier).working;
        // Goes by the bytes and not by the number of edits, so a value changed and then set back
        // counts as no change.
        const bool differs = edited != m_rosterOpenedWith;
        // After a Cancel, or an OK without a difference, the working image must be as it was at
        // the opening and Save's state must not be reported as changed.
        if (!ok || !differs) {
            if (working != m_rosterOpenedWith)
                Fault("soldier.dat's working image changed without an edit taken over");
            if (changes.Has(Change::SaveState))
                Fault("the roster enabled Save with nothing changed");
            return;
        }
        if (working != edited)
            Fault("OK did not take the roster's edits over");
        if (!changes.Has(Change::SaveState))
            Fault("OK on changed aquanauts did not enable Save");
        // The roster's bytes become owned only now, with the OK. Until then a change of them in
        // the working image is a fault, even if the roster itself holds it.
        for (std::size_t at : m_rosterOwns)
            Known(FileId::Soldier).Own(at);
        Known(FileId::Soldier).changed = true;
        m_saveEnabled = true;
    }

    // ---- the subs dialog

    void RunOpenSubs()
    {
        // Works like the opening of the roster, with one difference: here the reading may create
        // nothing at all, so the list of files it may have created is empty.
        Note(QStringLiteral("Subs..."));
        const Disk before = DiskBefore();
        const Changes changes = m_session.OpenSubs();
        const bool opened = !changes.None();
        Rescan();
        // A missing craft.dat is never created.
        CheckOnlyCreatedEmpty(before, m_disk, std::span<const FileId>());
        TallyTold("Subs");
        if (!m_prompter.told.isEmpty())
            m_step += QStringLiteral(": ") + m_prompter.told.front();
        if (SavedDuringMission() && opened)
            Fault("the subs dialog opened on a game saved during a mission");
        if (m_craftRead && !SavedDuringMission() && !opened)
            Fault("the subs dialog was refused after craft.dat had been read");
        if (m_craftRead && before != m_disk)
            Fault("a later opening of the subs dialog touched the disk");
        ExpectMessages(opened ? 0 : 1);
        if (!opened)
            return;
        ++m_report.tally["subs opened"];
        // Learned once per load for the same reason as soldier.dat: later openings use the image
        // in memory.
        if (!m_craftRead)
            Learn(FileId::Craft);
        m_craftRead = true;
        // The bytes both close steps compare with, including what an earlier OK has taken over.
        m_subsOpenedWith = Store().File(FileId::Craft).working;
        m_subsOwns.clear();
        const SubsModel& subs = *m_session.Subs();
        // Counted so that the tally tells whether sessions met both kinds of subs.
        for (int row = 0; row < subs.rowCount(); ++row)
            ++m_report.tally[subs.Recognised(row) ? "sub recognised" : "sub not recognised"];
        Redraw(changes);
    }

    // What an edit or a service of a recognised row may write: its fuel,
    // damage, ammo and status words.
    void SubsOwn(int row)
    {
        const SubsModel& subs = *m_session.Subs();
        // A sub not recognised must not be written, so its bytes stay without an owner and a
        // change in them is reported.
        if (!subs.Recognised(row))
            return;
        const std::size_t record = CraftFile::RecordOffset(subs.RecordOf(row));
        for (std::size_t at : {CraftFile::FuelOffset, CraftFile::DamageOffset, CraftFile::LeftAmmoOffset,
                               CraftFile::RightAmmoOffset, CraftFile::StatusOffset}) {
            // Each of these fields is a word, so the byte behind the offset belongs to it too.
            m_subsOwns.insert(record + at);
            m_subsOwns.insert(record + at + 1);
        }
    }

    void RunEditSub()
    {
        SubsModel& subs = *m_session.Subs();
        // As in the roster, a choice among no rows is not possible.
        if (subs.rowCount() == 0) {
            Note(QStringLiteral("an edit in the subs dialog, which has no rows"));
            return;
        }
        const int row = static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(subs.rowCount())));
        const int column = static_cast<int>(m_choices.Below(SubsModel::ColumnCount));
        const QModelIndex index = subs.index(row, column);
        QVariant value;
        if (m_choices.Below(4) == 0) {
            std::string kind;
            value = TypedAnswer(m_choices, subs.data(index, Qt::EditRole).toString(), kind);
            ++m_report.tally["subs text: " + kind];
        } else {
            // The limits come from the cell itself, as they can differ from sub to sub. Cells that
            // take no number are tried with values up to about 1400. With a limit of 100 the value
            // lies between -2 and 102.
            const CellEditing editing = index.data(CellEditing::EditingRole).value<CellEditing>();
            const int most = editing.kind == CellEditing::Kind::Number ? editing.most : 1400;
            value = static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(most + 5))) - 2;
        }
        Note(QStringLiteral("subs row %1, %2 := \"%3\"")
                 .arg(row)
                 .arg(subs.headerData(column, Qt::Horizontal).toString(), Printable(value.toString())));
        // Kept for comparison: a refused edit must leave each byte as it was.
        const Image before = subs.Image();
        const bool taken = subs.setData(index, value);
        m_step += taken ? QStringLiteral(" taken") : QStringLiteral(" refused");
        ++m_report.tally[taken ? "subs edit taken" : "subs edit refused"];
        if (!taken && subs.Image() != before)
            Fault("a refused subs edit changed bytes");
        if (taken && !subs.Recognised(row))
            Fault("an edit of a sub not recognised was taken");
        if (taken && value.typeId() == QMetaType::Int && subs.data(index, Qt::EditRole).toInt() != value.toInt())
            Fault("a taken subs edit shows another value");
        // Marks the words an edit may write as a group, as an edit of one of them may bring others
        // along, such as the status.
        if (taken)
            SubsOwn(row);
        Show(subs.data(index).toString());
    }

    void RunServiceSubs(bool all)
    {
        SubsModel& subs = *m_session.Subs();
        std::vector<int> rows;
        // Service All gets each row once; the selected rows are up to three and may repeat.
        if (all) {
            for (int row = 0; row < subs.rowCount(); ++row)
                rows.push_back(row);
            Note(QStringLiteral("Service All"));
            Redraw(m_session.ServiceAllSubs());
        } else {
            for (std::uint32_t n = m_choices.Below(4); n > 0 && subs.rowCount() > 0; --n)
                rows.push_back(static_cast<int>(m_choices.Below(static_cast<std::uint32_t>(subs.rowCount()))));
            Note(QStringLiteral("Service Selected, %1 rows").arg(rows.size()));
            Redraw(m_session.ServiceSubs(rows));
        }
        for (int row : rows) {
            SubsOwn(row);
            // Left unrepaired on purpose: such a row owns nothing, and a service has to pass over
            // it.
            if (!subs.Recognised(row))
                continue;
            const QModelIndex damage = subs.index(row, SubsModel::DamageColumn);
            const QModelIndex fuel = subs.index(row, SubsModel::FuelColumn);
            // The full tank is taken from the limit that the fuel cell offers for editing, so it
            // fits the sub in that row.
            const int mostFuel = fuel.data(CellEditing::EditingRole).value<CellEditing>().most;
            if (damage.data(Qt::EditRole).toInt() != 0 || fuel.data(Qt::EditRole).toInt() != mostFuel)
                Fault("a serviced sub is not repaired and refuelled");
        }
    }

    void RunCloseSubs(bool ok)
    {
        Note(ok ? QStringLiteral("OK on the subs") : QStringLiteral("Cancel on the subs"));
        const Image edited = m_session.Subs()->Image();
        // Compares the dialog's own image with the one it opened with, before closing it. This
        // finds a stray write even when a Cancel would throw it away. The first one found is
        // enough.
        for (std::size_t at = 0; at < edited.size() && at < m_subsOpenedWith.size(); ++at) {
            if (edited[at] != m_subsOpenedWith[at] && !m_subsOwns.contains(at)) {
                Fault("the subs dialog changed byte " + std::to_string(at) + ", which no edit may write");
                break;
            }
        }
        const Changes changes = ok ? m_session.SubsOk() : m_session.SubsCancel();
        Redraw(changes);
        if (m_session.Subs() != nullptr)
            Fault("the subs dialog is still open");
        const Image& working = Store().File(FileId::Craft).working;
        // The same rule as for the roster: without an OK that brings a difference, the working
        // image and Save's state stay.
        if (!ok || edited == m_subsOpenedWith) {
            if (working != m_subsOpenedWith)
                Fault("craft.dat's working image changed without an edit taken over");
            if (changes.Has(Change::SaveState))
                Fault("the subs dialog enabled Save with nothing changed");
            return;
        }
        if (working != edited)
            Fault("OK did not take the subs' edits over");
        if (!changes.Has(Change::SaveState))
            Fault("OK on changed subs did not enable Save");
        // Handed to the file with the OK, so that CheckImages and later Saves accept these bytes
        // as changed.
        for (std::size_t at : m_subsOwns)
            Known(FileId::Craft).Own(at);
        Known(FileId::Craft).changed = true;
        m_saveEnabled = true;
    }

    // ---- Save and the no-data-loss promise

    void RunSave(bool makeBackups)
    {
        // A Save is judged three ways: by what it tells, by the file it names when it stops, and
        // by CheckSave, which compares the whole disk before and after.
        Note(makeBackups ? QStringLiteral("Save with backups") : QStringLiteral("Save without backups"));
        // Now and then the disk is full: every write to a file past a byte
        // budget fails, at any point of any file.
        std::optional<std::uint64_t> budget;
        if (m_choices.Below(3) == 0) {
            // Gives a limit from 0 to 4499 bytes, which can stop the Save at its first write, in
            // the middle of one, or not at all.
            budget = m_choices.Below(4500);
            m_step += QStringLiteral(" on a disk full past %1 bytes a file").arg(*budget);
        }
        const Disk before = DiskBefore();
        Changes changes;
        {
            // Lives in a block of its own, so the limit holds during the Save and is lifted before
            // anything else is done.
            std::optional<DiskBudget> full;
            if (budget)
                full.emplace(*budget);
            changes = m_session.Save(makeBackups);
        }
        const bool saved = !changes.None();
        Rescan();
        Redraw(changes);
        if (budget) {
            ++m_report.tally[saved ? "Save on a full disk: all written" : "Save on a full disk: stopped"];
            // With a limit of 3000 bytes and an image of 3600 to write, success cannot be true.
            // The other way round nothing is concluded: a Save may stop for other reasons than the
            // limit.
            if (saved && LargestWrite(makeBackups) > *budget)
                Fault("Save reported success though a write past the full disk's budget failed");
        }
        // Done with the scans from before and after, so it needs the Rescan above.
        if (!saved)
            CheckNamedFileUntouched(before, m_disk);
        ExpectMessages(saved ? 0 : 1);
        TallyTold("Save");
        if (saved) {
            ++m_report.saves;
            // Just Save's state is reset. The files keep their changed flags and their owned
            // bytes, so a later Save after a new edit writes them once more and is checked against
            // the same first read.
            m_saveEnabled = false;
        } else {
            ++m_report.failedSaves;
            if (!m_prompter.told.isEmpty())
                m_step += QStringLiteral(": ") + m_prompter.told.front();
        }
        // Also run for a stopped Save, since files written before it stopped have to be whole as
        // well.
        CheckSave(before, m_disk, saved, makeBackups);
    }

    // The longest image the Save had to write.
    std::size_t LargestWrite(bool makeBackups) const
    {
        // Looks at files marked as changed, as these are the ones a Save writes. The flags are
        // still set after the Save, so this can be called behind it. The loaded image counts with
        // backups alone, because it is what goes into them.
        std::size_t largest = 0;
        for (FileId id : FileSet::SaveOrder) {
            const SavedGameFile& file = Store().File(id);
            if (!file.changed)
                continue;
            largest = std::max(largest, file.working.size());
            if (makeBackups)
                largest = std::max(largest, file.loaded.size());
        }
        return largest;
    }

    // A stopped Save names the file it could not write; that file, under any
    // letter case and at the end of its links, is as it was.
    void CheckNamedFileUntouched(const Disk& before, const Disk& after)
    {
        if (m_prompter.told.isEmpty())
            return;
        // The name is taken from between the brackets of the first message and may be that of a
        // backup, so it is compared with names on disk and not looked up among the files.
        const QString named = m_prompter.told.front().section(u'(', 1).section(u')', 0, 0);
        for (const auto& [path, entry] : before) {
            if (path.section(u'/', 0, 0) != m_folder || !SameIgnoringCase(path.section(u'/', 1), named))
                continue;
            // Followed in the disk as it was before the Save, so that a link the Save replaced
            // still leads to its old target.
            const QString resolved = Resolved(before, path);
            // A link to another file of the slot: that file is the Save's to write.
            if (InSlot(resolved) && !SameIgnoringCase(resolved.section(u'/', 1), named)
                && IsSlotName(resolved.section(u'/', 1)))
                continue;
            const auto was = before.find(resolved);
            const auto now = after.find(resolved);
            // Untouched means absent on both sides, or present on both with the same content; a
            // file that newly appeared or vanished fails.
            const bool same = (was == before.end() && now == after.end())
                || (was != before.end() && now != after.end() && was->second == now->second);
            if (!same)
                Fault(named.toStdString() + " changed, though Save told it could not be written");
        }
    }

    // The entry a slot file's bytes lie in: the file itself, or where its
    // chain of links ends (relative targets taken from the link's folder); a
    // path outside the game folder starts with "../".
    QString Resolved(const Disk& disk, QString path) const
    {
        // Links can form a circle, so the chain is followed for 40 hops at the most.
        for (int hops = 0; hops < 40; ++hops) {
            const auto found = disk.find(path);
            // A name that does not exist is an end of the chain as well and is returned as it is;
            // callers then find no entry under it.
            if (found == disk.end() || found->second.kind != Entry::Kind::Link)
                return path;
            const QString& target = found->second.target;
            const QString absolute = QDir::isAbsolutePath(target)
                ? target
                : m_gameDir + u'/' + QFileInfo(path).path() + u'/' + target;
            // Brought back to the form the scans use, relative to the game folder. A link
            // A/base.dat to real-1-base.dat becomes A/real-1-base.dat, and one with an absolute
            // target in the game folder becomes elsewhere/ and the name.
            path = QDir(m_gameDir).relativeFilePath(QDir::cleanPath(absolute));
        }
        // Begins like a path outside the game folder, so InSlot refuses it without a case for
        // loops.
        return QStringLiteral("../a loop of links");
    }

    // An entry of the slot folder itself.
    bool InSlot(const QString& path) const
    {
        // One slash means directly in the folder: A/base.dat counts, A/base.dat/keep does not.
        return path.section(u'/', 0, 0) == m_folder && path.count(u'/') == 1;
    }

    // A written file: as long as it was read, and every byte that no executed
    // command owns as it was read.
    void CheckKept(const KnownFile& known, const Image& bytes, const std::string& what)
    {
        // A different length is reported first and ends the check, as the comparison below reads
        // both images at the same offsets.
        if (bytes.size() != known.loaded.size()) {
            Fault(what + " is " + std::to_string(bytes.size()) + " bytes long, it was read with "
                  + std::to_string(known.loaded.size()));
            return;
        }
        // Whole blocks first: most of a file is as it was read.
        constexpr std::size_t Block = 64;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // At the start of a block the whole block is compared at once. If it is equal, the
            // offset moves to its last byte and the loop's own step to the next block: from 64 to
            // 127, then 128. A block with a difference is gone through byte by byte. The last
            // block is shorter when the length is no multiple of 64.
            if (at % Block == 0) {
                const std::size_t length = std::min(Block, bytes.size() - at);
                if (std::memcmp(bytes.data() + at, known.loaded.data() + at, length) == 0) {
                    at += length - 1;
                    continue;
                }
            }
            // A difference is a fault only where no command owns the byte.
            if (known.owned[at] == 0 && bytes[at] != known.loaded[at]) {
                Fault(what + " byte " + std::to_string(at) + " is " + std::to_string(bytes[at]) + ", it was read as "
                      + std::to_string(known.loaded[at]) + " and no command run owns it");
                // One byte per image is enough, or a single shifted write would fill the list of
                // faults.
                return;
            }
        }
    }

    void CheckSave(const Disk& before, const Disk& after, bool saved, bool makeBackups)
    {
        // Gathers the paths this Save may write, file by file. Whatever is not in it at the end
        // must be the same in both scans.
        std::set<QString> mayChange;
        const auto entryOf = [](const Disk& disk, const QString& path) -> const Entry* {
            const auto found = disk.find(path);
            return found == disk.end() ? nullptr : &found->second;
        };
        for (FileId id : FileSet::SaveOrder) {
            const KnownFile& known = Known(id);
            // An unchanged file adds no path, so a write to it is reported by the last loop.
            if (!known.changed)
                continue;
            const std::string name = FileSet::Name(id).toStdString();
            // The place where the bytes really lie, found before the Save. For a link inside the
            // slot folder that is the link's target, and the link itself has to stay.
            const QString path = Resolved(before, m_folder + u'/' + known.diskName);
            // What a link leads to outside the slot folder is never written,
            // nor another file of the slot that a link leads to.
            // A link to another file of the slot is refused; that file may
            // still be written, as itself, and is checked as itself.
            const bool another = InSlot(path) && IsOtherSlotName(id, path.section(u'/', 1));
            if (InSlot(path) && !another)
                mayChange.insert(path);
            else if (saved)
                Fault(name + " was saved, though it leads to " + path.toStdString());
            const Entry* was = entryOf(before, path);
            const Entry* now = entryOf(after, path);
            // Tells whether the entry is new or different, which is how a file written by a
            // stopped Save is recognised.
            const bool written = now != nullptr && (was == nullptr || !(*was == *now));
            // After a success the file is checked even if it looks untouched. After a stopped Save
            // it is checked only if it was written, and then it must have its full length and its
            // kept bytes, so a half-written file is found.
            if (!another && (saved || written)) {
                if (now == nullptr || now->kind != Entry::Kind::File) {
                    Fault(name + " is not a file after the Save");
                } else {
                    CheckKept(known, now->bytes, name);
                    if (saved && now->bytes != Store().File(id).working)
                        Fault(name + " does not hold its working image after the Save");
                }
            }
            if (!makeBackups)
                continue;
            // The backup: under its upper-case name, or replacing one of another
            // case; the entry itself, never what a link under its name leads to.
            const QString backupName = FileSet::BackupName(id);
            // Names are collected from both scans: an old backup in another case shows in the
            // first, a newly made one possibly in the second alone.
            std::set<QString> candidates;
            for (const Disk* disk : {&before, &after}) {
                for (const auto& [entryPath, entry] : *disk) {
                    if (entryPath.section(u'/', 0, 0) == m_folder
                        && SameIgnoringCase(entryPath.section(u'/', 1), backupName))
                        candidates.insert(entryPath);
                }
            }
            bool backedUp = false;
            for (const QString& candidate : candidates) {
                if (!InSlot(candidate))
                    continue;
                mayChange.insert(candidate);
                const Entry* oldBackup = entryOf(before, candidate);
                const Entry* backup = entryOf(after, candidate);
                // It must be a real file with the bytes of the first read. A link that leads to
                // the right bytes does not count.
                const bool matches = backup != nullptr && backup->kind == Entry::Kind::File
                    && backup->bytes == known.firstRead;
                backedUp = backedUp || matches;
                // An old backup that stayed as it was is no fault, for instance when the Save
                // stopped before reaching it; one that was rewritten must hold the right bytes.
                const bool changed = backup != nullptr && (oldBackup == nullptr || !(*oldBackup == *backup));
                if (changed && !matches)
                    Fault(backupName.toStdString() + " does not hold " + name + " as it was read");
            }
            if (saved && !backedUp)
                Fault("no " + backupName.toStdString() + " holds " + name + " as it was read");
        }
        // Nothing else changes: not loc.dat, astore.dat, files whose flag is
        // clear, old backups when none are made; and nothing is left behind.
        for (const Disk* disk : {&before, &after}) {
            // Going through both scans finds entries that came as well as entries that went. A
            // path present in both is looked at twice, so a change of it is reported twice.
            for (const auto& [path, entry] : *disk) {
                if (mayChange.contains(path))
                    continue;
                const Entry* was = entryOf(before, path);
                const Entry* now = entryOf(after, path);
                if (was == nullptr)
                    Fault("Save left " + path.toStdString() + " behind");
                else if (now == nullptr)
                    Fault("Save removed " + path.toStdString());
                else if (!(*was == *now))
                    Fault("Save changed " + path.toStdString() + ", which it may not write");
            }
        }
    }

    // After every step, in memory: the images keep their lengths and every
    // byte no command owns, and each flag is set exactly by the edits.
    void CheckImages()
    {
        // Without a game the model has no valid images to compare with.
        if (!m_gameLoaded)
            return;
        for (std::size_t i = 0; i < FileCount; ++i) {
            const auto id = static_cast<FileId>(i);
            const SavedGameFile& file = Store().File(id);
            const KnownFile& known = Known(id);
            const std::string name = FileSet::Name(id).toStdString();
            // Compared before the read flag is looked at, so a file that was not read must not be
            // marked as changed either.
            if (file.changed != known.changed)
                Fault(name + (file.changed ? " is marked changed though no edit of it was made"
                                           : " is not marked changed after an edit"));
            if (!known.read)
                continue;
            // The store's loaded image is what the backups are made from, so it has to stay with
            // the first read even after an unlock has read the file again.
            if (file.loaded != known.firstRead)
                Fault(name + "'s loaded image is not the file as it was first read since the load");
            // Compared with the latest read, which after an unlock is newer than the loaded image
            // checked above.
            CheckKept(known, file.working, name + "'s working image");
        }
    }

    // ---- what the windows show

    // After every step, the session's state as the script expects it.
    void CheckFlow()
    {
        // Finds a call that reported the right changes and yet left the session in another state.
        // It compares two flags and touches neither the disk nor the images.
        if (m_session.GameLoaded() != m_gameLoaded)
            Fault(m_gameLoaded ? "the game is not loaded" : "a game is loaded");
        if (m_session.SaveEnabled() != m_saveEnabled)
            Fault(m_saveEnabled ? "Save is disabled after an edit" : "Save is enabled with nothing to save");
    }

    // The texts are not compared with expected ones. Fetching them runs the code behind them on
    // the current bytes, spoiled ones included, and the lengths are added up.
    void Show(const QString& text) { m_shown += static_cast<std::size_t>(text.size()); }

    // Reads every text a window redraws for what an operation changed, as the
    // windows read them.
    void Redraw(Changes changes, int row = 0)
    {
        // The row matters for a change of a diplomacy row alone; other callers leave it at 0.
        if (changes.Has(Change::SaveLine))
            Show(m_session.SaveLine());
        if (changes.Has(Change::MoneyLine))
            Show(m_session.MoneyLine());
        if (changes.Has(Change::BaseLine))
            Show(m_session.BaseLine());
        if (changes.Has(Change::Grid)) {
            for (int cell = 0; cell < BaseFile::CellCount; ++cell) {
                Show(m_session.CellCaption(cell));
                Show(m_session.CellSpokenName(cell));
            }
        }
        if (changes.Has(Change::BaseButtons)) {
            for (int n = 1; n <= BaseFile::BaseCount; ++n)
                Show(m_session.BaseButtonName(n));
        }
        // Closing the panel is reported as a change of it too, and then there is no text to read.
        if (changes.Has(Change::Panel) && m_session.PanelOpen()) {
            Show(m_session.PanelTitle());
            Show(m_session.PanelSpokenName());
            Show(m_session.PendingFacilityText());
            Show(m_session.PendingDaysText());
        }
        if (changes.Has(Change::DiplomacyRow))
            ShowRow(row);
        // The same holds for the dialogs: their change is reported at opening and at closing, and
        // after closing the model is null.
        if (changes.Has(Change::Subs) && m_session.Subs() != nullptr) {
            const SubsModel& subs = *m_session.Subs();
            for (int r = 0; r < subs.rowCount(); ++r) {
                for (int column = 0; column < SubsModel::ColumnCount; ++column)
                    Show(subs.data(subs.index(r, column)).toString());
                Show(subs.NotRecognisedLine(r));
            }
        }
        if (changes.Has(Change::Aquanauts) && m_session.Roster() != nullptr) {
            const AquanautModel& roster = *m_session.Roster();
            for (int r = 0; r < roster.rowCount(); ++r) {
                for (int column = 0; column < AquanautModel::ColumnCount; ++column)
                    Show(roster.data(roster.index(r, column)).toString());
            }
        }
    }

    void ShowRow(int row)
    {
        // A status can alter funding and change as well, so the three fields of a row are read
        // together.
        for (CountryField field : {CountryField::Status, CountryField::Funding, CountryField::Change}) {
            Show(m_session.DiplomacyCaption(row, field));
            Show(m_session.DiplomacySpokenName(row, field));
        }
    }

    [[nodiscard]] const FileStore& Store() const { return m_session.Store(); }

    // A copy of the path, used for building names; a Disk's own paths are relative to it.
    const QString m_gameDir;
    Choices& m_choices;
    Report& m_report;
    // Declared before m_session, which is built with a reference to it. Members are built in the
    // order of declaration, so the two must not change places.
    ScriptedPrompter m_prompter;
    std::ostream* m_trace;
    EditorSession m_session{m_prompter};
    // The disk after the last step that scanned it. A step that may not write is checked against
    // this one.
    Disk m_disk;
    Disk m_outside; // the disk outside the slot folder, as the session made it
    bool m_stepsSinceScan = false; // a step that may not write ran since the disk was last scanned
    bool m_scannedInStep = false;
    // One entry per file, found through Known, which turns a file's id into its place.
    std::array<KnownFile, FileCount> m_known{};

    int m_slot = 1;
    // The demo game the files are filled from, also those placed later by RunChangeOnDisk.
    int m_variant = 1;
    // The slot folder as spelt on disk. The comparisons with scanned paths mind letter case and
    // depend on this exact spelling.
    QString m_folder;
    // Counts up through the whole session and is not set back, so names of link targets do not
    // repeat.
    int m_links = 0;

    // Stays 0 while the slot is built, which Note uses to tell the two phases apart.
    int m_stepNumber = 0;
    // What the current step does, with its outcome added as it becomes known. Faults quote it.
    QString m_step;

    // What the session is expected to show: a game loaded, Save enabled.
    bool m_gameLoaded = false;
    // Set by a refused load and cleared by the next change on disk, so a repair is offered for one
    // file at a time.
    std::optional<FileId> m_refused; // the file the last load stopped at
    bool m_saveEnabled = false;
    // These two offsets hold good from OpenCell until Apply, and Apply is offered only while the
    // panel is open.
    std::size_t m_cellFacilityAt = 0;
    std::size_t m_cellDaysAt = 0;
    // Taken each time the window opens.
    Image m_diplomacyOpenedWith;
    bool m_soldiersRead = false; // since the last load
    // Holds the working image at the latest opening, while loaded in KnownFile holds the file as
    // read.
    Image m_rosterOpenedWith;
    // Emptied at each opening and handed over at an OK with a difference. After a Cancel the
    // content is left lying and is not used.
    std::set<std::size_t> m_rosterOwns; // what the open roster's edits may have changed
    bool m_craftRead = false; // since the last load
    Image m_subsOpenedWith;
    std::set<std::size_t> m_subsOwns; // what the open subs dialog's edits may have changed
    std::size_t m_shown = 0;
};

} // namespace

// Runs with the game folder as the current folder and puts the old one back at the end. The path
// should be absolute, since a relative one would be looked up from inside the game folder after
// the switch. The session writes into that folder and does not clean it up.
Report Run(const QString& gameDir, Choices& choices, std::ostream* trace)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(gameDir);
    Report report;
    // The session is a temporary and is gone at the end of this line, so its windows and store end
    // while the game folder is still the current one.
    Session(gameDir, choices, report, trace).Run();
    QDir::setCurrent(previous);
    return report;
}

std::string Describe(const Report& report)
{
    // Steps come first in the order they ran, then the faults. A fault names its step by number,
    // so it can be matched with the lines above it. An empty report gives an empty text.
    std::string text;
    for (const std::string& step : report.steps)
        text += step + '\n';
    for (const std::string& fault : report.faults)
        text += "FAULT " + fault + '\n';
    return text;
}

// Runs twelve random sessions and returns the choices each one made, as bytes that InputChoices
// can read. The reports of these runs are dropped; the recordings are what counts.
std::vector<std::vector<std::uint8_t>> SeedInputs()
{
    std::vector<std::vector<std::uint8_t>> inputs;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // A new folder for each seed, removed at the end of the round, so no session finds files
        // of the one before.
        const QTemporaryDir dir;
        // Later seeds get more choices: the first has 175, the twelfth 450. The fixed seeds make
        // the draws repeatable.
        RandomChoices choices(seed, 150 + 25 * seed);
        (void)Run(dir.path(), choices);
        inputs.push_back(choices.Recorded());
    }
    return inputs;
}

} // namespace ScriptedSession
