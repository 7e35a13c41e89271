#pragma once

#include "UserInteraction.h"

#include <QList>
#include <QQueue>

/**
 * The user interaction port for tests and headless tools: records every message and
 * answers questions, input boxes and choosers from a script, first in first out.
 * An exhausted script answers "no" / cancel, so a forgotten answer never blocks.
 */
class ScriptedUserInteraction : public UserInteraction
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
    bool inputBox(const QString &prompt, const QString &title, QString &value) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    bool chooseFont(QFont &font, const QString &title) override;
    bool chooseColor(QColor &color, const QString &title) override;

    /// Answers, consumed in order by the calls of their kind.
    void answerQuestion(bool yes) { m_questions.enqueue(yes); }
    void answerInput(const QString &text) { m_inputs.enqueue(text); } ///< a null QString cancels
    void answerFile(const QString &path) { m_files.enqueue(path); }
    void answerFont(const QFont &font) { m_fonts.enqueue(font); }
    void answerColor(const QColor &color) { m_colors.enqueue(color); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    QStringList prompts() const { return m_prompts; } ///< texts of every question and input box
    void clear();

private:
    QList<Message> m_messages;
    QStringList m_prompts;
    QQueue<bool> m_questions;
    QQueue<QString> m_inputs;
    QQueue<QString> m_files;
    QQueue<QFont> m_fonts;
    QQueue<QColor> m_colors;
};
