/*
 * Widget that draws and drives a tab strip kept in a TabStripModel. Each property setter writes
 * the model, emits PropertyChanged with the property's name, then relayouts or repaints. relayout
 * passes tab widths, alignment and the first shown tab to TabGeometry and stores the resulting
 * places in the shown tab records. It then schedules a paint that TabStripPainter draws from
 * model, geometry and m_state. Access keys become Alt shortcuts grabbed on the widget, and held
 * scroll buttons step m_firstShown through a ScrollRepeat.
 */
#include "xpCarrowTab.h"

#include "bag/TabStripPersistence.h"
#include "strip/ScrollRepeat.h"
#include "tabmodel/TabColor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QShortcutEvent>

namespace Wendle {

// The model starts from the widget's own palette and font, so a new strip matches its container.
xpCarrowTab::xpCarrowTab(QWidget *parent)
    : QWidget(parent),
      m_model(palette().color(QPalette::Window), palette().color(QPalette::ButtonText), font()),
      m_repeat(new ScrollRepeat(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Every pixel is painted each time, from one paint event into the backing store: no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuildShortcuts();
    relayout();
}

xpCarrowTab::~xpCarrowTab() = default;

void xpCarrowTab::pRightDown_MouseDown(Qt::MouseButtons Button, Qt::KeyboardModifiers, int, int)
{
    // Only the left button starts the right/down scroll repeat; other buttons do nothing.
    if (Button & Qt::LeftButton)
        pressRightDown();
}

void xpCarrowTab::setTabHeight(int height)
{
    // Heights under minimumTabHeight are raised to it, so 10 is stored as 22.
    m_model.properties().TabHeight = TabStripModel::validTabHeight(height);
    changed("TabHeight");
    relayout();
}

void xpCarrowTab::setBackColor(const QColor &color)
{
    setColor(&TabStripProperties::BackColor, color, "BackColor");
}

void xpCarrowTab::setBackColorScroll(const QColor &color)
{
    setColor(&TabStripProperties::BackColorScroll, color, "BackColorScroll");
}

void xpCarrowTab::setForeColor(const QColor &color)
{
    setColor(&TabStripProperties::ForeColor, color, "ForeColor");
}

void xpCarrowTab::setForeColorActive(const QColor &color)
{
    setColor(&TabStripProperties::ForeColorActive, color, "ForeColorActive");
}

void xpCarrowTab::setForeColorHot(const QColor &color)
{
    setColor(&TabStripProperties::ForeColorHot, color, "ForeColorHot");
}

void xpCarrowTab::setForeColorDisabled(const QColor &color)
{
    setColor(&TabStripProperties::ForeColorDisabled, color, "ForeColorDisabled");
}

void xpCarrowTab::setFrameColor(const QColor &color)
{
    setColor(&TabStripProperties::FrameColor, color, "FrameColor");
}

void xpCarrowTab::setScrollArrowColor(const QColor &color)
{
    setColor(&TabStripProperties::ScrollArrowColor, color, "ScrollArrowColor");
}

void xpCarrowTab::setMaskColor(const QColor &color)
{
    setColor(&TabStripProperties::MaskColor, color, "MaskColor");
}

void xpCarrowTab::setTabHotStripColor(const QColor &color)
{
    setColor(&TabStripProperties::TabHotStripColor, color, "TabHotStripColor");
}

void xpCarrowTab::setAlignment(Wendle::eTabAlignment alignment)
{
    m_model.properties().Alignment = alignment;
    changed("Alignment");
    relayout();
}

void xpCarrowTab::setSelectedTab(int index)
{
    m_model.properties().SelectedTab = index;
    changed("SelectedTab");
    // TabPressed carries the tab that was selected before this call, and m_previousTab then holds
    // the new one for the next change.
    const int previous = m_previousTab;
    m_previousTab = index;
    emit TabPressed(previous);
    relayout();
}

void xpCarrowTab::setTabFont(const QFont &font)
{
    // setFont raises a FontChange event, in which changeEvent copies the font into the model and
    // relayouts, before PropertyChanged goes out.
    setFont(font);
    changed("Font");
}

QString xpCarrowTab::TabRecords() const
{
    return TabStripPersistence::tabsToText(m_model.tabs());
}

void xpCarrowTab::setTabRecords(const QString &records)
{
    const QVector<cTabs> tabs = TabStripPersistence::tabsFromText(records);
    // Text that yields no tabs is ignored, and the current tabs stay.
    if (tabs.isEmpty())
        return;
    m_model.setTabs(tabs);
    rebuildShortcuts();
    changed("TabRecords");
    relayout();
}

int xpCarrowTab::TabWidth(int Index) const
{
    // The per-tab getters and setters go through m_model.tab, which throws WendleError for an
    // index outside 1…NumberOfTabs.
    return m_model.tab(Index).TabWidth;
}

void xpCarrowTab::setTabWidth(int Index, int width)
{
    cTabs &tab = m_model.tab(Index);
    // A width at or beyond the control's own width is stored 20 pixels under it. On a 200-pixel
    // control, 250 becomes 180 and 150 is stored as given.
    tab.TabWidth = width >= this->width() ? this->width() - 20 : width;
    changed("TabWidth");
    relayout();
}

bool xpCarrowTab::AutoSize(int Index) const
{
    return m_model.tab(Index).TabAutoSize;
}

void xpCarrowTab::setAutoSize(int Index, bool autoSize)
{
    m_model.tab(Index).TabAutoSize = autoSize;
    changed("AutoSize");
    relayout();
}

bool xpCarrowTab::TabEnabled(int Index) const
{
    return m_model.tab(Index).TabEn;
}

void xpCarrowTab::setTabEnabled(int Index, bool enabled)
{
    m_model.tab(Index).TabEn = enabled;
    changed("TabEnabled");
    relayout();
}

QString xpCarrowTab::TabCaption(int Index) const
{
    return m_model.tab(Index).TabCaption;
}

void xpCarrowTab::setTabCaption(int Index, const QString &caption)
{
    // The model rebuilds its access-key string, and rebuildShortcuts then grabs the Alt shortcuts
    // for it, so a renamed tab answers to its new key.
    m_model.setTabCaption(Index, caption);
    rebuildShortcuts();
    changed("TabCaption");
    relayout();
}

QImage xpCarrowTab::TabPicture(int Index) const
{
    return m_model.tab(Index).TabIcon;
}

void xpCarrowTab::setTabPicture(int Index, const QImage &picture)
{
    m_model.tab(Index).TabIcon = picture;
    changed("TabPicture");
    relayout();
}

void xpCarrowTab::DrawTab()
{
    relayout();
}

int xpCarrowTab::AddTab(int iTabWidth, const QString &sTabText, bool bTabEn, bool bAutoSize,
                        const QImage &pTabPicture)
{
    const int index = m_model.AddTab(iTabWidth, sTabText, bTabEn, bAutoSize, pTabPicture);
    rebuildShortcuts();
    changed("NumberOfTabs");
    relayout();
    return index;
}

void xpCarrowTab::DeleteTab()
{
    // The only tab is never removed; in that case nothing is announced or laid out again.
    if (!m_model.DeleteTab())
        return;
    rebuildShortcuts();
    changed("NumberOfTabs");
    relayout();
}

void xpCarrowTab::GetPictureSize(const QImage &pPicture, int &picX, int &picY) const
{
    picX = pPicture.width();
    picY = pPicture.height();
}

int xpCarrowTab::GetTabAccessKey(int iKey) const
{
    return m_model.GetTabAccessKey(iKey);
}

void xpCarrowTab::DrawUnSelectedTab(int Index)
{
    m_model.checkIndex(Index);
    update(m_geometry.tabArea(Index));
}

void xpCarrowTab::DrawSelectedTab(int Index)
{
    m_model.checkIndex(Index);
    update(m_geometry.outlineArea(Index).adjusted(-2, -2, 2, 2));
}

void xpCarrowTab::WriteProperties(PropertyBag &bag) const
{
    TabStripPersistence::save(m_model, bag);
}

void xpCarrowTab::ReadProperties(const PropertyBag &bag)
{
    // The loaded model takes its defaults from the current one and its system colours from the
    // palette. m_previousTab follows it, so the next TabPressed reports the loaded selection.
    m_model = TabStripPersistence::load(bag, m_model, palette());
    m_previousTab = SelectedTab();
    setFont(m_model.properties().Font);
    rebuildShortcuts();
    relayout();
}

void xpCarrowTab::setFirstShownTab(int index)
{
    m_firstShown = index;
    relayout();
}

QSize xpCarrowTab::sizeHint() const
{
    return {240, 120};
}

QSize xpCarrowTab::minimumSizeHint() const
{
    return {60, TabHeight() + 8};
}

bool xpCarrowTab::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        // Only shortcuts this widget grabbed in rebuildShortcuts are handled here; others go on to
        // QWidget.
        if (m_shortcutIds.contains(shortcut->shortcutId())) {
            onAccessKey(shortcut->key());
            return true;
        }
    }
    return QWidget::event(event);
}

void xpCarrowTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TabStripPainter::paint(painter, m_model, m_geometry, m_state);
}

void xpCarrowTab::resizeEvent(QResizeEvent *)
{
    relayout();
}

void xpCarrowTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_model.properties().Font = font();
        relayout();
    }
    QWidget::changeEvent(event);
}

void xpCarrowTab::focusInEvent(QFocusEvent *)
{
    m_state.hasFocus = true;
    update();
}

void xpCarrowTab::focusOutEvent(QFocusEvent *)
{
    m_state.hasFocus = false;
    update();
}

void xpCarrowTab::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // The arrow keys move the selection one tab, held within 1…NumberOfTabs.
    case Qt::Key_Left:
    case Qt::Key_Up:
        setSelectedTab(qMax(1, SelectedTab() - 1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setSelectedTab(qMin(NumberOfTabs(), SelectedTab() + 1));
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A held key repeats through the scroll buttons' own repeat, not the keyboard's.
        if (!event->isAutoRepeat() && m_geometry.scrollButtons()) {
            if (event->key() == Qt::Key_PageUp)
                pressLeftUp();
            else
                pressRightDown();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void xpCarrowTab::keyReleaseEvent(QKeyEvent *event)
{
    const bool pageKey = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // Auto-repeated releases of a held page key are passed on, so only the real release stops the
    // scroll repeat.
    if (pageKey && !event->isAutoRepeat())
        releaseScrollButtons();
    else
        QWidget::keyReleaseEvent(event);
}

void xpCarrowTab::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_lastPress = pos;
    // picBlank covers the scroll buttons' area. A left press there scrolls, and no press there
    // selects a tab or emits MouseDown.
    if (m_geometry.picBlank().contains(pos)) {
        if (event->button() == Qt::LeftButton)
            pressScrollButton(pos);
        return;
    }
    // Only the left button selects a tab; other buttons, and presses off any enabled tab, are
    // reported through MouseDown.
    const int hit = event->button() == Qt::LeftButton ? m_geometry.enabledTabAt(pos) : 0;
    if (hit == 0) {
        emit MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
        return;
    }
    // A tab half hidden under the buttons comes out before it is selected.
    if (m_geometry.reachesUnderButtons(hit))
        ++m_firstShown;
    setSelectedTab(hit);
}

void xpCarrowTab::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While a button is held the moves keep coming from outside the control.
    if (!rect().contains(pos)) {
        mouseLeft(event->buttons(), event->modifiers(), pos);
        return;
    }
    m_mouseInside = true;
    emit MouseIn(event->buttons(), event->modifiers(), pos.x(), pos.y());
    setHotTab(m_geometry.enabledTabAt(pos));
}

void xpCarrowTab::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    releaseScrollButtons();
    emit MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void xpCarrowTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPress = event->position().toPoint();
    // The second press of a quick double click on a scroll button still scrolls.
    if (m_geometry.picBlank().contains(m_lastPress)) {
        pressScrollButton(m_lastPress);
        return;
    }
    const int hit = m_geometry.enabledTabAt(m_lastPress);
    if (hit)
        emit TabDblClick(hit);
    else
        emit DblClick();
}

void xpCarrowTab::leaveEvent(QEvent *)
{
    // A leave event carries no buttons or position, so they are read from the application and the
    // cursor.
    mouseLeft(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
              mapFromGlobal(QCursor::pos()));
}

void xpCarrowTab::setColor(QColor TabStripProperties::*member, const QColor &color, const char *name)
{
    // TabColor::plain stores the colour as opaque RGB. A colour change only repaints and needs no
    // new layout.
    m_model.properties().*member = TabColor::plain(color);
    changed(name);
    update();
}

void xpCarrowTab::changed(const char *name)
{
    emit PropertyChanged(QString::fromLatin1(name));
}

void xpCarrowTab::relayout()
{
    const TabStripProperties &props = m_model.properties();
    TabGeometry::Input input;
    // The input is rebuilt from the model on each call, so every change to size, alignment,
    // height, font, widths or enabled flags reaches the geometry.
    input.client = size();
    input.alignment = props.Alignment;
    input.tabHeight = props.TabHeight;
    input.firstShown = m_firstShown;
    input.selectedTab = props.SelectedTab;
    const QFontMetrics metrics(props.Font);
    for (const cTabs &tab : m_model.tabs()) {
        input.widths.append(TabGeometry::tabWidth(tab, metrics));
        input.enabled.append(tab.TabEn);
    }
    m_geometry = TabGeometry::compute(input);
    m_firstShown = m_geometry.firstShown();
    // Only shown tabs get new TabLeft, TabTop and TabHeight values; the others keep those of the
    // last layout that showed them.
    for (int i = m_geometry.firstShown(); i <= m_geometry.lastShown(); ++i) {
        const QRect area = m_geometry.tabArea(i);
        cTabs &tab = m_model.tab(i);
        tab.TabLeft = area.left();
        tab.TabTop = area.top();
        tab.TabHeight = props.TabHeight;
    }
    // A hot tab that is scrolled out of view or disabled stops being hot.
    if (m_state.hotTab && (!m_geometry.isShown(m_state.hotTab) || !m_model.tab(m_state.hotTab).TabEn))
        m_state.hotTab = 0;
    update();
}

void xpCarrowTab::rebuildShortcuts()
{
    // Shortcuts from the previous captions are released first, so keys of renamed or deleted tabs
    // stop firing.
    for (const int id : std::as_const(m_shortcutIds))
        releaseShortcut(id);
    m_shortcutIds.clear();
    QSet<QChar> grabbed;
    for (const QChar key : m_model.accessKeys()) {
        // Each distinct key is grabbed once, as Alt plus its upper-case letter. Captions "&Open"
        // and "&Options" give one Alt+O, and GetTabAccessKey then picks the first of them, tab 1.
        if (key.isNull() || grabbed.contains(key))
            continue;
        grabbed.insert(key);
        const auto code = Qt::Key(key.toUpper().unicode());
        m_shortcutIds.append(grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, code))));
    }
}

void xpCarrowTab::onAccessKey(const QKeySequence &key)
{
    if (key.isEmpty())
        return;
    // For a letter the key code is its upper-case character, so it is lowered here because the
    // model stores keys in lower case.
    const QChar pressed = QChar(char16_t(key[0].key())).toLower();
    const int index = GetTabAccessKey(pressed.unicode());
    // A disabled tab keeps its key but is not selected by it.
    if (index && m_model.tab(index).TabEn)
        setSelectedTab(index);
}

bool xpCarrowTab::pressScrollButton(const QPoint &pos)
{
    if (m_geometry.pLeftUp().contains(pos))
        pressLeftUp();
    else if (m_geometry.pRightDown().contains(pos))
        pressRightDown();
    else
        return false;
    return true;
}

void xpCarrowTab::pressLeftUp()
{
    // The pressed look is set before press runs the first step, which relayouts and repaints at
    // once.
    m_state.leftPressed = true;
    update();
    m_repeat->press([this] { return stepLeftUp(); });
}

void xpCarrowTab::pressRightDown()
{
    m_state.rightPressed = true;
    update();
    m_repeat->press([this] { return stepRightDown(); });
}

void xpCarrowTab::releaseScrollButtons()
{
    m_repeat->release();
    if (m_state.leftPressed || m_state.rightPressed) {
        m_state.leftPressed = m_state.rightPressed = false;
        update();
    }
}

bool xpCarrowTab::stepLeftUp()
{
    // Returns whether another step can follow. From 3 the first shown tab goes to 2 and true is
    // returned; from 2 it goes to 1 and false stops the repeat.
    if (m_firstShown <= 1)
        return false;
    --m_firstShown;
    relayout();
    return m_firstShown > 1;
}

bool xpCarrowTab::stepRightDown()
{
    // Whether to scroll on depends on the geometry's right button after each new layout.
    if (!m_geometry.scrollButtons() || !m_geometry.rightButtonEnabled())
        return false;
    ++m_firstShown;
    relayout();
    return m_geometry.rightButtonEnabled();
}

void xpCarrowTab::setHotTab(int index)
{
    if (index == m_state.hotTab)
        return;
    m_state.hotTab = index;
    update();
}

void xpCarrowTab::mouseLeft(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    // m_mouseInside makes MouseOut fire once per entry, although both leaveEvent and moves outside
    // the control call here.
    if (!m_mouseInside)
        return;
    m_mouseInside = false;
    emit MouseOut(buttons, modifiers, pos.x(), pos.y());
    setHotTab(0);
}

} // namespace Wendle
