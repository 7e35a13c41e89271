/*
 * Exercises the strip's keyboard, mouse and programmatic interfaces on a shown strip built by
 * StripFixture, and watches its signals with QSignalSpy. The tests pin down several behaviours.
 * TabPressed carries the tab that was selected before the press. Disabled tabs are passed over by
 * the mouse and by access keys, but not by the arrow keys. Scroll buttons and Page Up/Down move
 * the first shown tab. The property interface has its own limits, errors and notifications. Tabs
 * are numbered from 1, and hotTab and GetTabAccessKey use 0 for no tab.
 */
#include "StripFixture.h"
#include "tabmodel/WendleError.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

class StripInput : public StripFixture
{
protected:
    // QTest::keyClick sends the press and release straight to the strip, so the strip needs no
    // focus for these keys.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(strip, k, modifiers);
    }
};

TEST_F(StripInput, shouldEmitTabPressedOnArrowKeysWithoutSkippingDisabledTabs)
{
    showStrip(QSize(300, 80), {60, 60, 60});
    // Tab 2 is disabled, yet the arrow keys below still land on it.
    strip->setTabEnabled(2, false);
    QSignalSpy pressed(strip, &xpCarrowTab::TabPressed);
    key(Qt::Key_Right);
    EXPECT_EQ(strip->SelectedTab(), 2);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(strip->SelectedTab(), 3);
    ASSERT_EQ(pressed.count(), 3);
    // Each TabPressed carries the tab selected before the key: 1 when moving to 2, 2 when moving
    // to 3, and 3 when Right finds no further tab.
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(pressed.at(1).at(0).toInt(), 2);
    EXPECT_EQ(pressed.at(2).at(0).toInt(), 3); // stays on the last tab, still raised
    // Left and Up step back to 2 and then 1, and the second Up finds nothing before tab 1 and
    // reports 1 again.
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(strip->SelectedTab(), 1);
    EXPECT_EQ(pressed.last().at(0).toInt(), 1);
}

TEST_F(StripInput, shouldScrollWithPageUpAndPageDownOnlyWhenTheButtonsShow)
{
    showStrip(QSize(150, 80), {60, 60, 60, 60});
    // Four 60-pixel tabs overflow 150 pixels, so the scroll buttons show; Page Down moves the
    // first shown tab by one and leaves the selection alone.
    key(Qt::Key_PageDown);
    EXPECT_EQ(strip->firstShownTab(), 2);
    key(Qt::Key_PageDown);
    EXPECT_EQ(strip->firstShownTab(), 3);
    key(Qt::Key_PageUp);
    EXPECT_EQ(strip->firstShownTab(), 2);
    EXPECT_EQ(strip->SelectedTab(), 1);

    // At 400 pixels all tabs fit, and Page Down changes nothing.
    strip->resize(400, 80);
    key(Qt::Key_PageDown);
    EXPECT_EQ(strip->firstShownTab(), 1);
}

TEST_F(StripInput, shouldSelectTabsByAccessKeyInAHostDialog)
{
    // A focused line edit in the same dialog shows that Alt plus a caption's access key reaches
    // the strip while another widget has the focus.
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *tabs = new xpCarrowTab(&dialog);
    layout->addWidget(edit);
    layout->addWidget(tabs);
    tabs->setTabCaption(1, QStringLiteral("&General"));
    // The captions cover a key after a literal ampersand (x), a literal ampersand with no key, and
    // a key on a disabled tab.
    tabs->AddTab(60, QStringLiteral("Save && E&xit"), true, true);
    tabs->AddTab(60, QStringLiteral("&&Amp"), true, true);
    tabs->AddTab(60, QStringLiteral("&Locked"), false, true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QSignalSpy pressed(tabs, &xpCarrowTab::TabPressed);

    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(tabs->SelectedTab(), 2);
    EXPECT_EQ(pressed.count(), 1);
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier); // "&&" is a literal ampersand, not a key
    QTest::keyClick(edit, Qt::Key_L, Qt::AltModifier); // a disabled tab is not selected
    EXPECT_EQ(tabs->SelectedTab(), 2);
    QTest::keyClick(edit, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(tabs->SelectedTab(), 1);
    EXPECT_EQ(pressed.count(), 2);
    // GetTabAccessKey returns the tab number for a key, and 0 for a character that no caption
    // marks.
    EXPECT_EQ(tabs->GetTabAccessKey('x'), 2);
    EXPECT_EQ(tabs->GetTabAccessKey('a'), 0);

    // Dropping the ampersand from the caption removes tab 2's key, so Alt+X no longer selects it.
    tabs->setTabCaption(2, QStringLiteral("Save"));
    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(tabs->SelectedTab(), 1);
}

TEST_F(StripInput, shouldPassOverDisabledTabsWithTheMouse)
{
    showStrip(QSize(300, 80), {60, 60, 60});
    strip->setTabEnabled(2, false);
    QSignalSpy pressed(strip, &xpCarrowTab::TabPressed);
    QSignalSpy down(strip, &xpCarrowTab::MouseDown);
    // A disabled tab never becomes hot, so hotTab stays 0 over it.
    hover(tabCentre(2));
    EXPECT_EQ(strip->hotTab(), 0);
    // Clicking the disabled tab selects nothing and emits no TabPressed, but the press is still
    // reported through MouseDown.
    QTest::mouseClick(strip, Qt::LeftButton, {}, tabCentre(2));
    EXPECT_EQ(strip->SelectedTab(), 1);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(down.count(), 1);
    // A click that selects tab 3 emits TabPressed with the previous tab, 1, and no further
    // MouseDown.
    QTest::mouseClick(strip, Qt::LeftButton, {}, tabCentre(3));
    EXPECT_EQ(strip->SelectedTab(), 3);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.count(), 1);
}

TEST_F(StripInput, shouldBringATabHalfUnderTheButtonsOutWhenItIsClicked)
{
    showStrip(QSize(150, 80), {60, 60, 60});
    // x = 70 falls on tab 2, which the scroll buttons partly cover in a 150-pixel strip; selecting
    // it scrolls until it is the first shown tab.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(70, 12));
    EXPECT_EQ(strip->SelectedTab(), 2);
    EXPECT_EQ(strip->firstShownTab(), 2);
}

TEST_F(StripInput, shouldRepeatAHeldScrollButtonUntilTheLastTabShows)
{
    showStrip(QSize(200, 80), {60, 60, 60, 60, 60, 60, 60, 60});
    // Eight 60-pixel tabs in 200 pixels take many steps to reach the end, so a held right button
    // has to repeat.
    const QPoint right = strip->tabGeometry().pRightDown().center();
    QTest::mousePress(strip, Qt::LeftButton, {}, right);
    EXPECT_EQ(strip->firstShownTab(), 2); // one tab at once
    QTest::qWait(100);                    // the repeat waits half a second first
    EXPECT_EQ(strip->firstShownTab(), 2);
    // The repeat keeps stepping until tab 8 is shown, and the 5-second timeout only bounds the
    // wait.
    QTRY_COMPARE_WITH_TIMEOUT(strip->lastShownTab(), 8, 5000);
    const int first = strip->firstShownTab();
    // Once the last tab shows, the right button reports itself disabled.
    EXPECT_FALSE(strip->tabGeometry().rightButtonEnabled());
    QTest::qWait(20);
    EXPECT_EQ(strip->firstShownTab(), first); // stopped at the last tab although still held
    QTest::mouseRelease(strip, Qt::LeftButton, {}, right);

    const QPoint left = strip->tabGeometry().pLeftUp().center();
    QTest::mousePress(strip, Qt::LeftButton, {}, left);
    // A press on the left button steps back one tab at once.
    EXPECT_EQ(strip->firstShownTab(), first - 1);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, left);
    QTest::qWait(600); // released before the repeat began: no further step
    EXPECT_EQ(strip->firstShownTab(), first - 1);
}

TEST_F(StripInput, shouldTrackTheHotTabAndReportTheMouseComingAndGoing)
{
    showStrip(QSize(300, 80), {60, 60});
    QSignalSpy in(strip, &xpCarrowTab::MouseIn);
    QSignalSpy out(strip, &xpCarrowTab::MouseOut);
    // hover passes through another point first, so only a lower bound is checked on MouseIn.
    hover(tabCentre(2));
    EXPECT_EQ(strip->hotTab(), 2);
    hover(tabCentre(1));
    EXPECT_EQ(strip->hotTab(), 1);
    EXPECT_GE(in.count(), 2);
    // MouseIn's third argument is the mouse's x position, here the centre of tab 1.
    EXPECT_EQ(in.last().at(2).toInt(), tabCentre(1).x());
    // A Leave event emits MouseOut once and clears the hot tab.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip, &leave);
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(strip->hotTab(), 0);
}

TEST_F(StripInput, shouldReportDoubleClicksOnTabsAndElsewhere)
{
    showStrip(QSize(300, 80), {60, 60, 60});
    strip->setTabEnabled(3, false);
    QSignalSpy tabDouble(strip, &xpCarrowTab::TabDblClick);
    QSignalSpy otherDouble(strip, &xpCarrowTab::DblClick);
    // A double click on an enabled tab emits TabDblClick with that tab's number.
    QTest::mouseDClick(strip, Qt::LeftButton, {}, tabCentre(2));
    ASSERT_EQ(tabDouble.count(), 1);
    EXPECT_EQ(tabDouble.at(0).at(0).toInt(), 2);
    // Double clicks on the disabled tab 3 and on the body go to DblClick instead.
    QTest::mouseDClick(strip, Qt::LeftButton, {}, tabCentre(3));
    QTest::mouseDClick(strip, Qt::LeftButton, {}, strip->tabGeometry().body().center());
    EXPECT_EQ(tabDouble.count(), 1);
    EXPECT_EQ(otherDouble.count(), 2);
}

TEST_F(StripInput, shouldApplyThePropertyRulesOfTheInterface)
{
    showStrip(QSize(300, 80), {60});
    QSignalSpy changed(strip, &xpCarrowTab::PropertyChanged);
    // A height of 10 is raised to 22, the default height the model starts with.
    strip->setTabHeight(10);
    EXPECT_EQ(strip->TabHeight(), 22);
    // A width of 300 is cut to 280 in this 300-pixel strip.
    strip->setTabWidth(1, 300);
    EXPECT_EQ(strip->TabWidth(1), 280);
    // AddTab returns the new tab's number.
    EXPECT_EQ(strip->AddTab(60, QString(), true, true), 2);
    // The first delete removes tab 2, and the second, with one tab left, removes nothing.
    strip->DeleteTab();
    strip->DeleteTab();
    EXPECT_EQ(strip->NumberOfTabs(), 1);
    // Indices outside 1 to NumberOfTabs throw WendleError, for reads and writes alike.
    EXPECT_THROW(strip->TabCaption(2), WendleError);
    EXPECT_THROW(strip->setTabEnabled(0, false), WendleError);
    // The spy fixes how many of the calls above notify hosts, the first being the height change.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(0).at(0).toString(), "TabHeight");
    // Hosts drive the control by name through its meta-object.
    EXPECT_TRUE(strip->setProperty("Alignment", int(Wendle::tBottom)));
    // setProperty returns true only for a declared Qt property, and reading Alignment back shows
    // the write took effect.
    EXPECT_EQ(strip->Alignment(), Wendle::tBottom);
    int added = 0;
    // invokeMethod finds AddTab only if it is invokable with exactly these argument types; it
    // returns 2 because one tab remains.
    EXPECT_TRUE(QMetaObject::invokeMethod(strip, "AddTab", Q_RETURN_ARG(int, added), Q_ARG(int, 50),
                                          Q_ARG(QString, "By name"), Q_ARG(bool, true), Q_ARG(bool, false),
                                          Q_ARG(QImage, QImage())));
    EXPECT_EQ(added, 2);
}

} // namespace
