#pragma once

#include "pagemont_export.h"

#include "settings/LayoutSettings.h"
#include "settings/PrintSettings.h"

#include <QList>
#include <QString>

namespace pagemont {

/**
 * What the page setup and appearance dialogs show and write, without widgets. Each form is
 * read from the settings file when a dialog opens and gives the file's changes, in the order
 * the office's files are written, when OK is pressed. Numbers are written in their shortest
 * form, so that OK without a change rewrites the file as it was. Fonts are the settings' own
 * FontSetting values.
 */

/// "10.5 pt. 宋体 [ Bold Underline ]": the styles part only when a style is set.
PAGEMONT_INTERNAL_EXPORT QString fontSummary(const FontSetting &font);
/// The seven keys prefix + Name … Color of @p font; an empty name is written as "宋体".
PAGEMONT_INTERNAL_EXPORT void appendFontChanges(const FontSetting &font,
                                                QList<PrintSettings::Change> &changes, const QString &prefix);

struct PAGEMONT_INTERNAL_EXPORT FaceDesignForm
{
    bool showHeaders = false;
    bool gridHor = false;
    bool gridVer = false;
    bool gridMerge = false;
    quint32 headerColor = 0;
    quint32 gridLineColor = 0;
    FontSetting body;
    FontSetting header;
    FontSetting footer;

    static FaceDesignForm from(const LayoutSettings &settings);
    QList<PrintSettings::Change> changes() const;
};

struct PAGEMONT_INTERNAL_EXPORT PageSetupForm
{
    /// Dialog units of a margin: 284 to 10 mm.
    static constexpr double UnitsPerMm = 28.4;
    static constexpr double DefaultMargin = 284;
    enum Margin { Top, Buttom, Left, Right };

    QString pagerSize;
    QString widthBox;  ///< "210 mm"
    QString heightBox; ///< "297 mm"
    int orientation = 1;
    int sizeValue = 0;
    double margins[4] = {DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin};
    FontSetting header;
    FontSetting footer;
    QString texts[6]; ///< header left, centre, right; footer left, centre, right

    static PageSetupForm from(const LayoutSettings &settings);
    QList<PrintSettings::Change> changes() const;

    /// A margin box's text: what was typed, digits and points only, followed by " mm"; the
    /// margin follows it.
    QString typeMargin(Margin margin, const QString &typed);
    QString marginBox(Margin margin) const;
    /// The spin buttons: up adds 1 mm; down takes 1 mm off while the margin is above 0.
    void stepMargin(Margin margin, bool up);
    /// All four margins back to 10 mm.
    void restore();
    /// A paper form chosen from the list (sizes in millimetres); landscape swaps them.
    void chooseForm(const QString &name, int value, double widthMm, double heightMm);
    /// Portrait (1) or landscape (2); the boxes exchange their texts when they disagree.
    void setOrientation(int value);
    /// The number in front of "mm" of a box.
    static double millimetres(const QString &box);
    static QString mmText(double mm);
};

} // namespace pagemont
