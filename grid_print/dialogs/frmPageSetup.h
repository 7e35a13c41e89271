#pragma once

#include "pagemont_export.h"

#include "dialogs/SettingsForms.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace pagemont {

class TabbedPages;

/**
 * The page setup dialog: paper form, orientation, margins, header and footer texts and fonts,
 * on xpCarrowTab pages. It reads the settings file on opening and writes it on OK only.
 * The form's rules are PageSetupForm's; this class shows them.
 */
class PAGEMONT_INTERNAL_EXPORT frmPageSetup : public QDialog
{
    Q_OBJECT
public:
    explicit frmPageSetup(QWidget *parent = nullptr);

    const PageSetupForm &form() const { return m_form; }
    TabbedPages *xpCarrowTab1;
    QTreeWidget *ListView1;
    QLabel *labPagerSize;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QRadioButton *Option1[2]; ///< portrait, landscape
    QLineEdit *txtMargin[4];  ///< txtTop, txtButtom, txtLeft, txtRight
    QToolButton *cmdUp[4];
    QToolButton *cmdDown[4];
    QLineEdit *txtFormat[6];
    QToolBar *ActiveBar1;
    QLineEdit *txtHeaderFont;
    QLineEdit *txtFooterFont;
    QWidget *PicPreview; ///< the page with its four margin guides, which can be dragged

    /// Edits a font in place; false when cancelled. QFontDialog unless replaced.
    std::function<bool(FontSetting &)> chooseFont;
    /// Edits a 0x00BBGGRR colour in place; false when cancelled. QColorDialog unless replaced.
    std::function<bool(quint32 &)> chooseColour;

public slots:
    void ok();
    void restore();
    /// Puts a field code into the header or footer box that last had the focus.
    void putFieldCode(const QString &code);
    void chooseRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showForm();

public:
    /// What typing into a margin box does: the box keeps digits and points, the guide follows.
    void setMarginText(int margin, const QString &typed);

private:
    PageSetupForm m_form;
    int m_lastBox = 0;
};

} // namespace pagemont
