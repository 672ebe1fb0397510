#include "ui/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

QString QtPrompter::Ask(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(Parent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

void QtPrompter::Tell(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, Parent());
    box.exec();
}

QWidget* QtPrompter::Parent()
{
    if (QWidget* active = QApplication::activeWindow())
        m_lastParent = active;
    else if (m_lastParent && !m_lastParent->isVisible())
        m_lastParent = nullptr;
    return m_lastParent;
}
