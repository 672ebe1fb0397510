#include "ui/windows/SubsDialog.h"

#include "session/tables/SubsModel.h"
#include "ui/widgets/PlainText.h"
#include "ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

SubsDialog::SubsDialog(EditorSession& session, QWidget* parent)
    : TableDialog("frmSubs", [s = &session](bool ok) { return ok ? s->SubsOk() : s->SubsCancel(); }, parent)
    , m_session(session)
{
    Q_ASSERT(session.Subs() != nullptr);
    SubsModel* subs = session.Subs();
    setWindowTitle(QStringLiteral("Subs"));
    // Service Selected serves every row with a selected cell.
    m_table = MakeTable(subs, "tblSubs", QStringLiteral("Subs"), QAbstractItemView::ExtendedSelection,
                        SubsModel::SortRole);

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
    QPushButton* service = AddButton(buttons, "cmdService", QStringLiteral("&Service Selected"));
    QPushButton* serviceAll = AddButton(buttons, "cmdServiceAll", QStringLiteral("Service &All"));
    buttons->addStretch();
    QPushButton* ok = AddOkCancel(buttons);
    connect(service, &QPushButton::clicked, this, [this] { m_session.ServiceSubs(SelectedRows()); });
    connect(serviceAll, &QPushButton::clicked, this, [this] { m_session.ServiceAllSubs(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(RefusalLine());
    layout->addWidget(notRecognised);
    layout->addLayout(buttons);

    // Every column, and rows for the fifty subs the game allows up to about twelve.
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() + scrollBar
        + margins.left() + margins.right();
    const int rows = std::clamp(subs->rowCount(), 6, 12);
    const int height = m_table->horizontalHeader()->sizeHint().height()
        + rows * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth() + scrollBar
        + ok->sizeHint().height() + 2 * layout->spacing() + margins.top() + margins.bottom()
        + RefusalLine()->sizeHint().height() + layout->spacing()
        + (notRecognised->isVisible() ? notRecognised->heightForWidth(width) : 0);
    resize(width, height);
    FitWhenFirstShown(*this);
    m_table->setFocus();
}
