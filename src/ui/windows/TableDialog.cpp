#include "ui/windows/TableDialog.h"

#include "ui/widgets/CellDelegate.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QTableView>

#include <set>
#include <utility>

TableDialog::TableDialog(const char* name, std::function<Changes(bool ok)> close, QWidget* parent)
    : QDialog(parent)
    , m_close(std::move(close))
{
    setObjectName(QString::fromLatin1(name));
    setModal(true);
    setSizeGripEnabled(true);
    if (auto* grip = findChild<QSizeGrip*>())
        grip->setAccessibleName(QStringLiteral("Resize"));
    m_rows = new RowOrder(this);
}

QTableView* TableDialog::MakeTable(QAbstractItemModel* model, const char* name, const QString& accessibleName,
                                   QAbstractItemView::SelectionMode selection)
{
    m_table = new QTableView(this);
    m_table->setObjectName(QString::fromLatin1(name));
    m_table->setAccessibleName(accessibleName);
    // Everything that shapes the view is set while it has no rows yet: a header
    // still shown when the rows come measures every one of them.
    auto* delegate = new CellDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // Cells, not rows, are selected, so that the current cell's focus frame shows.
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(selection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Tab and Shift+Tab go on to the other controls; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Rows as tall as a line and the in-place spin box need, not the header's default.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 10);
    // The model's order until the player sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_rows->SetSource(model);
    m_table->setModel(m_rows);
    FitColumns(*m_table);
    m_refused = MakeRefusalLine(*delegate, this);
    return m_table;
}

QSize TableDialog::TableSize(const QBoxLayout& layout, int rows) const
{
    const QMargins margins = layout.contentsMargins();
    const int scrollBar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frames = 2 * m_table->frameWidth() + scrollBar;
    return {m_table->horizontalHeader()->length() + frames + margins.left() + margins.right(),
            m_table->horizontalHeader()->sizeHint().height() + rows * m_table->verticalHeader()->defaultSectionSize()
                + frames + margins.top() + margins.bottom()};
}

QPushButton* TableDialog::AddButton(QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Return on a button with the focus presses that button, Cancel
    // included; it is not taken for OK, which is the default only while no
    // other button has the focus.
    button->setAutoDefault(true);
    row->addWidget(button);
    if (m_refused != nullptr)
        connect(button, &QPushButton::clicked, m_refused, &QLabel::hide);
    return button;
}

QPushButton* TableDialog::AddOkCancel(QBoxLayout* row)
{
    QPushButton* ok = AddButton(row, "cmdOK", QStringLiteral("&OK"));
    // Return with no editor open is OK; an open editor takes its Return itself.
    ok->setDefault(true);
    QPushButton* cancel = AddButton(row, "cmdCancel", QStringLiteral("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return ok;
}

std::vector<int> TableDialog::SelectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(m_rows->SourceRow(index.row()));
    return {rows.begin(), rows.end()};
}

void TableDialog::done(int result)
{
    // The model goes with the session's OK or Cancel; the table lets go of it first.
    if (m_table != nullptr)
        m_table->setModel(nullptr);
    m_rows->SetSource(nullptr);
    emit Finished(m_close(result == QDialog::Accepted));
    QDialog::done(result);
}
