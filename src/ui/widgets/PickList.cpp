#include "ui/widgets/PickList.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

PickList::PickList(QWidget* parent) : QComboBox(parent)
{
    // The text box is made here rather than by setEditable(), which also
    // builds the opened list's popup at once (it is built when the list first
    // opens) and sizes the box before it is placed. The box comes with no
    // completion, as a completed text would be a pick: a text box that already
    // has a completer gets none of the list's own, so a stand-in is handed over
    // and dropped at once instead of a completer over the list's entries.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    const QPointer<QCompleter> standIn = new QCompleter(edit);
    edit->setCompleter(standIn);
    setLineEdit(edit);
    setCompleter(nullptr);
    delete standIn;
    setInsertPolicy(QComboBox::NoInsert);
    // Left to the choice from the opened list and to the moves of Up and Down,
    // activated() is a pick: the box's own "editing finished" is held back below.
    connect(this, &QComboBox::activated, this, [this](int index) {
        ShowStart();
        emit Picked(index);
    });
}

void PickList::ShowEntry(int index, const QString& text)
{
    setCurrentIndex(index);
    setEditText(text);
    ShowStart();
}

void PickList::ShowStart()
{
    lineEdit()->setCursorPosition(0);
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    // Return reaches the text box through here; its "editing finished" would
    // pick the entry typed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QSignalBlocker typingEnds(lineEdit());
        QComboBox::keyPressEvent(event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PickList::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Entering by Tab selects the whole text, which scrolls to its end; the
    // same selection made from the end back keeps the start in view.
    QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText() && edit->selectedText() == edit->text())
        edit->setSelection(static_cast<int>(edit->text().size()), -static_cast<int>(edit->text().size()));
}

void PickList::focusOutEvent(QFocusEvent* event)
{
    // Leaving the box ends its editing too, and that is no pick either.
    const QSignalBlocker typingEnds(lineEdit());
    QComboBox::focusOutEvent(event);
}

void PickList::wheelEvent(QWheelEvent* event)
{
    // The wheel turning over the closed list neither picks nor changes what it shows.
    event->ignore();
}
