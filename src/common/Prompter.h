#pragma once

#include <QString>

// The editor's only two dialogs: the modal input box and the modal message box.
// Commands ask and tell through this, so they never see a widget.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Modal input box; returns the answer, or the empty text on Cancel.
    virtual QString Ask(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Modal message box with one OK button.
    virtual void Tell(const QString& text, const QString& title) = 0;
};

// The title of every message box that has no title of its own.
inline const QString AppTitle = QStringLiteral("Kelpmark Edit");
