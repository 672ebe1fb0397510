#pragma once

#include "common/Prompter.h"
#include "support/QtPrint.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// A Prompter for tests and benchmarks: hands back scripted answers in order
// and records every question and message. Asked a question it has no answer
// for, it answers Cancel (the empty text), so the command ends; by default it
// also fails the test then.
class FakePrompter : public Prompter {
public:
    struct Question {
        QString prompt;
        QString title;
        QString defaultText;
    };
    struct Message {
        QString text;
        QString title;
    };
    // What a question beyond the queued answers gets.
    enum class WhenEmpty {
        Fail,   // Cancel, and the test fails
        Cancel, // Cancel, quietly: for code that may ask and is checked otherwise
    };

    explicit FakePrompter(WhenEmpty whenEmpty = WhenEmpty::Fail) : m_whenEmpty(whenEmpty) {}

    // Queues answers; "" stands for Cancel.
    FakePrompter& Answer(const QString& answer);
    FakePrompter& Answers(const QStringList& answers);

    QString Ask(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Tell(const QString& text, const QString& title) override;

    std::vector<Question> questions;
    std::vector<Message> messages;
    [[nodiscard]] bool AllAnswersUsed() const { return m_answers.empty(); }
    // The texts of all messages, in order.
    [[nodiscard]] QStringList MessageTexts() const;
    // Whether anything was asked or told.
    [[nodiscard]] bool Spoke() const { return !questions.empty() || !messages.empty(); }
    // Every prompt and message text, a line each, in the order of their kinds.
    [[nodiscard]] QString Said() const;

private:
    WhenEmpty m_whenEmpty;
    std::deque<QString> m_answers;
};
