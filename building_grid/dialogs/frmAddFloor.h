#pragma once

#include "lorvane_export.h"

#include "dialogs/AddFloorLogic.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace lorvane {

class UserInteraction;

/**
 * "增加层次": asks for the new floor's name, its place above or below the clicked floor and
 * whether it fills one grid row or holds a number of households over several rows.
 * The window only mirrors AddFloorLogic; the results are read from answer() after exec().
 */
class LORVANE_INTERNAL_EXPORT frmAddFloor : public QDialog
{
    Q_OBJECT
public:
    /// ui shows the dialog's message; it must outlive the dialog.
    frmAddFloor(const AddFloorRequest &request, UserInteraction &ui, QWidget *parent = nullptr);

    const AddFloorResult &answer() const { return m_logic.result(); }

private:
    void buildControls();
    void showLogic();
    void onOk();
    void onCancel();

    AddFloorLogic m_logic;
    UserInteraction &m_ui;
    QLineEdit *m_txtFloor = nullptr;
    QLineEdit *m_txtDoors = nullptr;
    QRadioButton *m_option1[2] = {};
    QRadioButton *m_option2[2] = {};
    QWidget *m_picture2 = nullptr;
};

} // namespace lorvane
