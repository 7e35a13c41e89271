/*
 * Checks the helpers that handle comma lists wrapped in commas at both ends, such as ",2,2,3,":
 * wrapping a list, counting its items, picking one item by index, and reading the number at the
 * start of a label. A wrapped list has one comma more than it has items, so the tests count items
 * as commas minus one.
 */
#include "model/ListHelpers.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

TEST(ListHelpers, wrappedListCountsItemsByAsciiCommasOnly)
{
    const QString list = wrapList(QStringLiteral("2,2,3"));
    EXPECT_EQ(list, QStringLiteral(",2,2,3,"));
    // ",2,2,3," holds four ASCII commas, so it holds 4 - 1 = 3 items.
    EXPECT_EQ(CountChar(list, QStringLiteral(",")) - 1, 3);
    // A full-width comma is part of the item, so the list holds one item.
    const QString fullWidth = wrapList(QStringLiteral("2，2"));
    EXPECT_EQ(CountChar(fullWidth, QStringLiteral(",")) - 1, 1);
    EXPECT_EQ(ListItem(fullWidth, 1, QStringLiteral(","), false), QStringLiteral("2，2"));
    // An empty separator matches nothing, so the count is 0 and not the length of the text.
    EXPECT_EQ(CountChar(QStringLiteral("abc"), QString()), 0);
}

TEST(ListHelpers, listItemPicksTrimmedItemsFromZero)
{
    // This list has no leading comma, so index 0 is the text before the first comma; the trailing
    // comma leaves an empty item at index 4, and indexes past the end or below zero also give an
    // empty string.
    const QString list = QStringLiteral("head, 1 ,-1,车库,");
    EXPECT_EQ(ListItem(list, 0, QStringLiteral(","), false), QStringLiteral("head"));
    EXPECT_EQ(ListItem(list, 1, QStringLiteral(","), false), QStringLiteral("1"));
    EXPECT_EQ(ListItem(list, 2, QStringLiteral(","), false), QStringLiteral("-1"));
    EXPECT_EQ(ListItem(list, 3, QStringLiteral(","), false), QStringLiteral("车库"));
    EXPECT_EQ(ListItem(list, 4, QStringLiteral(","), false), QString());
    EXPECT_EQ(ListItem(list, 9, QStringLiteral(","), false), QString());
    EXPECT_EQ(ListItem(list, -1, QStringLiteral(","), false), QString());
}

TEST(ListHelpers, listItemAfterColonKeepsTheTextAfterTheFirstColon)
{
    const QString list = QStringLiteral(",a:b:c,plain,");
    // With the flag set, everything up to and including the first colon is dropped, so "a:b:c"
    // gives "b:c"; an item with no colon comes back whole.
    EXPECT_EQ(ListItem(list, 1, QStringLiteral(","), true), QStringLiteral("b:c"));
    EXPECT_EQ(ListItem(list, 2, QStringLiteral(","), true), QStringLiteral("plain"));
    EXPECT_EQ(ListItem(list, 1, QStringLiteral(","), false), QStringLiteral("a:b:c"));
}

// One label, the number leadingNumber must read from its start, and whether isNumeric takes the
// whole text as a number.
struct NumberCase
{
    const char *text;
    double leading;
    bool numeric;
};

class ListHelpersNumbers : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(ListHelpersNumbers, readsLeadingNumberAndWholeNumber)
{
    const NumberCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_DOUBLE_EQ(leadingNumber(text), c.leading) << c.text;
    EXPECT_EQ(isNumeric(text), c.numeric) << c.text;
}

// "12E" reads 12 but is not numeric, while "2e2" is a whole number worth 200; full-width digits
// read as 0, and "1 2" reads only its first number.
INSTANTIATE_TEST_SUITE_P(Labels, ListHelpersNumbers,
                         ::testing::Values(NumberCase{"12", 12, true}, NumberCase{"3F", 3, false},
                                           NumberCase{"A", 0, false}, NumberCase{" ", 0, false},
                                           NumberCase{"", 0, false}, NumberCase{"-1", -1, true},
                                           NumberCase{" 5", 5, true}, NumberCase{"1.5", 1.5, true},
                                           NumberCase{"-", 0, false}, NumberCase{"12E", 12, false},
                                           NumberCase{"2e2", 200, true}, NumberCase{".5", 0.5, true},
                                           NumberCase{"１２", 0, false}, NumberCase{"车库", 0, false},
                                           NumberCase{"-0", 0, true}, NumberCase{"1 2", 1, false}));

} // namespace
