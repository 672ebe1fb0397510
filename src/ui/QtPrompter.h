#pragma once

#include "common/Prompter.h"

// The real dialogs: Qt's standard input box and message box, modal over the
// window that is active when they are asked for.
class QtPrompter : public Prompter {
public:
    QString Ask(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Tell(const QString& text, const QString& title) override;
};
