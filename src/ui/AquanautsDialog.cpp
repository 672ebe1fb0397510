#include "ui/AquanautsDialog.h"

#include "session/AquanautModel.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

// The value an editor was opened with, so that leaving it unchanged writes
// nothing (a spin box clamps a value from the file to its range as it opens).
const char* const OpenedWith = "openedWith";

// Edits a roster cell with a line edit (name), a list (rank, armour) or a spin
// box (numbers), as the roster says for the column.
class RosterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        switch (AquanautModel::EditingOf(column)) {
        case AquanautModel::Editing::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            return edit;
        }
        case AquanautModel::Editing::List: {
            auto* list = new QComboBox(parent);
            list->addItems(AquanautModel::ListEntries(column));
            return list;
        }
        case AquanautModel::Editing::Number: {
            auto* spin = new QSpinBox(parent);
            const AquanautModel::NumberRange range = AquanautModel::RangeOf(column);
            spin->setRange(range.least, range.most);
            spin->setSingleStep(range.step);
            spin->setFrame(false);
            spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return spin;
        }
        case AquanautModel::Editing::None: break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant value = index.data(Qt::EditRole);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(value.toString());
            edit->setProperty(OpenedWith, edit->text());
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const int code = value.toInt();
            list->setCurrentIndex(code < list->count() ? code : -1);
            list->setProperty(OpenedWith, list->currentIndex());
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(value.toInt());
            spin->setProperty(OpenedWith, spin->value());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            if (edit->text() != edit->property(OpenedWith).toString())
                model->setData(index, edit->text());
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            if (list->currentIndex() >= 0 && list->currentIndex() != list->property(OpenedWith).toInt())
                model->setData(index, list->currentIndex());
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->interpretText();
            if (spin->value() != spin->property(OpenedWith).toInt())
                model->setData(index, spin->value());
        }
    }
};

QPushButton* AddButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Return in the table finishes a cell's edit and never closes the dialog.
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
    m_table->setItemDelegate(new RosterDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    // Record order until the player sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();

    auto* buttons = new QHBoxLayout;
    QPushButton* heal = AddButton(this, buttons, "cmdHeal", QStringLiteral("&Heal All"));
    QPushButton* caps = AddButton(this, buttons, "cmdCaps", QStringLiteral("Train &Selected to the Caps"));
    buttons->addStretch();
    QPushButton* ok = AddButton(this, buttons, "cmdOK", QStringLiteral("&OK"));
    QPushButton* cancel = AddButton(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    connect(heal, &QPushButton::clicked, this, [this] { m_session.HealAquanauts(); });
    connect(caps, &QPushButton::clicked, this, &AquanautsDialog::TrainSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    // Wide enough for every column where the screen allows, and about twenty rows high.
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() + scrollBar
        + margins.left() + margins.right();
    const int height = m_table->horizontalHeader()->height() + 20 * m_table->verticalHeader()->defaultSectionSize()
        + 2 * m_table->frameWidth() + scrollBar + heal->sizeHint().height() + layout->spacing() + margins.top()
        + margins.bottom();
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
