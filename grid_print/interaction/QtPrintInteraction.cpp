/*
 * Implements the interaction port on real Qt modal windows: messages and yes/no questions go
 * through QMessageBox, and file choices go through QFileDialog's static choosers, each parented to
 * the widget given at construction.
 */
#include "interaction/QtPrintInteraction.h"

#include <QFileDialog>
#include <QMessageBox>

namespace pagemont {

namespace {

QMessageBox::Icon boxIcon(PrintInteraction::Icon icon)
{
    switch (icon) {
    case PrintInteraction::Icon::Information:
        return QMessageBox::Information;
    case PrintInteraction::Icon::Question:
        return QMessageBox::Question;
    case PrintInteraction::Icon::Warning:
        return QMessageBox::Warning;
    case PrintInteraction::Icon::Critical:
        return QMessageBox::Critical;
    }
    // Reached only when icon holds a value outside the enumerators; the box then shows the
    // information icon.
    return QMessageBox::Information;
}

} // namespace

void QtPrintInteraction::message(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtPrintInteraction::question(const QString &text, const QString &title)
{
    // Any result other than Yes gives false, including closing the box.
    return QMessageBox::question(m_parent, title, text) == QMessageBox::Yes;
}

QString QtPrintInteraction::openFileName(const QString &title, const QString &filter)
{
    // Starts in the dialog's default directory; a cancel returns an empty string, as the port
    // promises.
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

QString QtPrintInteraction::saveFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, QString(), filter);
}

} // namespace pagemont
