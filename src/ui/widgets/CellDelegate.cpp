#include "ui/widgets/CellDelegate.h"

#include "session/tables/CellEditing.h"
#include "ui/widgets/PlainText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The value the file holds for the cell the editor opened on, which an edit
// is weighed against.
const char* const OpenedWith = "openedWith";

CellEditing EditingOf(const QModelIndex& index)
{
    return index.data(CellEditing::EditingRole).value<CellEditing>();
}

// A spin box that remembers what the player last typed or stepped to: what it
// shows once the editing ends may be its correction of an entry out of range.
class NumberEditor : public QSpinBox {
public:
    explicit NumberEditor(QWidget* parent) : QSpinBox(parent)
    {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { Edited(text); });
    }

    // Shows a value of the file, at the nearest limit where it lies outside the range.
    void Show(int value)
    {
        setValue(value);
        m_edited = false;
        m_typed.clear();
    }

    // The arrow keys, the arrow buttons and the wheel; valueChanged() is no
    // sign of an edit, since Return sends it for the value as it stands.
    void stepBy(int steps) override
    {
        QSpinBox::stepBy(steps);
        Edited(QString::number(value()));
    }

    [[nodiscard]] bool Edited() const { return m_edited; }
    [[nodiscard]] const QString& Typed() const { return m_typed; }

private:
    void Edited(const QString& text)
    {
        m_edited = true;
        m_typed = text;
    }

    bool m_edited = false;
    QString m_typed;
};

// Takes a keystroke into a text only when it adds no character outside the
// rule and does not make the text longer than the rule allows. A text read
// from the file that breaks the rule is shown as it is, and can be shortened
// or replaced; every edit is taken as it is left, for the cell to weigh.
class TextRule : public QValidator {
public:
    TextRule(const CellEditing& editing, QObject* parent) : QValidator(parent), m_editing(editing) {}

    void Start(const QString& text) { m_last = text; }

    State validate(QString& input, int&) const override
    {
        const auto outside = [this](const QString& text) {
            return std::count_if(text.begin(), text.end(), [this](QChar c) { return !m_editing.Allows(c); });
        };
        const bool tooLong = input.size() > m_editing.mostCharacters && input.size() > m_last.size();
        if (tooLong || outside(input) > outside(m_last))
            return Invalid;
        m_last = input;
        return Acceptable;
    }

private:
    CellEditing m_editing;
    mutable QString m_last;
};

// The widest of `texts` as the view lays them out. Shaping a text is what
// costs, so each text is first reckoned as the sum of its characters'
// advances, each character measured once; kerning moves a text's width from
// that sum by a few pixels. Only the texts within a twentieth of the widest
// sum, and those with a control character or one beyond Latin-1, are shaped
// whole, and the result is
// never less than the widest sum: a text left unshaped would have to gain more
// than a twentieth of its width by kerning to be cut off.
qreal WidestAdvance(const QFontMetricsF& metrics, const QStringList& texts)
{
    std::array<qreal, 256> advance{};
    std::array<bool, 256> measured{};
    std::vector<qreal> sums(static_cast<std::size_t>(texts.size()), -1); // -1: shaped in any case
    qreal widestSum = 0;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        qreal sum = 0;
        for (const QChar c : texts[n]) {
            const char16_t code = c.unicode();
            if (code < advance.size() && !measured[code]) {
                advance[code] = c.category() == QChar::Other_Control ? -1 : metrics.horizontalAdvance(c);
                measured[code] = true;
            }
            if (code >= advance.size() || advance[code] < 0) {
                sum = -1;
                break;
            }
            sum += advance[code];
        }
        sums[static_cast<std::size_t>(n)] = sum;
        widestSum = std::max(widestSum, sum);
    }
    qreal widest = widestSum;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        const qreal sum = sums[static_cast<std::size_t>(n)];
        if (sum < 0 || sum * 20 >= widestSum * 19)
            widest = std::max(widest, metrics.horizontalAdvance(texts[n]));
    }
    return widest;
}

// Item views lay a cell's text out at fractional widths: a width rounded down elides it.
int TextWidth(const QFont& font, const QStringList& texts)
{
    return static_cast<int>(std::ceil(WidestAdvance(QFontMetricsF(font), texts))) + 1;
}

// What a frameless spin box needs to show a text of `text` pixels beside its arrows.
int SpinBoxWidth(const QTableView& table, int text)
{
    QStyleOptionSpinBox option;
    option.initFrom(&table);
    option.frame = false;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QFontMetrics& metrics = table.fontMetrics();
    // A blank and the cursor beside the text, and the line edit's own margins.
    const QSize contents(text + metrics.horizontalAdvance(u' ') + 2 + 4, metrics.height());
    return table.style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, &table).width();
}

int ComboBoxWidth(const QTableView& table, int text)
{
    QStyleOptionComboBox option;
    option.initFrom(&table);
    const QFontMetrics& metrics = table.fontMetrics();
    const QSize contents(text + 4, metrics.height());
    return table.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &table).width();
}

} // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const CellEditing editing = EditingOf(index);
    QWidget* editor = nullptr;
    switch (editing.kind) {
    case CellEditing::Kind::None: return nullptr;
    case CellEditing::Kind::Number: {
        auto* spin = new NumberEditor(parent);
        spin->setRange(editing.least, editing.most);
        spin->setSingleStep(editing.step);
        spin->setFrame(false);
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = spin;
        break;
    }
    case CellEditing::Kind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setValidator(new TextRule(editing, edit));
        editor = edit;
        break;
    }
    case CellEditing::Kind::List: {
        auto* list = new QComboBox(parent);
        list->addItems(editing.entries);
        editor = list;
        break;
    }
    }
    // Opaque, so that nothing of the cell's own text shows beside what is typed.
    editor->setBackgroundRole(QPalette::Base);
    editor->setAutoFillBackground(true);
    emit EditStarted();
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    editor->setProperty(OpenedWith, value);
    if (auto* spin = dynamic_cast<NumberEditor*>(editor)) {
        spin->Show(value.toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (auto* rule = dynamic_cast<TextRule*>(const_cast<QValidator*>(edit->validator())))
            rule->Start(value.toString());
        edit->setText(value.toString());
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        const int code = value.toInt();
        list->setCurrentIndex(code >= 0 && code < list->count() ? code : -1);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QVariant openedWith = editor->property(OpenedWith);
    QString typed;
    if (auto* spin = dynamic_cast<NumberEditor*>(editor)) {
        // Shown but never edited: a value outside the range stays as the file holds it.
        if (!spin->Edited())
            return;
        typed = spin->Typed();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        typed = edit->text();
        if (typed == openedWith.toString())
            return;
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() < 0 || list->currentIndex() == openedWith.toInt())
            return;
        typed = QString::number(list->currentIndex());
    } else {
        return;
    }
    const QString column = model->headerData(index.column(), Qt::Horizontal).toString();
    QVariant value;
    QString why;
    if (!EditingOf(index).Read(typed, column, value, why)) {
        emit Refused(why);
        return;
    }
    if (value.toString() == openedWith.toString())
        return;
    if (!model->setData(index, value, Qt::EditRole))
        emit Refused(QStringLiteral("%1: %2 was not taken.").arg(column, typed));
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), view, option.rect);
    return true;
}

void FitColumns(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    QHeaderView* header = table.horizontalHeader();
    // The text of a cell lies between two focus-frame margins, and the grid line takes one more.
    const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 1;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int text
            = TextWidth(table.font(), model->headerData(column, Qt::Horizontal, CellEditing::WidestRole).toStringList());
        int width = std::max(header->sectionSizeHint(column), text + margins);
        const CellEditing editing
            = model->headerData(column, Qt::Horizontal, CellEditing::EditingRole).value<CellEditing>();
        if (editing.kind == CellEditing::Kind::Number)
            width = std::max(width, SpinBoxWidth(table, text));
        else if (editing.kind == CellEditing::Kind::List)
            width = std::max(width, ComboBoxWidth(table, text));
        header->resizeSection(column, width);
    }
}

QLabel* MakeRefusalLine(const CellDelegate& delegate, QWidget* parent)
{
    auto* line = new PlainLabel(parent);
    line->setObjectName(QStringLiteral("lblRefused"));
    line->setWordWrap(false);
    // Hidden while it has nothing to say, its place kept, so that the table does not move when it speaks.
    QSizePolicy policy = line->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    line->setSizePolicy(policy);
    line->hide();
    QObject::connect(&delegate, &CellDelegate::EditStarted, line, [line] {
        line->clear();
        line->hide();
    });
    QObject::connect(&delegate, &CellDelegate::Refused, line, [line](const QString& why) {
        line->setText(why);
        line->show();
    });
    return line;
}
