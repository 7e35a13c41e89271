#pragma once

#include "xpCarrowTab.h"

#include <QTest>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

/// A shown strip of fixed-width tabs (no font-dependent widths) in a host window.
class StripFixture : public ::testing::Test
{
protected:
    /// Shows the strip at the given size with tabs of the given widths, captioned by number.
    void showStrip(const QSize &size, const QVector<int> &widths)
    {
        strip = new xpCarrowTab(&host);
        strip->setAutoSize(1, false);
        strip->setTabWidth(1, widths.value(0));
        for (qsizetype i = 1; i < widths.size(); ++i)
            strip->AddTab(widths[i], QString(), true, false);
        strip->setSelectedTab(1);
        strip->setGeometry(QRect(QPoint(0, 0), size));
        host.resize(size + QSize(20, 20));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    /// Moves the mouse to pos; it starts from elsewhere, since a move to where the mouse
    /// already is (as a test before may have left it) is not delivered.
    void hover(const QPoint &pos)
    {
        QTest::mouseMove(strip, pos == QPoint(0, 0) ? QPoint(1, 1) : QPoint(0, 0));
        QTest::mouseMove(strip, pos);
    }

    QImage grab() const { return strip->grab().toImage(); }

    /// The centre of a shown tab's outline.
    QPoint tabCentre(int index) const { return strip->tabGeometry().tabArea(index).center(); }

    QWidget host;
    xpCarrowTab *strip = nullptr;
};
