/*
 * Answers user dialogs from queued, scripted replies. Each prompt method records what was asked
 * and dequeues the next reply, falling back to a declining default when its queue is empty.
 * Messages, prompts, floor requests, enlarged copies and the room-rule dialog count pile up until
 * clear().
 */
#include "ScriptedUserInteraction.h"

#include "handoff/GridCopy.h"
#include "numbering/RoomRuleForm.h"

namespace lorvane {

void ScriptedUserInteraction::message(const QString &text, const QString &title, Icon icon)
{
    m_messages.append({text, title, icon});
}

bool ScriptedUserInteraction::question(const QString &text, const QString &title)
{
    m_prompts.append(text);
    m_promptRecords.append({text, title, Icon::Question, QString()});
    // An empty queue answers no; question and confirm draw from the same queue.
    return !m_questions.isEmpty() && m_questions.dequeue();
}

bool ScriptedUserInteraction::confirm(const QString &text, const QString &title, Icon icon)
{
    m_prompts.append(text);
    m_promptRecords.append({text, title, icon, QString()});
    return !m_questions.isEmpty() && m_questions.dequeue();
}

AddFloorResult ScriptedUserInteraction::addFloor(const AddFloorRequest &request)
{
    m_addFloorRequests.append(request);
    if (m_addFloors.isEmpty())
        return AddFloorResult{QString(), true, 0, 0};
    return m_addFloors.dequeue();
}

bool ScriptedUserInteraction::showEnlarged(FlexGridModel &source)
{
    auto copy = std::make_unique<FlexGridModel>();
    GridCopy<FlexGridModel> job(source, *copy);
    // The copy is run to completion by stepping with the job's total until step returns false. It
    // is kept so tests can inspect it.
    while (job.step(job.total())) {
    }
    m_enlarged.push_back(std::move(copy));
    return true;
}

bool ScriptedUserInteraction::editRoomRules(RoomRuleForm &form)
{
    ++m_roomRuleDialogs;
    // A queued callable edits the form; the dialog always counts as accepted.
    if (!m_roomRules.isEmpty())
        m_roomRules.dequeue()(form);
    return true;
}

bool ScriptedUserInteraction::inputBox(const QString &prompt, const QString &title, QString &value)
{
    m_prompts.append(prompt);
    m_promptRecords.append({prompt, title, Icon::Question, value});
    if (m_inputs.isEmpty())
        return false;
    const QString answer = m_inputs.dequeue();
    // A queued null QString means cancel, just like an empty queue, while a queued "" is an
    // accepted empty answer. On cancel, value is left untouched.
    if (answer.isNull())
        return false;
    value = answer;
    return true;
}

QString ScriptedUserInteraction::openFileName(const QString &, const QString &, const QString &)
{
    // openFileName and saveFileName share one queue, so answers must be queued in call order
    // across both.
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedUserInteraction::saveFileName(const QString &, const QString &, const QString &)
{
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

bool ScriptedUserInteraction::chooseFont(QFont &font, const QString &)
{
    if (m_fonts.isEmpty())
        return false;
    font = m_fonts.dequeue();
    return true;
}

bool ScriptedUserInteraction::chooseColor(QColor &color, const QString &)
{
    if (m_colors.isEmpty())
        return false;
    color = m_colors.dequeue();
    return true;
}

QStringList ScriptedUserInteraction::messageTexts() const
{
    QStringList texts;
    for (const Message &m : m_messages)
        texts.append(m.text);
    return texts;
}

void ScriptedUserInteraction::clear()
{
    m_messages.clear();
    m_prompts.clear();
    m_promptRecords.clear();
    m_addFloorRequests.clear();
    m_enlarged.clear();
    // Queued answers are left in place; only what was recorded is cleared.
    m_roomRuleDialogs = 0;
}

} // namespace lorvane
