#pragma once

#include "ui/UserInteraction.h"

#include <functional>
#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

/**
 * The control's user interaction port as the demo installs it: forwards to real dialogs, or
 * where there is no display to a scripted port that answers "no" / cancel, so that a headless
 * run never waits on a modal window. Every message also goes to the host's callback, and is
 * counted, so the host can tell whether a call was refused.
 */
class DeskInteraction : public UserInteraction
{
public:
    DeskInteraction(std::unique_ptr<UserInteraction> inner, std::function<void(const QString &)> onMessage);

    /// Messages shown so far.
    int messageCount() const { return m_count; }

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    bool confirm(const QString &text, const QString &title, Icon icon) override;
    AddFloorResult addFloor(const AddFloorRequest &request) override;
    bool showEnlarged(FlexGridModel &source) override;
    bool editRoomRules(RoomRuleForm &form) override;
    bool inputBox(const QString &prompt, const QString &title, QString &value) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    bool chooseFont(QFont &font, const QString &title) override;
    bool chooseColor(QColor &color, const QString &title) override;

private:
    std::unique_ptr<UserInteraction> m_inner;
    std::function<void(const QString &)> m_onMessage;
    int m_count = 0;
};
