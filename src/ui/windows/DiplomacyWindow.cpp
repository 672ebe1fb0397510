/*
 * Shows one label and three value buttons per country on a fixed page laid out in twips, and turns
 * each press of a value button into one edit of the session. The constructor builds the controls,
 * then fills in the captions. A click runs the session's edit and hands the returned Changes to
 * Redraw, which shows the row again and passes a change of Save's state on through Changed. The
 * values stay in the session and are read afresh for every caption. The window ends through Ok or
 * closeEvent, and m_finished keeps Finished to a single emission.
 */
#include "ui/windows/DiplomacyWindow.h"

#include "session/CountryEdits.h"
#include "ui/access/AccessibleNames.h"
#include "ui/widgets/DesignFont.h"
#include "ui/widgets/PlainText.h"
#include "ui/access/ScreenReader.h"
#include "ui/widgets/Twips.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The client area and the three value columns, in twips.
constexpr int ClientWidth = 7290;
// The last row's buttons run from 720 + 600 * 15 = 9720 to 10095, and OK and Cancel from 10440 to
// 10815, all inside this height.
constexpr int ClientHeight = 10950;
constexpr int StatusLeft = 1800;
constexpr int FundingLeft = 3600;
constexpr int ChangeLeft = 5400;
constexpr int CellWidth = 1455;
constexpr int ButtonHeight = 375;
constexpr int LabelHeight = 255;
// The country label stands this much lower than its row's buttons.
constexpr int LabelDrop = 120;

// A row's number is passed on as the country's number, so the table needs exactly one row per
// country.
static_assert(DiplomacyRowCount == CountryCount);

// Each field is cast to an index into a row's buttons, so the enumerators have to count 0, 1, 2 in
// this order.
constexpr std::array<CountryField, 3> Fields = {CountryField::Status, CountryField::Funding, CountryField::Change};

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect, Qt::Alignment align)
{
    auto* label = new PlainLabel(text, parent);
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

// The order matters: m_rows holds null pointers until BuildControls has run, and both ShowRow and
// the closing setFocus go through it.
DiplomacyWindow::DiplomacyWindow(EditorSession& session)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    Q_ASSERT(session.DiplomacyOpen());
    InstallAccessibleNames();
    setObjectName(QStringLiteral("frmDiplom"));
    FitWhenFirstShown(*this);
    setWindowTitle(QStringLiteral("Diplomacy Editor"));
    ShowToolTipsAsPlainText();
    // No parent owns this window, so it frees itself once a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont(TerminalFace, 9));
    BuildControls();
    DesignedPage::TakeControlsOf(*this, QSize(Twips(ClientWidth), Twips(ClientHeight)));

    // The window's load: every row from the working image, top to bottom.
    for (int row = 0; row < DiplomacyRowCount; ++row)
        ShowRow(row);
    // NameRow sets nothing while no reader listens, so a reader that starts later needs every row
    // named then.
    WhenScreenReaderStarts(this, [this] {
        for (int row = 0; row < DiplomacyRowCount; ++row)
            NameRow(row);
    });

    // The window opens with the focus on its first value button, for a player
    // at the keyboard to start from; showing it draws the ring.
    m_rows[0][0]->setFocus(Qt::TabFocusReason);
}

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

    for (int row = 0; row < DiplomacyRowCount; ++row) {
        const DiplomacyRow& country = DiplomacyRows[static_cast<std::size_t>(row)];
        // Row 2, for example, has its buttons at 720 + 600 * 2 = 1920 and its label at 2040.
        AddLabel(this, country.labelName, CountryName(row) + u':',
                 TwipsRect(country.labelLeft, country.top + LabelDrop, country.labelWidth, LabelHeight),
                 Qt::AlignRight);
        auto& buttons = m_rows[static_cast<std::size_t>(row)];
        // Holds the row by reference because it is called only within this pass; the click
        // handlers outlive the loop and copy row and field instead.
        const auto cell = [&country](int left) { return TwipsRect(left, country.top, CellWidth, ButtonHeight); };
        buttons[0] = AddButton(this, country.statusName, {}, cell(StatusLeft));
        buttons[1] = AddButton(this, country.fundingName, {}, cell(FundingLeft));
        buttons[2] = AddButton(this, country.changeName, {}, cell(ChangeLeft));
        connect(buttons[0], &QPushButton::clicked, this, [this, row] { Redraw(row, m_session.EditStatus(row)); });
        for (const CountryField field : {CountryField::Funding, CountryField::Change})
            connect(buttons[static_cast<std::size_t>(field)], &QPushButton::clicked, this,
                    [this, row, field] { Redraw(row, m_session.EditAmount(row, field)); });
    }

    QPushButton* ok =
        AddButton(this, "Command2", QStringLiteral("&OK"), TwipsRect(2640, 10440, CellWidth, ButtonHeight));
    QPushButton* cancel =
        AddButton(this, "Command1", QStringLiteral("&Cancel"), TwipsRect(4440, 10440, CellWidth, ButtonHeight));
    connect(ok, &QPushButton::clicked, this, &DiplomacyWindow::Ok);
    // Cancel only closes; the undoing happens in closeEvent, as for any other close.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void DiplomacyWindow::ShowRow(int row)
{
    const auto& buttons = m_rows[static_cast<std::size_t>(row)];
    for (const CountryField field : Fields)
        buttons[static_cast<std::size_t>(field)]->setText(m_session.DiplomacyCaption(row, field));
    // The spoken name includes the value, so it would go stale if only the caption were renewed.
    NameRow(row);
}

// Each button is read with its country, its field and the value it shows.
void DiplomacyWindow::NameRow(int row)
{
    if (!ScreenReaderListens())
        return;
    const auto& buttons = m_rows[static_cast<std::size_t>(row)];
    for (const CountryField field : Fields)
        buttons[static_cast<std::size_t>(field)]->setAccessibleName(m_session.DiplomacySpokenName(row, field));
}

// The two flags are tested separately, and an edit that reports neither leaves everything as it
// is.
void DiplomacyWindow::Redraw(int row, Changes changes)
{
    if (changes.Has(Change::DiplomacyRow))
        ShowRow(row);
    if (changes.Has(Change::SaveState))
        emit Changed(changes);
}

void DiplomacyWindow::Ok()
{
    // Set before close(), which runs closeEvent; otherwise the accepted edits would be cancelled
    // there.
    m_finished = true;
    // DiplomacyOk runs before the receivers do, so they redraw from the final state. MainWindow
    // shows itself again during this emit, before this window closes.
    emit Finished(m_session.DiplomacyOk());
    close();
}

void DiplomacyWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing a window forgets that its focus came from the keyboard; the
    // first button is marked as a focus the keyboard moves on from.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void DiplomacyWindow::closeEvent(QCloseEvent* event)
{
    // Cancel, and every other way of closing the window: every edit since it opened is undone.
    if (!m_finished) {
        // Set ahead of the emit, so that a close set off by a receiver cannot cancel a second
        // time.
        m_finished = true;
        emit Finished(m_session.DiplomacyCancel());
    }
    event->accept();
}
