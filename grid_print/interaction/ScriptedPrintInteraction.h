#pragma once

#include "pagemont_export.h"

#include "interaction/PrintInteraction.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace pagemont {

/**
 * The interaction port for tests and headless tools: records every message and answers
 * questions and file choosers from a script, first in first out. An exhausted script answers
 * "no" or cancel, so a forgotten answer never blocks.
 */
class PAGEMONT_EXPORT ScriptedPrintInteraction : public PrintInteraction
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon = Icon::Information;
    };

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter) override;

    void answerQuestion(bool yes) { m_questions.enqueue(yes); }
    void answerFile(const QString &path) { m_files.enqueue(path); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QQueue<bool> m_questions;
    QQueue<QString> m_files;
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::ScriptedPrintInteraction;
