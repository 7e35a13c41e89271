#pragma once

#include "lorvane_export.h"

#include "numbering/RoomRuleForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Wendle {
class xpCarrowTab;
}

namespace lorvane {

/**
 * "房号命名规则设置": the two room-numbering rules on the pages "规则  " (rule 1) and "特殊   "
 * (rule 2) of a tab strip. The window only mirrors a RoomRuleForm, which loads and saves; OK
 * saves the rule of the selected tab and the dialog stays open, Cancel closes it.
 * The controls carry the names hosts and tests look them up by: cboPageA_0 … cboPageB_4,
 * txtPageA_0 … txtPageB_2, Check1_0, Check1_1, Text1_0, Text1_1, cmdOk, cmdCancel.
 */
class LORVANE_INTERNAL_EXPORT frmRoom : public QDialog
{
    Q_OBJECT
public:
    /// @p form is loaded already and must outlive the dialog.
    explicit frmRoom(RoomRuleForm &form, QWidget *parent = nullptr);

    Wendle::xpCarrowTab *strip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct PageControls
    {
        QWidget *panel = nullptr;
        QComboBox *selectors[RoomRulePage::Selectors] = {};
        QLineEdit *seeds[3] = {};
        QCheckBox *incReplace = nullptr;
        QLineEdit *sample = nullptr;
    };

    void buildPage(int tab);
    void showForm();
    void showSamples();
    void showSelectedPage();
    void placePanels();
    void onOk();

    RoomRuleForm &m_form;
    Wendle::xpCarrowTab *m_strip = nullptr;
    PageControls m_pages[RoomRuleForm::Tabs];
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace lorvane
