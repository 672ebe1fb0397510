/*
 * Plays back queued answers to the questions asked of it and keeps questions and messages in the
 * order they come, so a test queues first, runs its code, then looks at the lists.
 */
#include "support/FakePrompter.h"

#include <gtest/gtest.h>

FakePrompter& FakePrompter::Answer(const QString& answer)
{
    m_answers.push_back(answer);
    return *this;
}

FakePrompter& FakePrompter::Answers(const QStringList& answers)
{
    for (const QString& answer : answers)
        m_answers.push_back(answer);
    return *this;
}

QString FakePrompter::Ask(const QString& prompt, const QString& title, const QString& defaultText)
{
    // Recorded before the queue is looked at, so a question left without an answer shows in the
    // list too.
    questions.push_back({prompt, title, defaultText});
    if (m_answers.empty()) {
        if (m_whenEmpty == WhenEmpty::Fail)
            ADD_FAILURE() << "unexpected question: " << prompt.toStdString() << " (" << title.toStdString() << ")";
        return {};
    }
    // An empty queued answer goes out like the rest and uses up its place.
    QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void FakePrompter::Tell(const QString& text, const QString& title)
{
    messages.push_back({text, title});
}

QStringList FakePrompter::MessageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts << message.text;
    return texts;
}

QString FakePrompter::Said() const
{
    QString said;
    for (const Question& question : questions)
        said += question.prompt + u'\n';
    for (const Message& message : messages)
        said += message.text + u'\n';
    return said;
}
