/*
 * Builds the table of subs over the model the session has already opened, then sizes the dialog to
 * it. The base class makes the table, the refusal line and the buttons, and at closing runs the
 * function given to its constructor, which ends in the session's OK or Cancel. The service buttons
 * call the session directly, not the widgets.
 */
#include "ui/windows/SubsDialog.h"

#include "session/tables/SubsModel.h"
#include "ui/widgets/PlainText.h"
#include "ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The closing function captures the session's address rather than m_session, because the base
// class is constructed before the members are.
SubsDialog::SubsDialog(EditorSession& session, QWidget* parent)
    : TableDialog("frmSubs", [s = &session](bool ok) { return ok ? s->SubsOk() : s->SubsCancel(); }, parent)
    , m_session(session)
{
    Q_ASSERT(session.Subs() != nullptr);
    SubsModel* subs = session.Subs();
    setWindowTitle(QStringLiteral("Subs"));
    // Service Selected serves every row with a selected cell.
    m_table = MakeTable(subs, "tblSubs", QStringLiteral("Subs"), QAbstractItemView::ExtendedSelection);

    // The current cell starts on the first sub that can be edited.
    for (int row = 0; row < Rows().rowCount(); ++row) {
        const QModelIndex fuel = Rows().index(row, SubsModel::FuelColumn);
        if (fuel.flags() & Qt::ItemIsEnabled) {
            m_table->setCurrentIndex(fuel);
            break;
        }
    }

    auto* notRecognised = new PlainLabel(subs->NotRecognisedLines().join(u'\n'), this);
    notRecognised->setObjectName(QStringLiteral("lblNotRecognised"));
    notRecognised->setWordWrap(true);
    notRecognised->setVisible(!notRecognised->text().isEmpty());

    auto* buttons = new QHBoxLayout;
    // AddButton ties a button to the refusal line only if that line exists, so MakeTable has to
    // run before this.
    QPushButton* service = AddButton(buttons, "cmdService", QStringLiteral("&Service Selected"));
    QPushButton* serviceAll = AddButton(buttons, "cmdServiceAll", QStringLiteral("Service &All"));
    buttons->addStretch();
    QPushButton* ok = AddOkCancel(buttons);
    // SelectedRows gives the model's rows, so the right subs are serviced even when the table is
    // sorted.
    connect(service, &QPushButton::clicked, this, [this] { m_session.ServiceSubs(SelectedRows()); });
    connect(serviceAll, &QPushButton::clicked, this, [this] { m_session.ServiceAllSubs(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(RefusalLine());
    layout->addWidget(notRecognised);
    layout->addLayout(buttons);

    // Every column, and rows for the fifty subs the game allows up to about twelve.
    QSize size = TableSize(*layout, std::clamp(subs->rowCount(), 6, 12));
    size.rheight() += ok->sizeHint().height() + RefusalLine()->sizeHint().height() + 3 * layout->spacing()
        + (notRecognised->isVisible() ? notRecognised->heightForWidth(size.width()) : 0);
    resize(size);
    FitWhenFirstShown(*this);
    m_table->setFocus();
}
