#pragma once

#include "common/Prompter.h"
#include "support/ScriptedSession.h"

#include <QString>
#include <QStringList>

#include <string>

// The answers a scripted session types into the input boxes.
namespace ScriptedSession {

// An answer as the script shows it: at most 40 characters, control characters escaped.
[[nodiscard]] QString Printable(const QString& text);

// An answer drawn from the choices: Cancel, the default, numbers and names at
// and around every limit, any number, any bytes, any UTF-16, or a huge text.
// `kind` says which.
[[nodiscard]] QString TypedAnswer(Choices& choices, const QString& defaultText, std::string& kind);

// Answers every question from the choices; after a few questions in one
// command, or once the choices have run out, it answers Cancel, so that no
// command asks forever.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter(Choices& choices, Report& report) : m_choices(choices), m_report(report) {}

    QString Ask(const QString&, const QString&, const QString& defaultText) override
    {
        ++asked;
        QString answer;
        if (asked <= MaxAsks && !m_choices.Done()) {
            std::string kind;
            answer = TypedAnswer(m_choices, defaultText, kind);
            ++m_report.answers;
            ++m_report.tally["answer: " + kind];
        }
        answers << (answer.isEmpty() ? QStringLiteral("Cancel") : u'"' + Printable(answer) + u'"');
        return answer;
    }
    void Tell(const QString& text, const QString&) override { told << text; }

    void StartStep()
    {
        asked = 0;
        answers.clear();
        told.clear();
    }

    static constexpr int MaxAsks = 6;
    int asked = 0;
    QStringList answers;
    QStringList told;

private:
    Choices& m_choices;
    Report& m_report;
};

} // namespace ScriptedSession
