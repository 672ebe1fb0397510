/*
 * Builds a table over the session's roster, with two bulk actions and OK and Cancel beneath it.
 * The action buttons call the session directly, while the function handed to TableDialog chooses
 * between AquanautsOk and AquanautsCancel. The session must outlive the window and already hold a
 * roster.
 */
#include "ui/windows/AquanautsDialog.h"

#include "session/tables/AquanautModel.h"
#include "ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The base is constructed before m_session, so the lambda takes the session's address from the
// parameter.
AquanautsDialog::AquanautsDialog(EditorSession& session, QWidget* parent)
    : TableDialog("frmAquanauts", [s = &session](bool ok) { return ok ? s->AquanautsOk() : s->AquanautsCancel(); },
                  parent)
    , m_session(session)
{
    Q_ASSERT(session.Roster() != nullptr);
    setWindowTitle(QStringLiteral("Aquanauts"));
    // The caps go to every row with a selected cell.
    m_table = MakeTable(session.Roster(), "tblAquanauts", QStringLiteral("Aquanauts"),
                        QAbstractItemView::ExtendedSelection);

    auto* buttons = new QHBoxLayout;
    QPushButton* heal = AddButton(buttons, "cmdHeal", QStringLiteral("&Heal All"));
    QPushButton* caps = AddButton(buttons, "cmdCaps", QStringLiteral("Train &Selected to the Caps"));
    buttons->addStretch();
    AddOkCancel(buttons);
    connect(heal, &QPushButton::clicked, this, [this] { m_session.HealAquanauts(); });
    // The selection is read at each click, not when the button is connected.
    connect(caps, &QPushButton::clicked, this, [this] { m_session.TrainAquanauts(SelectedRows()); });

    QLabel* refused = RefusalLine();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(refused);
    layout->addLayout(buttons);

    // Wide enough for every column where the screen allows, and about twenty rows high.
    QSize size = TableSize(*layout, 20);
    // Two spacings, for the gaps between the table, the refusal line and the buttons.
    size.rheight() += refused->sizeHint().height() + heal->sizeHint().height() + 2 * layout->spacing();
    resize(size);
    FitWhenFirstShown(*this);
}
