#include "Pagemont.h"

#include <gtest/gtest.h>

// The building table drives the printing control only by name, so the names are the contract.
TEST(PagemontFrontEnd, shouldTakeHeadersAndSwitchesByName)
{
    Pagemont printer;
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "AddHeader", Q_ARG(QString, QString()), Q_ARG(int, 0)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "AddHeader", Q_ARG(QString, QStringLiteral("楼盘展示")),
                                          Q_ARG(int, 1)));
    ASSERT_TRUE(printer.setProperty("MergeGrid", true));
    ASSERT_TRUE(printer.setProperty("ShowHeader", false));
    ASSERT_TRUE(printer.setProperty("PrnGridStartRow", 0));

    ASSERT_EQ(printer.headers().size(), 2);
    EXPECT_EQ(printer.headers().at(1).text, QStringLiteral("楼盘展示"));
    EXPECT_EQ(printer.headers().at(1).alignment, 1);
    EXPECT_TRUE(printer.MergeGrid());
    EXPECT_FALSE(printer.ShowHeader());
}
