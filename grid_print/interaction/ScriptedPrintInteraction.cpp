/*
 * Implements the scripted port. Messages and questions are appended to one log, and questions
 * dequeue scripted answers. Both file choosers share one path queue, taken in call order. An empty
 * queue answers no or an empty path.
 */
#include "interaction/ScriptedPrintInteraction.h"

namespace pagemont {

void ScriptedPrintInteraction::message(const QString &text, const QString &title, Icon icon)
{
    m_messages.append({text, title, icon});
}

bool ScriptedPrintInteraction::question(const QString &text, const QString &title)
{
    // Logged too, so messageTexts lists questions as well.
    m_messages.append({text, title, Icon::Question});
    return m_questions.isEmpty() ? false : m_questions.dequeue();
}

QString ScriptedPrintInteraction::openFileName(const QString &, const QString &)
{
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedPrintInteraction::saveFileName(const QString &, const QString &)
{
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QStringList ScriptedPrintInteraction::messageTexts() const
{
    QStringList texts;
    for (const Message &m : m_messages)
        texts << m.text;
    return texts;
}

} // namespace pagemont
