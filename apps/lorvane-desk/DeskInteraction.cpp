/*
 * Wraps another UserInteraction and forwards every call to it unchanged; the wrapper owns the
 * inner port. Only message() adds behaviour: it counts each message and passes its text to the
 * host's callback before the inner port shows it. The count lets a caller compare before and after
 * a command to see whether the control reported anything.
 */
#include "DeskInteraction.h"

DeskInteraction::DeskInteraction(std::unique_ptr<UserInteraction> inner,
                                 std::function<void(const QString &)> onMessage)
    : m_inner(std::move(inner)), m_onMessage(std::move(onMessage))
{}

void DeskInteraction::message(const QString &text, const QString &title, Icon icon)
{
    // The count and the callback come before the inner call, so both happen even if the inner port
    // blocks on a dialog.
    ++m_count;
    // The callback is optional; an empty std::function is skipped.
    if (m_onMessage)
        m_onMessage(text);
    m_inner->message(text, title, icon);
}

bool DeskInteraction::question(const QString &text, const QString &title)
{
    // Questions and the other calls are not counted, so answering one does not make a command look
    // refused.
    return m_inner->question(text, title);
}

bool DeskInteraction::confirm(const QString &text, const QString &title, Icon icon)
{
    return m_inner->confirm(text, title, icon);
}

AddFloorResult DeskInteraction::addFloor(const AddFloorRequest &request)
{
    return m_inner->addFloor(request);
}

bool DeskInteraction::showEnlarged(FlexGridModel &source)
{
    return m_inner->showEnlarged(source);
}

bool DeskInteraction::editRoomRules(RoomRuleForm &form)
{
    return m_inner->editRoomRules(form);
}

bool DeskInteraction::inputBox(const QString &prompt, const QString &title, QString &value)
{
    return m_inner->inputBox(prompt, title, value);
}

QString DeskInteraction::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    return m_inner->openFileName(title, dir, filter);
}

QString DeskInteraction::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return m_inner->saveFileName(title, dir, filter);
}

bool DeskInteraction::chooseFont(QFont &font, const QString &title)
{
    return m_inner->chooseFont(font, title);
}

bool DeskInteraction::chooseColor(QColor &color, const QString &title)
{
    return m_inner->chooseColor(color, title);
}
