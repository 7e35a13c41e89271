#pragma once

#include "wendle_export.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <memory>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace Wendle {

class WendleInteraction;
class xpCarrowTab;

/**
 * The property page "Tabs": edits the tabs of a live xpCarrowTab through its public interface
 * only. hsb picks the tab being edited (1…NumberOfTabs); the page's fields are written into
 * that tab by ApplyChanges (OK, Apply, adding a tab, or moving to another tab). Adding and
 * deleting tabs act on the control at once.
 */
class WENDLE_INTERNAL_EXPORT Tabs : public QDialog
{
    Q_OBJECT

public:
    explicit Tabs(QWidget *parent = nullptr);
    ~Tabs() override;

    /// The designer's selection changed: edits the first tab strip among selected, from tab 1.
    void SelectionChanged(const QList<QObject *> &selected);
    xpCarrowTab *control() const { return m_control; }
    /// The tab being edited, 1-based (0 without a control).
    int editedTab() const { return m_tab; }
    /// Whether the page holds edits not yet applied (or deleted a tab since the last apply).
    bool Changed() const { return m_changed; }
    /// Writes caption, width, flags and picture into the tab being edited; an empty width is 60.
    void ApplyChanges();

    /// The file chooser and message port; the page keeps ownership.
    void setInteraction(std::unique_ptr<WendleInteraction> interaction);

private:
    void buildFields();
    void onTabMoved(int index);
    void loadTab(int index);
    void showPosition();
    void showPicture();
    void markChanged();
    void onAddTab();
    void onDeleteTab();
    void onOpenPicture();
    void onRemovePicture();

    QPointer<xpCarrowTab> m_control;
    std::unique_ptr<WendleInteraction> m_interaction;
    QScrollBar *m_hsb = nullptr;
    QLabel *m_position = nullptr;
    enum TxtBox { TxtCaption = 0, TxtWidth = 1 };
    QLineEdit *m_txt[2] = {};
    QCheckBox *m_chkTabEn = nullptr;
    QCheckBox *m_chkAuto = nullptr;
    QLabel *m_picTab = nullptr;
    QPushButton *m_cmdOpenDlg = nullptr;
    QPushButton *m_cmdDel = nullptr;
    QPushButton *m_cmdAddTab = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QImage m_picture;
    int m_tab = 0;
    bool m_changed = false;
};

} // namespace Wendle
