#pragma once

#include "common/Prompter.h"

#include <QPointer>
#include <QWidget>

// The real dialogs: Qt's standard input box and message box, modal over the
// window that is active when they are asked for.
class QtPrompter : public Prompter {
public:
    QString Ask(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Tell(const QString& text, const QString& title) override;

private:
    // The window a box stands over: the active one, or, while no window is
    // active (as for a moment after the box before it closed, when an answer
    // brings the box back), the one the last box stood over.
    QWidget* Parent();

    QPointer<QWidget> m_lastParent;
};
