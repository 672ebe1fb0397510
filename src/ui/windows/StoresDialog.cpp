#include "ui/windows/StoresDialog.h"

#include "session/tables/StoresModel.h"
#include "ui/widgets/PlainText.h"
#include "ui/widgets/Twips.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list of bases measures its entries once. They are all in it before it
// is first laid out and stay as they are while the dialog is open, so the
// size it asks for at its first show, when QComboBox measures them again, is
// the one it asked for before; and its least size is that size, as QComboBox
// reckons both for a list sized to its entries.
class BaseList : public QComboBox {
public:
    using QComboBox::QComboBox;

    [[nodiscard]] QSize sizeHint() const override
    {
        if (!m_hint.isValid())
            m_hint = QComboBox::sizeHint();
        return m_hint;
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = {};
        QComboBox::changeEvent(event);
    }

private:
    mutable QSize m_hint;
};

} // namespace

StoresDialog::StoresDialog(EditorSession& session, QWidget* parent)
    : TableDialog("frmStores", [s = &session](bool ok) { return ok ? s->StoresOk() : s->StoresCancel(); }, parent)
    , m_session(session)
    , m_model(session.Stores())
{
    Q_ASSERT(m_model != nullptr);
    Rows().SetFilterColumn(StoresModel::ItemColumn);

    m_cboBase = new BaseList(this);
    m_cboBase->setObjectName(QStringLiteral("cboBase"));
    // Read by its label's name, its entry as its value.
    m_cboBase->setAccessibleName(QStringLiteral("Base"));
    for (int inUse : m_model->Bases())
        m_cboBase->addItem(m_model->BaseEntry(inUse), inUse);

    m_txtFilter = new QLineEdit(this);
    m_txtFilter->setObjectName(QStringLiteral("txtFilter"));
    m_txtFilter->setAccessibleName(QStringLiteral("Find item"));
    m_txtFilter->setPlaceholderText(QStringLiteral("Part of an item's name"));
    m_txtFilter->setClearButtonEnabled(true);

    m_tblStores = MakeTable(m_model, "tblStores", QStringLiteral("Stores"), QAbstractItemView::SingleSelection);
    // The count column as wide as its spin box with the widest number; the items take the rest.
    m_tblStores->horizontalHeader()->setSectionResizeMode(StoresModel::ItemColumn, QHeaderView::Stretch);
    m_tblStores->horizontalHeader()->setSectionResizeMode(StoresModel::CountColumn, QHeaderView::Fixed);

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
    layout->addWidget(RefusalLine());
    layout->addLayout(staff);
    layout->addWidget(m_buttons);
    // Opens tall enough for about twenty rows; it can be resized at will.
    resize(Twips(6900), Twips(9000));
    FitWhenFirstShown(*this);

    connect(m_txtFilter, &QLineEdit::textChanged, &Rows(), &RowOrder::SetFilter);
    connect(m_cboBase, &QComboBox::currentIndexChanged, this, &StoresDialog::ChooseBase);
    // A spin box left while the dialog closes may still hand over its number: the
    // model is asked for afresh, and is gone once OK or Cancel has taken it.
    connect(m_spnEngineers, &QSpinBox::valueChanged, this, [this](int value) {
        if (StoresModel* model = m_session.Stores())
            model->SetEngineers(value);
    });
    connect(m_spnScientists, &QSpinBox::valueChanged, this, [this](int value) {
        if (StoresModel* model = m_session.Stores())
            model->SetScientists(value);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &StoresDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &StoresDialog::reject);

    // A player mostly comes for one item: the keyboard starts in the filter.
    m_txtFilter->setFocus();

    m_cboBase->setCurrentIndex(std::max(0, m_cboBase->findData(m_model->Base())));
    ChooseBase(m_cboBase->currentIndex());
}

void StoresDialog::ChooseBase(int index)
{
    const int base = m_cboBase->itemData(index).toInt();
    if (m_session.Stores() == nullptr || !m_model->SetBase(base))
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
        const QSignalBlocker blocker(spin);
        spin->setRange(least, StoresModel::MostStaff);
        spin->setValue(now);
        spin->setEnabled(hasStaff);
        if (!hasStaff)
            spin->clear();
    }
}
