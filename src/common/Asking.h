#pragma once

#include "common/Prompter.h"

#include <QString>

// Shows the same input box, with the same default, until the answer is empty
// (Cancel) or acceptable, and returns that answer.
template <typename Acceptable>
[[nodiscard]] QString AskUntil(Prompter& prompter, const QString& prompt, const QString& title,
                               const QString& defaultText, Acceptable acceptable)
{
    for (;;) {
        QString answer = prompter.Ask(prompt, title, defaultText);
        if (answer.isEmpty() || acceptable(answer))
            return answer;
    }
}
