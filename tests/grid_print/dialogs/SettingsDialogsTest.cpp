/*
 * Tests the appearance dialog frmFaceDesign, the page setup dialog frmPageSetup and their
 * widget-free helpers, PageSetupForm and MarginGuides. Each test works against settings written
 * into a ScopedSettingsDir. The dialogs take their values from those settings when built and are
 * expected to write them back only on ok. The tests compare the raw bytes or the PrintSettings
 * values afterwards. The chooseFont and chooseColour hooks stand in for the font and colour
 * dialogs, and ScriptedPrintInteraction records the prompts.
 */
#include "PrintTestSupport.h"

#include "dialogs/MarginGuides.h"
#include "dialogs/SettingsForms.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/frmFaceDesign.h"
#include "dialogs/frmPageSetup.h"
#include "interaction/ScriptedPrintInteraction.h"

#include "xpCarrowTab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace Wendle;

namespace {

TEST(SettingsDialogs, shouldRewriteEveryKeyByteForByteOnOkWithoutAChange)
{
    ScopedSettingsDir dir;
    // Values that are not the defaults, so that nothing passes by falling back to them.
    dir.writeDefaults({{QStringLiteral("FontSize"), QStringLiteral("12.5")},
                       {QStringLiteral("FontBold"), QStringLiteral("1")},
                       {QStringLiteral("HeaderColor"), QStringLiteral("255")},
                       {QStringLiteral("GridMerge"), QStringLiteral("1")},
                       {QStringLiteral("Top"), QStringLiteral("10.6")},
                       {QStringLiteral("Left"), QStringLiteral("0")},
                       {QStringLiteral("PagerOrientation"), QStringLiteral("2")},
                       {QStringLiteral("HeaderLeft"), QStringLiteral("房屋登记簿 [Date Printed]")},
                       {QStringLiteral("FooterFontName"), QStringLiteral("黑体")}});
    // The snapshot is compared after each dialog's ok in turn. Both dialogs must write back every
    // key unchanged, including "12.5", "10.6" and the Chinese texts.
    const QByteArray before = dir.bytes();
    ScriptedPrintInteraction ui;
    frmFaceDesign face(&ui);
    face.ok();
    EXPECT_EQ(dir.bytes(), before) << "appearance";
    frmPageSetup setup;
    setup.ok();
    EXPECT_EQ(dir.bytes(), before) << "page setup";
}

TEST(SettingsDialogs, shouldWriteNothingOnCancelAndWhatChangedOnOk)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    const QByteArray before = dir.bytes();
    {
        ScriptedPrintInteraction ui;
        frmFaceDesign face(&ui);
        // The dialog lives in an inner scope, so it is destroyed before the comparison. Neither
        // reject nor the destructor may write anything.
        face.ChkMerge->setChecked(true);
        face.reject();
    }
    EXPECT_EQ(dir.bytes(), before);
    frmPageSetup setup;
    setup.txtMargin[PageSetupForm::Top]->setText(QStringLiteral("25 mm"));
    // setText alone does not emit textEdited, so the test emits it to act like typing. restore
    // then takes the form back to the stored values, so ok leaves all four margins at 10.
    emit setup.txtMargin[PageSetupForm::Top]->textEdited(QStringLiteral("25 mm"));
    setup.restore();
    setup.ok();
    for (const char *key : {"Top", "Buttom", "Left", "Right"})
        EXPECT_EQ(PrintSettings().value(QString::fromLatin1(key)), QStringLiteral("10")) << key;
}

TEST(SettingsDialogs, shouldTakeEveryDigitOfAMarginTypedKeyByKey)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    frmPageSetup setup;
    // Typing "12" over the selection gives "12 mm". The next expected text shows the cursor stays
    // before the suffix: Backspace removes the 2, and "5.5" follows the 1 to make "15.5 mm".
    QLineEdit *top = setup.txtMargin[PageSetupForm::Top];
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("12"));
    EXPECT_EQ(top->text(), QStringLiteral("12 mm"));
    QTest::keyClick(top, Qt::Key_Backspace);
    QTest::keyClicks(top, QStringLiteral("5.5"));
    EXPECT_EQ(top->text(), QStringLiteral("15.5 mm"));
    setup.ok();
    EXPECT_EQ(PrintSettings().value(QStringLiteral("Top")), QStringLiteral("15.5"));
}

TEST(PageSetupForm, shouldKeepDigitsInAMarginAndStepByAMillimetre)
{
    PageSetupForm form;
    // Non-digits are dropped, so "12a" gives "12 mm". The margin is stored as 12 / 10 × 284 =
    // 340.8 units, which is 28.4 units a millimetre.
    EXPECT_EQ(form.typeMargin(PageSetupForm::Top, QStringLiteral("12a")), QStringLiteral("12 mm"));
    EXPECT_DOUBLE_EQ(form.margins[PageSetupForm::Top], 12 / 10.0 * 284);
    form.typeMargin(PageSetupForm::Left, QStringLiteral("0"));
    // Stepping down from 0 stays at "0 mm", but stepping down from 0.5 reaches "-0.5 mm".
    form.stepMargin(PageSetupForm::Left, false);
    EXPECT_EQ(form.marginBox(PageSetupForm::Left), QStringLiteral("0 mm"));
    form.typeMargin(PageSetupForm::Left, QStringLiteral("0.5"));
    form.stepMargin(PageSetupForm::Left, false);
    EXPECT_EQ(form.marginBox(PageSetupForm::Left), QStringLiteral("-0.5 mm"));
}

TEST(PageSetupForm, shouldTurnThePaperBoxesWithTheOrientation)
{
    PageSetupForm form;
    form.orientation = 2;
    // In orientation 2, the A4 size of 210 by 297 goes into the boxes swapped, with 297 across.
    form.chooseForm(QStringLiteral("A4"), 9, 210, 297);
    EXPECT_EQ(form.widthBox, QStringLiteral("297.00 mm"));
    EXPECT_EQ(form.heightBox, QStringLiteral("210.00 mm"));
    form.orientation = 1;
    form.widthBox = QStringLiteral("841.00 mm");
    form.heightBox = QStringLiteral("1189.00 mm");
    // The first switch to orientation 2 swaps the boxes. Repeating it must not swap them back.
    form.setOrientation(2);
    EXPECT_EQ(form.widthBox, QStringLiteral("1189.00 mm"));
    form.setOrientation(2);
    EXPECT_EQ(form.widthBox, QStringLiteral("1189.00 mm")) << "already landscape";
}

TEST(PageSetupDialog, shouldPutAFieldCodeIntoTheBoxThatLastHadTheFocus)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    frmPageSetup setup;
    // The dialog is shown and a FocusIn event is sent straight to box 1, which marks that box as
    // the last to have focus. The field code then goes into that box and into form().texts[1], and
    // box 4 keeps "old".
    setup.show();
    setup.txtFormat[4]->setText(QStringLiteral("old"));
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(setup.txtFormat[1], &focus);
    setup.putFieldCode(QStringLiteral("[Page #]"));
    EXPECT_EQ(setup.txtFormat[1]->text(), QStringLiteral("[Page #]"));
    EXPECT_EQ(setup.form().texts[1], QStringLiteral("[Page #]"));
    EXPECT_EQ(setup.txtFormat[4]->text(), QStringLiteral("old"));
    EXPECT_EQ(setup.xpCarrowTab1->strip()->NumberOfTabs(), 2);
}

TEST(FaceDesignDialog, shouldSummariseFontsAndAskForARowBeforeTheFontDialog)
{
    ScopedSettingsDir dir;
    dir.writeDefaults({{QStringLiteral("FontBold"), QStringLiteral("1")},
                       {QStringLiteral("FontUnderline"), QStringLiteral("1")}});
    ScriptedPrintInteraction ui;
    frmFaceDesign face(&ui);
    // The stored FontBold and FontUnderline flags appear in the summary inside brackets after the
    // size and name.
    EXPECT_EQ(face.ListView1->topLevelItem(0)->text(1), QStringLiteral("10.5 pt. 宋体 [ Bold Underline ]"));
    int asked = 0;
    face.chooseFont = [&asked](FontSetting &font) {
        ++asked;
        font.name.clear();
        font.size = 16;
        return true;
    };
    // With no row chosen, fontClicked only asks for a row and never calls chooseFont.
    face.fontClicked();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, QStringLiteral("请选择一项进行设置"));
    EXPECT_EQ(asked, 0);
    // Row 2 is the footer font. The hook clears the name and sets 16, and the empty name is then
    // stored as 宋体.
    emit face.ListView1->itemClicked(face.ListView1->topLevelItem(2), 0);
    face.fontClicked();
    EXPECT_EQ(face.form().footer.name, QStringLiteral("宋体")) << "an empty name is stored as 宋体";
    EXPECT_TRUE(face.ListView1->topLevelItem(2)->text(1).startsWith(QStringLiteral("16 pt. 宋体")));
}

} // namespace

namespace {

TEST(MarginGuides, shouldPlaceGuidesFromTheirEdgesAndGiveTheMarginOfADrop)
{
    // 210 mm across 210 pixels: one pixel a millimetre, 28.4 units.
    const MarginGuides guides(QSizeF(210, 297), 210);
    // Guide indexes differ from the array order. Guide 0 is top at 284 / 28.4 = 10, guide 1 is
    // left at 852 / 28.4 = 30, guide 2 is bottom at 297 − 20, and guide 3 is right at 210 − 40.
    const double margins[4] = {284, 284 * 2, 284 * 3, 284 * 4}; // top, bottom, left, right
    EXPECT_NEAR(guides.position(0, margins), 10, 1e-9);
    EXPECT_NEAR(guides.position(2, margins), 297 - 20, 1e-9);
    EXPECT_NEAR(guides.position(1, margins), 30, 1e-9);
    EXPECT_NEAR(guides.position(3, margins), 210 - 40, 1e-9);
    // y = 278 is within reach of the bottom guide at 277, so guideAt gives 2. Nothing lies near y
    // = 150, so it gives −1.
    EXPECT_EQ(guides.guideAt(100, 278, margins), 2);
    EXPECT_EQ(guides.guideAt(100, 150, margins), -1);
    // Dropping the right guide at x = 185 leaves 25 mm to the edge, which is 25 × 28.4 units.
    EXPECT_NEAR(guides.marginAt(3, 210 - 25, 0), 25 * 28.4, 1e-9);
    // boxText rounds to one decimal, so 0.3 units on top of 10.6 mm still reads "10.6 mm".
    EXPECT_EQ(MarginGuides::boxText(10.6 * 28.4 + 0.3), QStringLiteral("10.6 mm"));
}

TEST(PageSetupDialog, shouldSetTheMarginWhereTheGuideIsDropped)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    frmPageSetup setup;
    setup.show();
    auto *picture = setup.PicPreview;
    // Drag the top guide from its place down by 20 pixels.
    const double widthMm = PageSetupForm::millimetres(setup.form().widthBox);
    const double heightMm = PageSetupForm::millimetres(setup.form().heightBox);
    // This repeats the dialog's fit. The page is scaled to leave 20 pixels in each direction and
    // is centred, and from is the top guide at 10 mm, halfway across.
    const double s = std::min((picture->width() - 20) / widthMm, (picture->height() - 20) / heightMm);
    const QPointF origin((picture->width() - widthMm * s) / 2, (picture->height() - heightMm * s) / 2);
    const QPoint from = (origin + QPointF(widthMm * s / 2, 10 * s)).toPoint();
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    // The move is built by hand so that it carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 20)), picture->mapToGlobal(QPointF(from)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, from + QPoint(0, 20));
    // The expected margin is the drop point's distance from the page top divided by the scale. The
    // box may round it, hence the 0.11 mm tolerance.
    const double expected = (from.y() + 20 - origin.y()) / s;
    EXPECT_NEAR(PageSetupForm::millimetres(setup.txtMargin[PageSetupForm::Top]->text()), expected, 0.11);
    EXPECT_GT(PageSetupForm::millimetres(setup.txtMargin[PageSetupForm::Top]->text()), 20);
}

} // namespace

TEST(SettingsDialogs, shouldLetTheClerkChooseEachFontsColourTooAndWriteIt)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    ScriptedPrintInteraction ui;
    {
        frmFaceDesign face(&ui);
        // The hook always picks 0x0000FF. The first click, with no row chosen, only adds a prompt.
        face.chooseColour = [](quint32 &colour) {
            colour = 0x0000FF;
            return true;
        };
        face.cmdFontColour->click(); // no row chosen yet
        ASSERT_EQ(ui.messages().size(), 1);
        QTreeWidgetItem *header = face.ListView1->topLevelItem(1);
        ASSERT_EQ(header->text(0), QStringLiteral("Header Font"));
        emit face.ListView1->itemClicked(header, 0);
        face.cmdFontColour->click();
        // A stored 0x0000FF is expected to show as red, QColor(255, 0, 0), so the setting is
        // written as 255.
        EXPECT_EQ(face.ListView1->topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));
        face.ok();
    }
    EXPECT_EQ(PrintSettings().value(QStringLiteral("HeaderFontColor")), QStringLiteral("255"));

    frmPageSetup setup;
    setup.chooseColour = [](quint32 &colour) {
        colour = 0x00FF00;
        return true;
    };
    // The page setup hook picks 0x00FF00, which is expected to show as green and to be written as
    // its decimal value.
    setup.findChild<QPushButton *>(QStringLiteral("cmdFooterColour"))->click();
    EXPECT_EQ(setup.txtFooterFont->palette().color(QPalette::Text), QColor(0, 255, 0));
    setup.ok();
    EXPECT_EQ(PrintSettings().value(QStringLiteral("FooterFontColor")), QString::number(0x00FF00));
    // Saving page setup must keep the header colour that the appearance dialog wrote.
    EXPECT_EQ(PrintSettings().value(QStringLiteral("HeaderFontColor")), QStringLiteral("255"));
}
