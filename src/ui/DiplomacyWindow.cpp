/*
 * Shows a window with one row per country and edits the working image of the diplomacy file in
 * place. BuildControls makes the buttons, ShowRow fills them from the image, and each click runs a
 * prompt that may change the image and then redraws what it touched. The buttons hold no values of
 * their own. m_edit decides what becomes of the edits: Ok accepts them, while closeEvent discards
 * them unless m_accepted is set.
 */
#include "ui/DiplomacyWindow.h"

#include "ui/DesignFont.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"
#include "session/CountryEdits.h"
#include "store/SavedGameFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The client area and the three value columns, in twips.
constexpr int ClientWidth = 7290;
constexpr int ClientHeight = 10950;
constexpr int StatusLeft = 1800;
constexpr int FundingLeft = 3600;
constexpr int ChangeLeft = 5400;
constexpr int CellWidth = 1455;
constexpr int ButtonHeight = 375;
constexpr int LabelHeight = 255;
// The country label stands this much lower than its row's buttons.
constexpr int LabelDrop = 120;

// The caller gives just the horizontal alignment; the text stays at the top of its rectangle,
// which LabelDrop and LabelHeight count on.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The window has no parent, so it stays on screen while the main window is hidden. Its hints leave
// out the system menu and the close button. The four references are kept, not copied, so what they
// refer to must outlive the window.
DiplomacyWindow::DiplomacyWindow(SavedGameFile& diplom, Prompter& prompter, QWidget& mainWindow, QAction& save)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_diplom(diplom)
    , m_prompter(prompter)
    , m_mainWindow(mainWindow)
    , m_save(save)
    , m_edit(diplom)
{
    // Checked in debug builds only, so the caller must see to the length before the rows are read.
    Q_ASSERT(diplom.working.size() >= DiplomFile::MinimumLength);
    setObjectName(QStringLiteral("frmDiplom"));
    CentreWhenFirstShown(*this);
    setWindowTitle(QStringLiteral("Diplomacy Editor"));
    // Closing deletes the window, so it must be made with new and no pointer to it may be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(ClientWidth), Twips(ClientHeight));
    setFont(DesignFont(TerminalFace, 9));
    BuildControls();

    // The window's load: every row from the working image, top to bottom.
    for (int row = 0; row < DiplomFile::CountryCount; ++row)
        ShowRow(row);
}

// Runs once, before the first ShowRow, which needs the buttons stored in m_rows. The value buttons
// start with no text.
void DiplomacyWindow::BuildControls()
{
    QLabel* title = AddLabel(this, "Label2", QStringLiteral("Diplomacy"), TwipsRect(1800, 0, 5175, 375),
                             Qt::AlignHCenter);
    title->setFont(DesignFont(TerminalFace, 13.5, true, true));
    AddLabel(this, "Label17", QStringLiteral("Status"), TwipsRect(StatusLeft, 480, CellWidth, LabelHeight),
             Qt::AlignHCenter);
    AddLabel(this, "Label18", QStringLiteral("Funding/$k "), TwipsRect(FundingLeft, 480, CellWidth, LabelHeight),
             Qt::AlignHCenter)
        ->setAccessibleName(QStringLiteral("Funding in thousands of dollars"));
    AddLabel(this, "Label19", QStringLiteral("Change/$k "), TwipsRect(ChangeLeft, 480, CellWidth, LabelHeight),
             Qt::AlignHCenter)
        ->setAccessibleName(QStringLiteral("Monthly change in thousands of dollars"));

    // A row's place comes from its entry in Countries, in twips. With a top of 960, the buttons
    // would start at 960 and the label at 1080.
    for (int row = 0; row < DiplomFile::CountryCount; ++row) {
        const DiplomFile::Country& country = DiplomFile::Countries[static_cast<std::size_t>(row)];
        AddLabel(this, country.labelName, QString::fromLatin1(country.caption),
                 TwipsRect(country.labelLeft, country.top + LabelDrop, country.labelWidth, LabelHeight),
                 Qt::AlignRight);
        RowButtons& buttons = m_rows[static_cast<std::size_t>(row)];
        const auto cell = [&country](int left) { return TwipsRect(left, country.top, CellWidth, ButtonHeight); };
        buttons.status = AddButton(this, country.statusName, {}, cell(StatusLeft));
        buttons.funding = AddButton(this, country.fundingName, {}, cell(FundingLeft));
        buttons.change = AddButton(this, country.changeName, {}, cell(ChangeLeft));
        connect(buttons.status, &QPushButton::clicked, this, [this, row] { EditRowStatus(row); });
        // The handler runs long after this loop has ended. The reference to country stays good
        // because it names the entry in the Countries table, and the button pointer is captured by
        // value.
        connect(buttons.funding, &QPushButton::clicked, this, [this, row, &country, button = buttons.funding] {
            EditRowAmount(row, DiplomFile::Field::Funding, button, country.fundingHigh, country.fundingLow);
        });
        connect(buttons.change, &QPushButton::clicked, this, [this, row, &country, button = buttons.change] {
            EditRowAmount(row, DiplomFile::Field::Change, button, country.changeHigh, country.changeLow);
        });
    }

    QPushButton* ok =
        AddButton(this, "Command2", QStringLiteral("&OK"), TwipsRect(2640, 10440, CellWidth, ButtonHeight));
    QPushButton* cancel =
        AddButton(this, "Command1", QStringLiteral("&Cancel"), TwipsRect(4440, 10440, CellWidth, ButtonHeight));
    connect(ok, &QPushButton::clicked, this, &DiplomacyWindow::Ok);
    connect(cancel, &QPushButton::clicked, this, &DiplomacyWindow::Cancel);
}

// Sets the accessible names along with the captions, so that a screen reader reads the same values
// as the screen shows. Call it after a change to the image that may touch more than one cell of
// the row.
void DiplomacyWindow::ShowRow(int row)
{
    const DiplomFile::Country& country = DiplomFile::Countries[static_cast<std::size_t>(row)];
    const RowButtons& buttons = m_rows[static_cast<std::size_t>(row)];
    buttons.status->setText(DiplomFile::StatusCaption(m_diplom.working, country));
    buttons.funding->setText(DiplomFile::AmountCaption(m_diplom.working, country.fundingHigh, country.fundingLow));
    buttons.change->setText(DiplomFile::AmountCaption(m_diplom.working, country.changeHigh, country.changeLow));
    for (const auto& [button, field] : {std::pair{buttons.status, DiplomFile::Field::Status},
                                        std::pair{buttons.funding, DiplomFile::Field::Funding},
                                        std::pair{buttons.change, DiplomFile::Field::Change}})
        button->setAccessibleName(DiplomFile::ValueAccessibleName(m_diplom.working, country, field));
}

// Redraws the whole row, not just the status button, on every outcome but Cancelled.
void DiplomacyWindow::EditRowStatus(int row)
{
    if (EditStatus(m_diplom, DiplomFile::Countries[static_cast<std::size_t>(row)], m_prompter)
        != StatusEdit::Cancelled)
        ShowRow(row);
}

// The amount lies in two parts of the image, at highAt and lowAt. The field and the button must
// belong to the same amount as these positions, since the caption is read by position and the
// accessible name by field.
void DiplomacyWindow::EditRowAmount(int row, DiplomFile::Field field, QPushButton* button, std::size_t highAt,
                                    std::size_t lowAt)
{
    if (AskAmount(m_diplom, highAt, lowAt, m_prompter))
        m_save.setEnabled(true);
    button->setText(DiplomFile::AmountCaption(m_diplom.working, highAt, lowAt));
    button->setAccessibleName(
        DiplomFile::ValueAccessibleName(m_diplom.working, DiplomFile::Countries[static_cast<std::size_t>(row)], field));
}

// The order matters: m_accepted must be set before close, which runs closeEvent at once and would
// otherwise discard the edits. The main window is shown first, so that this is not the last
// visible window when it closes, which by default would end a Qt program.
void DiplomacyWindow::Ok()
{
    m_save.setEnabled(true);
    m_edit.Accept();
    m_mainWindow.show();
    m_accepted = true;
    close();
}

// Leaves the undoing to closeEvent, so that the button and other ways of closing share one path.
void DiplomacyWindow::Cancel()
{
    close();
}

void DiplomacyWindow::closeEvent(QCloseEvent* event)
{
    // Cancel, and every other way of closing the window: every edit since it opened is undone.
    if (!m_accepted) {
        // Discard comes before the main window is shown again, so the image is back as it was by
        // the time the user can act on it there.
        m_edit.Discard();
        m_mainWindow.show();
    }
    event->accept();
}
