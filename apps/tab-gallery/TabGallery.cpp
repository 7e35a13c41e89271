/*
 * Shows four tab strips, one per alignment, in a 2×2 grid, each filled with captions, pictures and
 * tabs added with different flags and widths. Every strip owns a label that shows the selected
 * tab; TabPressed rewrites its text. A BodyFollower on each strip moves that label into the
 * strip's body after every resize.
 */
#include "TabGallery.h"

#include "xpCarrowTab.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

/// A 16 × 16 picture drawn on the mask colour, so its corners show the tab through.
QImage picture(const QColor &color, bool round)
{
    QImage image(16, 16, QImage::Format_RGB32);
    // Format_RGB32 has no alpha, so the unpainted corners keep this colour.
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.setPen(color.darker(150));
    painter.setBrush(color);
    if (round)
        painter.drawEllipse(1, 1, 13, 13);
    else
        painter.drawRect(2, 3, 11, 9);
    return image;
}

// Indexed by the integer that buildCell casts to eTabAlignment, so each name is right only if the
// enum counts in this order.
const char *const alignmentNames[] = {"Top", "Left", "Right", "Bottom"};

/// Keeps a page label inside the strip's body as the strip is resized.
class BodyFollower : public QObject
{
public:
    // Parented to the strip, so it is deleted with it.
    BodyFollower(xpCarrowTab *strip, QLabel *page) : QObject(strip), m_strip(strip), m_page(page)
    {
        strip->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // The strip lays itself out in its own resize handler, which runs after this filter.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &BodyFollower::place, Qt::QueuedConnection);
        // Returning false lets the strip still handle the resize itself.
        return false;
    }

    // The body is inset 6 px on each side: a body at (10,30) sized 200×100 gives the label (16,36)
    // sized 188×88.
    void place() { m_page->setGeometry(m_strip->tabGeometry().body().adjusted(6, 6, -6, -6)); }

private:
    xpCarrowTab *m_strip;
    QLabel *m_page;
};

} // namespace

TabGallery::TabGallery(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("xpCarrowTab gallery"));
    auto *grid = new QGridLayout(this);
    // Row alignment/2, column alignment%2: 0→(0,0), 1→(0,1), 2→(1,0), 3→(1,1).
    for (int alignment = 0; alignment < 4; ++alignment)
        grid->addWidget(buildCell(alignment), alignment / 2, alignment % 2);
    resize(640, 400);
}

QWidget *TabGallery::buildCell(int alignment)
{
    auto *strip = new xpCarrowTab(this);
    // Filled here for strip(); alignment must lie in 0..3.
    m_strips[alignment] = strip;
    strip->setObjectName(QLatin1String(alignmentNames[alignment]));
    strip->setAlignment(Wendle::eTabAlignment(alignment));
    strip->setTabCaption(1, QStringLiteral("&General"));
    strip->setTabPicture(1, picture(QColor(70, 130, 200), true));
    strip->AddTab(60, QStringLiteral("&Rooms"), true, true, picture(QColor(220, 160, 40), false));
    strip->AddTab(60, QStringLiteral("&Print && Save"), true, true);
    strip->AddTab(60, QStringLiteral("Locked"), false, true);
    strip->AddTab(70, QStringLiteral("F&ixed 70"), true, false);
    for (int i = 0; i < 5; ++i)
        strip->AddTab(60, QString(), true, true, picture(QColor(60, 160, 90), i % 2 == 0));

    auto *page = new QLabel(strip);
    page->setAlignment(Qt::AlignCenter);
    page->setWordWrap(true);
    const auto showPage = [strip, page, alignment] {
        page->setText(QStringLiteral("%1 strip\npage of tab %2 of %3")
                          .arg(QLatin1String(alignmentNames[alignment]))
                          .arg(strip->SelectedTab())
                          .arg(strip->NumberOfTabs()));
    };
    // With page as the context object, the connection ends when the label is destroyed.
    connect(strip, &xpCarrowTab::TabPressed, page, showPage);
    new BodyFollower(strip, page);
    // Called once so the label has text before the first press.
    showPage();
    return strip;
}
