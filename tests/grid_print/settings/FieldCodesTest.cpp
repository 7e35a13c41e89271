/*
 * Tests FieldCodes expansion against a fixed print time, and LenientNumber's forgiving parsing,
 * rounding and clamping. The parameterised suite checks that each text has a code and that
 * expandFirst replaces only the first code in the table's order, leaving the "[Pages]" placeholder
 * for fillPageCount.
 */
#include "settings/FieldCodes.h"
#include "settings/LenientNumber.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

// A fixed moment, 2024-03-05 14:07:09, so the expected dates and times are the same on every run.
const QDateTime PrintTime(QDate(2024, 3, 5), QTime(14, 7, 9));

// One row: the input text, the page number given to expandFirst and the text it must return.
struct Expansion
{
    const char *text;
    int page;
    const char *expanded;
};

class FieldCodeExpansion : public ::testing::TestWithParam<Expansion>
{
};

} // namespace

TEST_P(FieldCodeExpansion, shouldExpandOnlyTheFirstCodeOfTheTableOrder)
{
    const Expansion &e = GetParam();
    EXPECT_TRUE(FieldCodes::hasFieldCode(QString::fromUtf8(e.text)));
    EXPECT_EQ(FieldCodes::expandFirst(QString::fromUtf8(e.text), e.page, PrintTime),
              QString::fromUtf8(e.expanded));
}

// Matching ignores case: "[page #]" becomes 4 while "[PAGE #]" stays, since only one code expands;
// in the last row the date expands and "[Page #]" stays.
INSTANTIATE_TEST_SUITE_P(Codes, FieldCodeExpansion,
                         ::testing::Values(Expansion{"[Date Printed]", 1, "2024-03-05"},
                                           Expansion{"at [Time Printed]", 1, "at 14:07:09"},
                                           Expansion{"[Date & Time Printed]", 1, "2024-03-05 14:07:09"},
                                           Expansion{"[Page # of Pages #]", 2, "2 of [Pages]"},
                                           // "[Total Pages]" comes first in the table, so "[Page #]" stays.
                                           Expansion{"Page [Page #] of [Total Pages]", 3,
                                                     "Page [Page #] of [Pages]"},
                                           Expansion{"第 [page #] 页 [PAGE #]", 4, "第 4 页 [PAGE #]"},
                                           Expansion{"[date printed]/[Page #]", 9, "2024-03-05/[Page #]"}));

TEST(FieldCodes, shouldFillEveryPagesPlaceholderWithTheCount)
{
    const QString laidOut =
        FieldCodes::expandFirst(QStringLiteral("Page [Page #] of [Total Pages]"), 1, PrintTime);
    // expandFirst turned "[Total Pages]" into "[Pages]"; fillPageCount writes 7 there and still
    // leaves "[Page #]".
    EXPECT_EQ(FieldCodes::fillPageCount(laidOut, 7), QStringLiteral("Page [Page #] of 7"));
    const QString twoOfFive = FieldCodes::expandFirst(QStringLiteral("[Page # of Pages #]"), 2, PrintTime);
    EXPECT_EQ(FieldCodes::fillPageCount(twoOfFive, 5), QStringLiteral("2 of 5"));
    // Every occurrence is filled, not just the first.
    EXPECT_EQ(FieldCodes::fillPageCount(QStringLiteral("[Pages]/[Pages]"), 12), QStringLiteral("12/12"));
}

TEST(FieldCodes, shouldLeaveTextsWithoutCodesAlone)
{
    // "[Page]" is not one of the codes.
    EXPECT_FALSE(FieldCodes::hasFieldCode(QStringLiteral("楼盘展示 [Page]")));
    EXPECT_FALSE(FieldCodes::hasFieldCode(QString()));
    // "[Pages]" is for fillPageCount, so expandFirst returns it unchanged.
    EXPECT_EQ(FieldCodes::expandFirst(QStringLiteral("[Pages]"), 3, PrintTime), QStringLiteral("[Pages]"));
}

TEST(LenientNumber, shouldReadTheLeadingNumberAndZeroForTheRest)
{
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"  12.6760563380282 "), 12.6760563380282);
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"210.00 mm"), 210.0);
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"-3e2x"), -300.0);
    // An "e" without exponent digits ends the number, so "7e" reads as 7; text with no leading
    // digits, "." and "" all give 0.
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"7e"), 7.0);
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u"."), 0.0);
    EXPECT_DOUBLE_EQ(LenientNumber::parse(u""), 0.0);
}

TEST(LenientNumber, shouldRoundHalfToEvenAndClampInsteadOfOverflowing)
{
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4.
    EXPECT_EQ(LenientNumber::toInt(u"2.5"), 2);
    EXPECT_EQ(LenientNumber::toInt(u"3.5"), 4);
    // Values out of range clamp to the type's limits instead of wrapping, even -1e400, which is
    // beyond a double.
    EXPECT_EQ(LenientNumber::toInt16(u"99999999999999999999999"), 32767);
    EXPECT_EQ(LenientNumber::toInt(u"-1e400"), std::numeric_limits<int>::min());
    EXPECT_EQ(LenientNumber::toColour(u"16777215"), 0xFFFFFFu);
    // A negative value is taken as its 32-bit two's complement: 4294967296 - 2147483633 =
    // 2147483663 = 0x8000000F.
    EXPECT_EQ(LenientNumber::toColour(u"-2147483633"), 0x8000000Fu); // a system colour as a signed long
}
