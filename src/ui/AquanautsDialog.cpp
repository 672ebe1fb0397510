#include "ui/AquanautsDialog.h"

#include "session/AquanautModel.h"
#include "ui/CellDelegate.h"
#include "ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

QPushButton* AddButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Return on a button other than OK is not taken for OK.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

AquanautsDialog::AquanautsDialog(EditorSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    Q_ASSERT(session.Roster() != nullptr);
    setObjectName(QStringLiteral("frmAquanauts"));
    setWindowTitle(QStringLiteral("Aquanauts"));
    setModal(true);
    setSizeGripEnabled(true);
    if (auto* grip = findChild<QSizeGrip*>())
        grip->setAccessibleName(QStringLiteral("Resize"));

    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(session.Roster());
    m_sorted->setSortRole(AquanautModel::SortRole);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblAquanauts"));
    m_table->setAccessibleName(QStringLiteral("Aquanauts"));
    m_table->setModel(m_sorted);
    auto* delegate = new CellDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // Cells, not rows, are selected, so that the current cell's focus frame shows;
    // the caps go to every row with a selected cell.
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Tab and Shift+Tab go on to the buttons; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as tall as a line and the in-place spin box need.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 10);
    // Record order until the player sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    FitColumns(*m_table);

    auto* buttons = new QHBoxLayout;
    QPushButton* heal = AddButton(this, buttons, "cmdHeal", QStringLiteral("&Heal All"));
    QPushButton* caps = AddButton(this, buttons, "cmdCaps", QStringLiteral("Train &Selected to the Caps"));
    buttons->addStretch();
    QPushButton* ok = AddButton(this, buttons, "cmdOK", QStringLiteral("&OK"));
    // Return with no editor open is OK; an open editor takes its Return itself.
    ok->setDefault(true);
    QPushButton* cancel = AddButton(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    connect(heal, &QPushButton::clicked, this, [this] { m_session.HealAquanauts(); });
    connect(caps, &QPushButton::clicked, this, &AquanautsDialog::TrainSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QLabel* refused = MakeRefusalLine(*delegate, this);
    connect(heal, &QPushButton::clicked, refused, &QLabel::hide);
    connect(caps, &QPushButton::clicked, refused, &QLabel::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(refused);
    layout->addLayout(buttons);

    // Wide enough for every column where the screen allows, and about twenty rows high.
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() + scrollBar
        + margins.left() + margins.right();
    const int height = m_table->horizontalHeader()->height() + 20 * m_table->verticalHeader()->defaultSectionSize()
        + 2 * m_table->frameWidth() + scrollBar + refused->sizeHint().height() + heal->sizeHint().height()
        + 2 * layout->spacing() + margins.top() + margins.bottom();
    resize(width, height);
    FitWhenFirstShown(*this);
}

void AquanautsDialog::done(int result)
{
    // The roster goes with the session's OK or Cancel; the table lets go of it first.
    m_table->setModel(nullptr);
    m_sorted->setSourceModel(nullptr);
    emit Finished(result == QDialog::Accepted ? m_session.AquanautsOk() : m_session.AquanautsCancel());
    QDialog::done(result);
}

void AquanautsDialog::TrainSelected()
{
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(m_sorted->mapToSource(index).row());
    m_session.TrainAquanauts({rows.begin(), rows.end()});
}
