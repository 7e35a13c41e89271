/*
 * Declares the port that opens real Qt dialogs; it keeps guarded pointers to the parent widget and
 * to one reusable enlarged-grid window, and is not copyable, as only one port may delete a
 * parentless window.
 */
#pragma once

#include "lorvane_export.h"

#include "ui/UserInteraction.h"

#include <QPointer>
#include <QWidget>

namespace lorvane {

class frmBig;

/// The user interaction port on real Qt dialogs, parented to the given widget.
class LORVANE_INTERNAL_EXPORT QtUserInteraction : public UserInteraction
{
public:
    explicit QtUserInteraction(QWidget *parent = nullptr) : m_parent(parent) {}
    ~QtUserInteraction() override;
    QtUserInteraction(const QtUserInteraction &) = delete;
    QtUserInteraction &operator=(const QtUserInteraction &) = delete;

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    bool confirm(const QString &text, const QString &title, Icon icon) override;
    bool inputBox(const QString &prompt, const QString &title, QString &value) override;
    AddFloorResult addFloor(const AddFloorRequest &request) override;
    bool showEnlarged(FlexGridModel &source) override;
    bool editRoomRules(RoomRuleForm &form) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    bool chooseFont(QFont &font, const QString &title) override;
    bool chooseColor(QColor &color, const QString &title) override;

private:
    // QPointer turns null if the parent widget is destroyed first, so later dialogs open without a
    // parent instead of on a dangling one.
    QPointer<QWidget> m_parent;
    QPointer<frmBig> m_big; ///< owned by m_parent, or by this port when there is none
};

} // namespace lorvane
