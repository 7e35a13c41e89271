#pragma once

#include "lorvane_export.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace lorvane {

class FlexGridModel;
class RoomRuleForm;

/// What the add-floor dialog is opened with: the clicked floor and the grid's room columns.
struct LORVANE_EXPORT AddFloorRequest
{
    QString baseLabel;      ///< floor label of the clicked row, trimmed
    double roomColumns = 0; ///< Cols − 1
};

/// The add-floor dialog's answer; an empty floorName means nothing is inserted.
struct LORVANE_EXPORT AddFloorResult
{
    QString floorName;
    bool above = true;
    double rows = 1; ///< grid rows the new floor occupies
    qint32 households = 0;
};

/**
 * The one way the building table talks to the person in front of it: message boxes,
 * questions, input boxes, file, font and colour choosers.
 *
 * The control owns a QtUserInteraction by default; tests install a
 * ScriptedUserInteraction so that no logic ever opens a real modal window.
 */
class LORVANE_EXPORT UserInteraction
{
public:
    enum class Icon { Information, Question, Warning, Critical };

    virtual ~UserInteraction() = default;

    /// A modal message with an icon and a title (the system's messages use "提示").
    virtual void message(const QString &text, const QString &title = QString(),
                         Icon icon = Icon::Information) = 0;
    /// A yes/no question; true for yes.
    virtual bool question(const QString &text, const QString &title = QString()) = 0;
    /// An OK/Cancel confirmation; true for OK. Ports that predate it ask a yes/no question.
    virtual bool confirm(const QString &text, const QString &title, Icon icon)
    {
        Q_UNUSED(icon);
        return question(text, title);
    }
    /// An input box preset with value; returns false when cancelled, otherwise the entered text in value.
    virtual bool inputBox(const QString &prompt, const QString &title, QString &value) = 0;
    /// The modal add-floor dialog as one call. A port without the dialog answers "cancelled".
    virtual AddFloorResult addFloor(const AddFloorRequest &request)
    {
        Q_UNUSED(request);
        return AddFloorResult{QString(), true, 0, 0};
    }
    /// The enlarged view of @p source (modal; it reads the grid and writes nothing back). False
    /// when this port has no such window.
    virtual bool showEnlarged(FlexGridModel &source)
    {
        Q_UNUSED(source);
        return false;
    }
    /// The room-numbering dialog over @p form, which is loaded already (modal; the form saves).
    /// False when this port has no such dialog.
    virtual bool editRoomRules(RoomRuleForm &form)
    {
        Q_UNUSED(form);
        return false;
    }
    /// File choosers; an empty result means cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString openFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    /// Font and colour choosers; false when cancelled, value unchanged.
    virtual bool chooseFont(QFont &font, const QString &title) = 0;
    virtual bool chooseColor(QColor &color, const QString &title) = 0;
};

/// Shared title of the system's information messages.
inline QString promptTitle()
{
    return QStringLiteral("提示");
}

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::AddFloorRequest;
using lorvane::AddFloorResult;
using lorvane::UserInteraction;
