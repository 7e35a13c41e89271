#pragma once

#include "pagemont_export.h"

#include "dialogs/SettingsForms.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace pagemont {

class PrintInteraction;
class TabbedPages;

/**
 * The appearance dialog: header rows, grid lines, merging, two colours and three fonts, on
 * xpCarrowTab pages. It reads the settings file on opening and writes it on OK only; messages
 * go through the interaction port, font and colour choosers through replaceable hooks.
 */
class PAGEMONT_INTERNAL_EXPORT frmFaceDesign : public QDialog
{
    Q_OBJECT
public:
    /// ui is kept by the caller.
    explicit frmFaceDesign(PrintInteraction *ui, QWidget *parent = nullptr);

    const FaceDesignForm &form() const { return m_form; }
    TabbedPages *xpCarrowTab1;
    QCheckBox *ChkShow;
    QCheckBox *ChkGrid[2];
    QCheckBox *ChkMerge;
    QPushButton *clrHeader;
    QPushButton *clrGrid;
    QTreeWidget *ListView1;
    QPushButton *cmdFont;
    QPushButton *cmdFontColour; ///< the colour of the chosen row's font

    /// Edits a font in place; false when cancelled. QFontDialog unless replaced.
    std::function<bool(FontSetting &)> chooseFont;
    /// Edits a 0x00BBGGRR colour in place; false when cancelled. QColorDialog unless replaced.
    std::function<bool(quint32 &)> chooseColour;

public slots:
    void fontClicked();
    void fontColourClicked();
    void ok();

private:
    void fillFonts();
    FontSetting *chosenFont();

    PrintInteraction *m_ui;
    FaceDesignForm m_form;
    QString m_chosenRow;
};

/// The platform's font dialog on a FontSetting; shared by both settings dialogs.
PAGEMONT_INTERNAL_EXPORT bool chooseFontWithDialog(FontSetting &font, QWidget *parent);
PAGEMONT_INTERNAL_EXPORT bool chooseColourWithDialog(quint32 &colour, QWidget *parent);

} // namespace pagemont
