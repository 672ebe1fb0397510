/*
 * Builds a dialog that shows and edits one base's stores and staff at a time. Item counts reach
 * the table from the stores model through a proxy that filters and sorts, and edits go back the
 * same way by the count column's delegate. The two staff boxes write to the model directly.
 * Choosing a base moves the model to it first, then refreshes the title and the staff boxes from
 * it.
 */
#include "ui/StoresDialog.h"

#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "session/StoresModel.h"
#include "ui/PlainText.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Edits a count in place with a spin box of 0 to 32,767. An editor closed
// on the value it opened with writes nothing back, so a negative count read
// from the file stays as it was unless the player sets another number.
class CountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setObjectName(QStringLiteral("spnCount"));
        spin->setRange(BaseStores::LeastCount, BaseStores::MostCount);
        spin->setFrame(false);
        // Opaque, so the cell's own number does not show through beside the arrows.
        spin->setAutoFillBackground(true);
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return spin;
    }

    // The opening value is noted after setValue has clamped it. A count of -5 shows as 0 and 0 is
    // noted, so closing the editor untouched compares 0 with 0 and the model keeps -5.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* spin = static_cast<QSpinBox*>(editor);
        spin->setValue(index.data(Qt::EditRole).toInt());
        spin->setProperty(Opened, spin->value());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* spin = static_cast<QSpinBox*>(editor);
        // Takes in text still being typed, so that the comparison below sees the number on screen.
        spin->interpretText();
        if (spin->value() == spin->property(Opened).toInt())
            return;
        // The model here is the proxy, which maps the index to the source row; when the table is
        // sorted by count, the row may move after this.
        model->setData(index, spin->value(), Qt::EditRole);
    }

private:
    // The note is kept as a property on the editor because one delegate serves the whole column
    // and its methods are const.
    static constexpr const char* Opened = "kelpmarkOpenedWith";
};

// Gives "3: Alpha" for base 3 named Alpha. The name goes in last, so a percent sign in it is not
// taken for a place marker.
QString BaseEntry(std::span<const std::uint8_t> image, int base)
{
    return QStringLiteral("%1: %2").arg(base).arg(BaseFile::BaseName(image, base));
}

} // namespace

// The focusable controls are made in the order Tab visits them, so moving a block changes the
// keyboard order. The signals are connected once the controls are filled, and the opening base is
// chosen last.
StoresDialog::StoresDialog(std::span<const std::uint8_t> baseImage, int base, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStores"));
    setModal(true);
    setSizeGripEnabled(true);
    // The grip is a child that exists only after setSizeGripEnabled, so it is looked up here and
    // not earlier.
    if (auto* grip = findChild<QSizeGrip*>())
        grip->setAccessibleName(QStringLiteral("Resize"));

    m_model = new StoresModel(baseImage, this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(StoresModel::ItemColumn);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);

    m_cboBase = new QComboBox(this);
    m_cboBase->setObjectName(QStringLiteral("cboBase"));
    // Named for the platforms that read a list by its name; on X11 its label names it.
    m_cboBase->setAccessibleName(QStringLiteral("Base"));
    // Only bases in use are listed, so a position is not a base number: with bases 1 and 4 in use,
    // position 1 is base 4. The number travels as the item's data.
    for (int inUse : m_model->Bases())
        m_cboBase->addItem(BaseEntry(baseImage, inUse), inUse);

    m_txtFilter = new QLineEdit(this);
    m_txtFilter->setObjectName(QStringLiteral("txtFilter"));
    m_txtFilter->setAccessibleName(QStringLiteral("Find item"));
    m_txtFilter->setPlaceholderText(QStringLiteral("Part of an item's name"));
    m_txtFilter->setClearButtonEnabled(true);

    m_tblStores = new QTableView(this);
    m_tblStores->setObjectName(QStringLiteral("tblStores"));
    m_tblStores->setModel(m_proxy);
    // The view does not take ownership of a delegate, so the table is made its parent.
    m_tblStores->setItemDelegateForColumn(StoresModel::CountColumn, new CountDelegate(m_tblStores));
    // Turning sorting on sorts at once by the header's current column, so the reset to column -1
    // has to come after it.
    m_tblStores->setSortingEnabled(true);
    // Opened in the game's order; a click on a column's header sorts by it.
    m_tblStores->sortByColumn(-1, Qt::AscendingOrder);
    m_tblStores->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_tblStores->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblStores->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the staff boxes instead of stepping through every cell.
    m_tblStores->setTabKeyNavigation(false);
    m_tblStores->setWordWrap(false);
    m_tblStores->verticalHeader()->hide();
    // Rows as tall as a line and the in-place spin box need, not the header's default.
    m_tblStores->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tblStores->verticalHeader()->setDefaultSectionSize(m_tblStores->fontMetrics().lineSpacing() + 10);
    m_tblStores->horizontalHeader()->setSectionResizeMode(StoresModel::ItemColumn, QHeaderView::Stretch);
    // The count column as wide as its spin box with the widest number, -32768.
    QSpinBox widest;
    // The range reaches below the editor's least because the cell itself can show a negative count
    // from the file.
    widest.setRange(-32768, BaseStores::MostCount);
    m_tblStores->horizontalHeader()->setSectionResizeMode(StoresModel::CountColumn, QHeaderView::Fixed);
    m_tblStores->horizontalHeader()->resizeSection(StoresModel::CountColumn, widest.sizeHint().width());
    m_tblStores->setAccessibleName(QStringLiteral("Stores"));

    // Neither staff box gets a range here, as the limits depend on the base; ShowStaff sets them.
    m_spnEngineers = new QSpinBox(this);
    m_spnEngineers->setObjectName(QStringLiteral("spnEngineers"));
    m_spnEngineers->setAccessibleName(QStringLiteral("Engineers"));
    m_spnScientists = new QSpinBox(this);
    m_spnScientists->setObjectName(QStringLiteral("spnScientists"));
    m_spnScientists->setAccessibleName(QStringLiteral("Scientists"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    m_buttons->setAccessibleName(QStringLiteral("OK and Cancel"));

    auto* top = new QFormLayout;
    auto* baseLabel = new PlainLabel(QStringLiteral("&Base:"), this);
    // The buddy is what the label's Alt letter moves to. The letters B, F, E and C need to stay
    // distinct, or Alt would no longer lead straight to one box.
    baseLabel->setBuddy(m_cboBase);
    top->addRow(baseLabel, m_cboBase);
    auto* filterLabel = new PlainLabel(QStringLiteral("&Find item:"), this);
    filterLabel->setBuddy(m_txtFilter);
    top->addRow(filterLabel, m_txtFilter);

    auto* staff = new QHBoxLayout;
    auto* engineersLabel = new PlainLabel(QStringLiteral("&Engineers:"), this);
    engineersLabel->setBuddy(m_spnEngineers);
    auto* scientistsLabel = new PlainLabel(QStringLiteral("S&cientists:"), this);
    scientistsLabel->setBuddy(m_spnScientists);
    staff->addWidget(engineersLabel);
    staff->addWidget(m_spnEngineers);
    staff->addSpacing(16);
    staff->addWidget(scientistsLabel);
    staff->addWidget(m_spnScientists);
    staff->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tblStores, 1);
    layout->addLayout(staff);
    layout->addWidget(m_buttons);
    // Opens tall enough for about twenty rows; it can be resized at will.
    resize(Twips(6900), Twips(9000));
    FitWhenFirstShown(*this);

    // The text is matched literally, so a dot finds a dot; an empty filter shows every row.
    connect(m_txtFilter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    // Connected after the list is filled, since adding the first entry already changes the current
    // index and would call ChooseBase too early.
    connect(m_cboBase, &QComboBox::currentIndexChanged, this, &StoresDialog::ChooseBase);
    connect(m_spnEngineers, &QSpinBox::valueChanged, this, [this](int value) { m_model->SetEngineers(value); });
    connect(m_spnScientists, &QSpinBox::valueChanged, this, [this](int value) { m_model->SetScientists(value); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &StoresDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &StoresDialog::reject);

    // A player mostly comes for one item: the keyboard starts in the filter.
    m_txtFilter->setFocus();

    // A base that is not in the list gives -1, and the first entry is taken instead.
    const int opening = m_cboBase->findData(base);
    m_cboBase->setCurrentIndex(opening >= 0 ? opening : 0);
    // Filling the list left it at position 0, so opening there sends no signal and this call is
    // what fills the dialog. For another position the signal has already run ChooseBase once.
    ChooseBase(m_cboBase->currentIndex());
}

// The model has to change base before ShowStaff reads it. When SetBase returns false, the title
// and staff boxes stay as they were.
void StoresDialog::ChooseBase(int index)
{
    const int base = m_cboBase->itemData(index).toInt();
    if (!m_model->SetBase(base))
        return;
    // The title carries the base's name, shown as the file holds it.
    setWindowTitle(PlainWindowTitle(QStringLiteral("Stores of ") + m_cboBase->itemText(index)));
    ShowStaff();
}

void StoresDialog::ShowStaff()
{
    const bool hasStaff = m_model->HasStaff();
    for (auto [spin, least, now] : {std::tuple{m_spnEngineers, m_model->LeastEngineers(), m_model->Engineers()},
                                    std::tuple{m_spnScientists, m_model->LeastScientists(), m_model->Scientists()}}) {
        // Without the blocker, a box left at 5 by the last base and given a least of 10 would jump
        // to 10 and send that to the model as if the player had set it.
        const QSignalBlocker blocker(spin);
        // The range comes before the value, which would otherwise be clamped to the last base's
        // limits.
        spin->setRange(least, BaseStores::MostStaff);
        spin->setValue(now);
        spin->setEnabled(hasStaff);
        // Blanks the text, so that a base without staff does not show a number in the disabled
        // box.
        if (!hasStaff)
            spin->clear();
    }
}
