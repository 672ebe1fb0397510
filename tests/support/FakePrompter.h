#pragma once

#include "common/Prompter.h"
#include "support/QtPrint.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// A Prompter for tests: hands back scripted answers in order, records every
// question and message, and fails the test when asked a question it has no
// answer for (answering Cancel, the empty text, so the command ends).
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

private:
    std::deque<QString> m_answers;
};
