#include "ui/SubsDialog.h"

#include "session/SubsModel.h"
#include "ui/PlainText.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Set on an editor that opened on a value outside its range and so shows
// the nearest limit, until the player confirms it with Return or Enter.
const char* const ShowsNearestLimit = "showsNearestLimit";
const char* const Confirmed = "confirmed";

// Edits fuel, damage and ammo with a spin box from 0 to the cell's most. An
// edit is compared with the value craft.dat holds, not with the editor's
// start: an editor that opened on a value out of its range shows the nearest
// limit and writes it only when the player confirms it.
class SubsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, index.data(SubsModel::MostRole).toInt());
        spin->setFrame(false);
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The cell's text must not show through the editor.
        spin->setAutoFillBackground(true);
        return spin;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (spin == nullptr)
            return;
        const int held = index.data(Qt::EditRole).toInt();
        spin->setValue(held);
        spin->setProperty(ShowsNearestLimit, spin->value() != held);
        spin->setProperty(Confirmed, false);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (spin == nullptr)
            return;
        spin->interpretText();
        const int held = index.data(Qt::EditRole).toInt();
        if (spin->value() == held)
            return;
        if (spin->property(ShowsNearestLimit).toBool() && !spin->property(Confirmed).toBool())
            return;
        model->setData(index, spin->value());
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    // The current cell shows a frame whatever the style draws for focus.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QPen pen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }

    // A tooltip is the line about a record not recognised: shown as plain text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), view,
                           option.rect);
        return true;
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                editor->setProperty(Confirmed, true);
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

QPushButton* AddButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

SubsDialog::SubsDialog(EditorSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    Q_ASSERT(session.Subs() != nullptr);
    SubsModel* subs = session.Subs();
    setObjectName(QStringLiteral("frmSubs"));
    setWindowTitle(QStringLiteral("Subs"));
    setModal(true);
    setSizeGripEnabled(true);
    if (auto* grip = findChild<QSizeGrip*>())
        grip->setAccessibleName(QStringLiteral("Resize"));

    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(subs);
    m_sorted->setSortRole(SubsModel::SortRole);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblSubs"));
    m_table->setAccessibleName(QStringLiteral("Subs"));
    m_table->setModel(m_sorted);
    m_table->setItemDelegate(new SubsDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Tab goes on to the buttons; the arrows move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    // Each column as wide as the widest text it can hold, or its header.
    const QFontMetrics cells = m_table->fontMetrics();
    const QFontMetrics headers = m_table->horizontalHeader()->fontMetrics();
    const int padding = 2 * m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 12;
    for (int column = 0; column < SubsModel::ColumnCount; ++column) {
        const int sort = m_table->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_table);
        const int width = std::max(cells.horizontalAdvance(SubsModel::WidestText(column)),
                                   headers.horizontalAdvance(subs->headerData(column, Qt::Horizontal).toString()) + sort);
        m_table->setColumnWidth(column, width + padding);
    }
    // The current cell starts on the first sub that can be edited.
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        const QModelIndex fuel = m_sorted->index(row, SubsModel::FuelColumn);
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
    QPushButton* service = AddButton(this, buttons, "cmdService", QStringLiteral("&Service Selected"));
    QPushButton* serviceAll = AddButton(this, buttons, "cmdServiceAll", QStringLiteral("Service &All"));
    buttons->addStretch();
    QPushButton* ok = AddButton(this, buttons, "cmdOK", QStringLiteral("&OK"));
    QPushButton* cancel = AddButton(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    // Return with no editor open is OK; in an editor it ends the edit.
    ok->setDefault(true);
    connect(service, &QPushButton::clicked, this, &SubsDialog::ServiceSelected);
    connect(serviceAll, &QPushButton::clicked, this, [this] { m_session.ServiceAllSubs(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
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
        + (notRecognised->isVisible() ? notRecognised->heightForWidth(width) : 0);
    QSize size(width, height);
    if (const QScreen* screen = parent != nullptr ? parent->screen() : nullptr)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    m_table->setFocus();
}

void SubsDialog::done(int result)
{
    // The table goes with the session's OK or Cancel; the view lets go of it first.
    m_table->setModel(nullptr);
    m_sorted->setSourceModel(nullptr);
    emit Finished(result == QDialog::Accepted ? m_session.SubsOk() : m_session.SubsCancel());
    QDialog::done(result);
}

void SubsDialog::ServiceSelected()
{
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.insert(m_sorted->mapToSource(index).row());
    m_session.ServiceSubs({rows.begin(), rows.end()});
}
