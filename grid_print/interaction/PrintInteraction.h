#pragma once

#include "pagemont_export.h"

#include <QString>

namespace pagemont {

/**
 * The one way the printing control talks to the person in front of it: message boxes,
 * questions and file choosers.
 *
 * The engine owns a QtPrintInteraction by default; tests and command-line tools install a
 * ScriptedPrintInteraction, so that no logic ever opens a real modal window.
 */
class PAGEMONT_EXPORT PrintInteraction
{
public:
    enum class Icon { Information, Question, Warning, Critical };

    virtual ~PrintInteraction() = default;

    /// A modal message with an icon and a title (the system's messages use "提示").
    virtual void message(const QString &text, const QString &title = QString(),
                         Icon icon = Icon::Information) = 0;
    /// A yes/no question; true for yes.
    virtual bool question(const QString &text, const QString &title = QString()) = 0;
    /// File choosers; an empty result means cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter) = 0;

    /// Shared title of the system's messages.
    static QString promptTitle() { return QStringLiteral("提示"); }
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::PrintInteraction;
