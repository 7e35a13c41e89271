#pragma once

#include "wendle_export.h"

#include <QString>

class QWidget;

namespace Wendle {

/**
 * The tab strip's dialogs reach the person through this port: the file chooser and the
 * message box. The property page owns a QtWendleInteraction by default; tests install a
 * scripted one so that no modal window ever opens.
 */
class WENDLE_EXPORT WendleInteraction
{
public:
    virtual ~WendleInteraction() = default;

    /// An open-file chooser; an empty result means cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter) = 0;
    /// A modal information message.
    virtual void message(QWidget *parent, const QString &text, const QString &title) = 0;
};

/// The port on Qt's own dialogs.
class WENDLE_EXPORT QtWendleInteraction : public WendleInteraction
{
public:
    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override;
    void message(QWidget *parent, const QString &text, const QString &title) override;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::QtWendleInteraction;
using Wendle::WendleInteraction;
