#pragma once

#include "wendle_export.h"

#include "drawing/TabGeometry.h"
#include "drawing/TabStripPainter.h"
#include "tabmodel/TabStripModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace Wendle {

class PropertyBag;
class ScrollRepeat;

/**
 * The owner-drawn tab strip: a row (or column) of flat tabs with a hot strip under the mouse,
 * one selected tab and two scroll buttons when the tabs do not fit. It holds no pages; the
 * host switches its own panels on TabPressed.
 *
 * The public interface is the meta-object: properties, Q_INVOKABLE methods and the signals, so
 * hosts may drive it by name. Tab indices are 1-based; an index outside 1…NumberOfTabs throws
 * WendleError. Every setter emits PropertyChanged with the property's name (so that a host
 * saves it); layout and colour setters repaint the whole strip once.
 */
class WENDLE_EXPORT xpCarrowTab : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int TabHeight READ TabHeight WRITE setTabHeight)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor BackColorScroll READ BackColorScroll WRITE setBackColorScroll)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor ForeColorActive READ ForeColorActive WRITE setForeColorActive)
    Q_PROPERTY(QColor ForeColorHot READ ForeColorHot WRITE setForeColorHot)
    Q_PROPERTY(QColor ForeColorDisabled READ ForeColorDisabled WRITE setForeColorDisabled)
    Q_PROPERTY(QColor FrameColor READ FrameColor WRITE setFrameColor)
    Q_PROPERTY(QColor ScrollArrowColor READ ScrollArrowColor WRITE setScrollArrowColor)
    Q_PROPERTY(QColor MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(QColor TabHotStripColor READ TabHotStripColor WRITE setTabHotStripColor)
    Q_PROPERTY(Wendle::eTabAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int SelectedTab READ SelectedTab WRITE setSelectedTab)
    Q_PROPERTY(int NumberOfTabs READ NumberOfTabs)
    Q_PROPERTY(QFont Font READ Font WRITE setTabFont DESIGNABLE false STORED false)
    /// The tab records as one text (TabStripPersistence::tabsToText): how form files keep them.
    Q_PROPERTY(QString TabRecords READ TabRecords WRITE setTabRecords)

public:
    explicit xpCarrowTab(QWidget *parent = nullptr);
    ~xpCarrowTab() override;

    /// Presses the right (down) scroll button with Button; it repeats while held, and when no
    /// mouse release follows (a call from code) until the last tab is shown.
    Q_INVOKABLE void pRightDown_MouseDown(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);

    int TabHeight() const { return m_model.properties().TabHeight; }
    /// Heights under 22 pixels become 22.
    void setTabHeight(int height);
    QColor BackColor() const { return m_model.properties().BackColor; }
    void setBackColor(const QColor &color);
    QColor BackColorScroll() const { return m_model.properties().BackColorScroll; }
    void setBackColorScroll(const QColor &color);
    QColor ForeColor() const { return m_model.properties().ForeColor; }
    void setForeColor(const QColor &color);
    QColor ForeColorActive() const { return m_model.properties().ForeColorActive; }
    void setForeColorActive(const QColor &color);
    QColor ForeColorHot() const { return m_model.properties().ForeColorHot; }
    void setForeColorHot(const QColor &color);
    QColor ForeColorDisabled() const { return m_model.properties().ForeColorDisabled; }
    void setForeColorDisabled(const QColor &color);
    QColor FrameColor() const { return m_model.properties().FrameColor; }
    void setFrameColor(const QColor &color);
    QColor ScrollArrowColor() const { return m_model.properties().ScrollArrowColor; }
    void setScrollArrowColor(const QColor &color);
    QColor MaskColor() const { return m_model.properties().MaskColor; }
    void setMaskColor(const QColor &color);
    QColor TabHotStripColor() const { return m_model.properties().TabHotStripColor; }
    void setTabHotStripColor(const QColor &color);
    Wendle::eTabAlignment Alignment() const { return m_model.properties().Alignment; }
    void setAlignment(Wendle::eTabAlignment alignment);
    int SelectedTab() const { return m_model.properties().SelectedTab; }
    /// Selects a tab and raises TabPressed with the one selected before (even when it is the
    /// same). No range or enabled check: callers check.
    void setSelectedTab(int index);
    int NumberOfTabs() const { return m_model.NumberOfTabs(); }
    QFont Font() const { return font(); }
    void setTabFont(const QFont &font);
    QString TabRecords() const;
    void setTabRecords(const QString &records);

    Q_INVOKABLE int TabWidth(int Index) const;
    /// A width not less than the control's width becomes the control's width less 20.
    Q_INVOKABLE void setTabWidth(int Index, int width);
    Q_INVOKABLE bool AutoSize(int Index) const;
    Q_INVOKABLE void setAutoSize(int Index, bool autoSize);
    Q_INVOKABLE bool TabEnabled(int Index) const;
    Q_INVOKABLE void setTabEnabled(int Index, bool enabled);
    Q_INVOKABLE QString TabCaption(int Index) const;
    Q_INVOKABLE void setTabCaption(int Index, const QString &caption);
    Q_INVOKABLE QImage TabPicture(int Index) const;
    Q_INVOKABLE void setTabPicture(int Index, const QImage &picture);

    /// Lays the strip out again and repaints it once.
    Q_INVOKABLE void DrawTab();
    /// Appends a tab (an empty caption becomes "Tab" and its number); returns its index.
    Q_INVOKABLE int AddTab(int iTabWidth, const QString &sTabText, bool bTabEn, bool bAutoSize,
                           const QImage &pTabPicture = QImage());
    /// Removes the last tab, never the only one.
    Q_INVOKABLE void DeleteTab();
    /// The picture's size in pixels (0 × 0 for none).
    void GetPictureSize(const QImage &pPicture, int &picX, int &picY) const;
    /// The first tab whose access key (lower case) has the character code iKey, 0 when none.
    Q_INVOKABLE int GetTabAccessKey(int iKey) const;
    /// Repaint one tab's outline (and caption) as unselected or selected.
    Q_INVOKABLE void DrawUnSelectedTab(int Index);
    Q_INVOKABLE void DrawSelectedTab(int Index);

    /// Saves every property and tab into the host's bag (see TabStripPersistence).
    void WriteProperties(PropertyBag &bag) const;
    /// Loads saved state; throws WendleError for a missing per-tab key and then keeps its state.
    void ReadProperties(const PropertyBag &bag);

    /// The scroll position: the first tab shown.
    int firstShownTab() const { return m_geometry.firstShown(); }
    void setFirstShownTab(int index);
    int lastShownTab() const { return m_geometry.lastShown(); }
    int hotTab() const { return m_state.hotTab; }
    const TabGeometry &tabGeometry() const { return m_geometry; }
    const TabStripModel &model() const { return m_model; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void TabPressed(int PreviousTab);
    void MouseIn(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);
    void MouseOut(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);
    void MouseDown(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);
    void MouseUp(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);
    void TabDblClick(int Index);
    void DblClick();
    /// A property was set; the host marks it for saving.
    void PropertyChanged(const QString &PropertyName);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setColor(QColor TabStripProperties::*member, const QColor &color, const char *name);
    void changed(const char *name);
    void relayout();
    void rebuildShortcuts();
    void onAccessKey(const QKeySequence &key);
    bool pressScrollButton(const QPoint &pos);
    void pressLeftUp();
    void pressRightDown();
    void releaseScrollButtons();
    bool stepLeftUp();
    bool stepRightDown();
    void setHotTab(int index);
    void mouseLeft(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &pos);

    TabStripModel m_model;
    TabGeometry m_geometry;
    TabPaintState m_state;
    ScrollRepeat *m_repeat = nullptr;
    int m_firstShown = 1;
    int m_previousTab = 1;
    bool m_mouseInside = false;
    QPoint m_lastPress;
    QList<int> m_shortcutIds;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::xpCarrowTab;
