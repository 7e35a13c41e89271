/*
 * Implements the interaction port with modal Qt dialogs parented to m_parent: message boxes, an
 * input box, file, font and colour pickers, and the add-floor, enlarged-grid and room-rule
 * windows. The pickers write into their reference argument only when the user accepts and return
 * whether they did. The enlarged-grid window is made once and kept in m_big for reuse.
 */
#include "dialogs/QtUserInteraction.h"

#include "dialogs/frmAddFloor.h"
#include "dialogs/frmBig.h"
#include "dialogs/frmRoom.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace lorvane {

namespace {
// Information, and any value not listed, falls through to QMessageBox::Information.
QMessageBox::Icon toQt(UserInteraction::Icon icon)
{
    switch (icon) {
    case UserInteraction::Icon::Question:
        return QMessageBox::Question;
    case UserInteraction::Icon::Warning:
        return QMessageBox::Warning;
    case UserInteraction::Icon::Critical:
        return QMessageBox::Critical;
    case UserInteraction::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}
} // namespace

QtUserInteraction::~QtUserInteraction()
{
    // A parented frmBig goes with its parent; one made while m_parent was null is deleted here.
    // The QPointer is null if the window is already gone.
    if (m_big && !m_big->parent())
        delete m_big.data();
}

void QtUserInteraction::message(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtUserInteraction::question(const QString &text, const QString &title)
{
    return QMessageBox::question(m_parent, title, text) == QMessageBox::Yes;
}

bool QtUserInteraction::confirm(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    return box.exec() == QMessageBox::Ok;
}

AddFloorResult QtUserInteraction::addFloor(const AddFloorRequest &request)
{
    frmAddFloor dialog(request, *this, m_parent);
    // The dialog's exit code is not read; answer() carries the outcome, including the name cleared
    // by Cancel.
    dialog.exec();
    return dialog.answer();
}

bool QtUserInteraction::showEnlarged(FlexGridModel &source)
{
    // One window for the control's life, as a clerk reopens it at the size he left it.
    if (!m_big)
        m_big = new frmBig(m_parent);
    m_big->setSource(source);
    m_big->exec();
    return true;
}

bool QtUserInteraction::editRoomRules(RoomRuleForm &form)
{
    frmRoom dialog(form, m_parent);
    dialog.exec();
    return true;
}

bool QtUserInteraction::inputBox(const QString &prompt, const QString &title, QString &value)
{
    bool ok = false;
    // value seeds the field and is left unchanged when the box is cancelled.
    const QString entered = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = entered;
    return ok;
}

QString QtUserInteraction::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, dir, filter);
}

QString QtUserInteraction::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    QFileDialog dialog(m_parent, title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A bare name typed by the clerk gets the filter's extension, so the file shows under it
    // and the overwrite question is asked for the name that is written.
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    // Only the first "*.ext" in the filter counts, e.g. "Excel (*.xls);;All (*.*)" gives "xls";
    // "*.*" alone does not match.
    if (const QRegularExpressionMatch m = extension.match(filter); m.hasMatch())
        dialog.setDefaultSuffix(m.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool QtUserInteraction::chooseFont(QFont &font, const QString &title)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent, title);
    if (ok)
        font = chosen;
    return ok;
}

bool QtUserInteraction::chooseColor(QColor &color, const QString &title)
{
    const QColor chosen = QColorDialog::getColor(color, m_parent, title);
    // QColorDialog returns an invalid colour on cancel, which is how a cancel is told apart.
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

} // namespace lorvane
