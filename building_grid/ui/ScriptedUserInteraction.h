#pragma once

#include "lorvane_export.h"

#include "UserInteraction.h"
#include "grid/FlexGridModel.h"

#include <QList>
#include <QQueue>

#include <functional>
#include <memory>
#include <vector>

namespace lorvane {

/**
 * The user interaction port for tests and headless tools: records every message and
 * answers questions, input boxes and choosers from a script, first in first out.
 * An exhausted script answers "no" / cancel, so a forgotten answer never blocks.
 */
class LORVANE_EXPORT ScriptedUserInteraction : public UserInteraction
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon = Icon::Information;
    };

    /// A question, confirmation or input box as it was put: its title, icon and preset value.
    struct Prompt
    {
        QString text;
        QString title;
        Icon icon = Icon::Question;
        QString defaultValue;
    };

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    bool confirm(const QString &text, const QString &title, Icon icon) override;
    bool inputBox(const QString &prompt, const QString &title, QString &value) override;
    AddFloorResult addFloor(const AddFloorRequest &request) override;
    /// Copies @p source as the enlarged view would; the copies are kept for enlargedViews().
    bool showEnlarged(FlexGridModel &source) override;
    /// Runs the next script of answerRoomRules() on @p form; an exhausted script cancels.
    bool editRoomRules(RoomRuleForm &form) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    bool chooseFont(QFont &font, const QString &title) override;
    bool chooseColor(QColor &color, const QString &title) override;

    /// Answers, consumed in order by the calls of their kind.
    void answerQuestion(bool yes) { m_questions.enqueue(yes); } ///< also answers confirmations
    /// The add-floor dialog's answer; an exhausted script answers with an empty floor name.
    void answerAddFloor(const AddFloorResult &result) { m_addFloors.enqueue(result); }
    /// What the clerk does in the room-numbering dialog, e.g. choose selectors and press OK.
    void answerRoomRules(std::function<void(RoomRuleForm &)> script)
    {
        m_roomRules.enqueue(std::move(script));
    }
    void answerInput(const QString &text) { m_inputs.enqueue(text); } ///< a null QString cancels
    void answerFile(const QString &path) { m_files.enqueue(path); }
    void answerFont(const QFont &font) { m_fonts.enqueue(font); }
    void answerColor(const QColor &color) { m_colors.enqueue(color); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    QStringList prompts() const { return m_prompts; } ///< texts of every question and input box
    const QList<Prompt> &promptRecords() const { return m_promptRecords; }
    const QList<AddFloorRequest> &addFloorRequests() const { return m_addFloorRequests; }
    /// The grid each enlarged view showed, in order.
    const std::vector<std::unique_ptr<FlexGridModel>> &enlargedViews() const { return m_enlarged; }
    int roomRuleDialogs() const { return m_roomRuleDialogs; }
    void clear();

private:
    QList<Message> m_messages;
    QStringList m_prompts;
    QList<Prompt> m_promptRecords;
    QList<AddFloorRequest> m_addFloorRequests;
    QQueue<AddFloorResult> m_addFloors;
    QQueue<std::function<void(RoomRuleForm &)>> m_roomRules;
    std::vector<std::unique_ptr<FlexGridModel>> m_enlarged;
    int m_roomRuleDialogs = 0;
    QQueue<bool> m_questions;
    QQueue<QString> m_inputs;
    QQueue<QString> m_files;
    QQueue<QFont> m_fonts;
    QQueue<QColor> m_colors;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::ScriptedUserInteraction;
