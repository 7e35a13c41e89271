/*
 * Implements the interaction port with Qt's standard modal dialogs: a file chooser that opens in
 * its default directory, and an information message box.
 */
#include "page/WendleInteraction.h"

#include <QFileDialog>
#include <QMessageBox>

namespace Wendle {

QString QtWendleInteraction::openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void QtWendleInteraction::message(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::information(parent, title, text);
}

} // namespace Wendle
