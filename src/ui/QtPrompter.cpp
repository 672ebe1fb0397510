/*
 * Runs a modal box for each question or message and returns once it closes, over the window Parent
 * picks.
 */
#include "ui/QtPrompter.h"

#include "ui/widgets/PlainText.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

// Prompts, messages and titles can carry a file's or a player's name, so both
// boxes show every text as plain text.
QString QtPrompter::Ask(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(Parent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(PlainWindowTitle(title));
    dialog.setLabelText(prompt);
    // QInputDialog has no text format setting of its own, and its label exists only once
    // setLabelText has run.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

void QtPrompter::Tell(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, PlainWindowTitle(title), {}, QMessageBox::Ok, Parent());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

// Falls back on the last active window while none is active, as when another program has the
// focus; one hidden since is dropped, leaving the box without a parent.
QWidget* QtPrompter::Parent()
{
    if (QWidget* active = QApplication::activeWindow())
        m_lastParent = active;
    else if (m_lastParent && !m_lastParent->isVisible())
        m_lastParent = nullptr;
    return m_lastParent;
}
