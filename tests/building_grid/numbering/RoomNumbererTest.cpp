/*
 * Checks how RoomNumberer builds a room caption from a rule's five parts, the header over the
 * column and the floor object on the row. headersFor and floorAt build those collections as a
 * generation would, so each expected caption can be traced by hand. Ordinary floors use the
 * ordinary rule; special floors use the special rule together with the wrapped special-floor list
 * and the matching count list. A missing rule, header or floor yields an empty caption, and a
 * numberer reads each rule once, when it first needs it, and keeps it while it lives.
 */
#include "numbering/RoomNumberer.h"
#include "numbering/MapRoomRuleSource.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// The keyword texts a rule part is matched against; the worked examples show that any other text
// in a part is used as a literal.
const QString kFloorKey = QStringLiteral("楼层");
const QString kRunning = QStringLiteral("递增");
const QString kUnit = QStringLiteral("单元");
const QString kSerial = QStringLiteral("序号");
const QString kLeft = QStringLiteral("从左向右");
const QString kRight = QStringLiteral("从右向左");

// Headers over columns 1.. for the given rooms per unit, numbered as a generation does.
Collection<cHeader> headersFor(std::initializer_list<int> units)
{
    Collection<cHeader> headers;
    int col = 0;
    int unit = 0;
    for (int rooms : units) {
        ++unit;
        for (int k = 1; k <= rooms; ++k) {
            ++col;
            cHeader h;
            h.row = 1;
            h.col = col;
            h.DanYuan = unit;
            h.No = k;
            h.ID = col;
            headers.add(h, QString::number(col));
        }
    }
    return headers;
}

// A begin of 0 makes the band start on the floor's own row; end stays as given, 0 by default.
cFloor floorAt(int row, const QString &label, bool special = false, int begin = 0, int end = 0)
{
    cFloor f;
    f.row = row;
    f.Floor = label;
    f.bSpecial = special;
    f.BeginRow = begin ? begin : row;
    f.EndRow = end;
    return f;
}

// One rule, the column to number on floor 12 at row 2, and the caption expected there.
struct RuleCase
{
    const char *name;
    RoomRule rule;
    int col;
    const char *expected;
};

class RoomNumbererWorkedExamples : public ::testing::TestWithParam<RuleCase>
{
};

// Four rooms per floor in two units of two, floor 12 at row 2.
TEST_P(RoomNumbererWorkedExamples, composesOrdinaryFloorNumbers)
{
    const RuleCase &c = GetParam();
    MapRoomRuleSource rules;
    rules.setRule(OrdinaryRoomRule, c.rule);
    const Collection<cHeader> headers = headersFor({2, 2});
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("12")));
    RoomNumberer numberer(rules, headers, floors, QString(), QString());
    EXPECT_EQ(numberer.roomNumber(2, c.col), QString::fromUtf8(c.expected));
}

// Worked traces: column 3 is the first room of unit 2, so unitDashFloor gives "2-" + "12" + "03";
// right to left turns position 3 of 4 into 4 - 3 + 1 = 2; a serial restarts in the unit, giving
// 01; an empty remaining part becomes one space; the literal "B1" stays as written, but the
// numeric literal "7" is replaced by the reversed position 04.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoomNumbererWorkedExamples,
    ::testing::Values(
        RuleCase{"defaults", RoomRule::defaultOrdinary(), 2, "1202"},
        RuleCase{"unitDashFloor", {kUnit, "-", kFloorKey, kRunning, kLeft}, 3, "2-1203"},
        RuleCase{"rightToLeft", {kUnit, "-", kFloorKey, kRunning, kRight}, 3, "2-1202"},
        RuleCase{"emptyTailIsBlank", {kUnit, "-", kFloorKey, QString(), kLeft}, 3, "2-12 "},
        RuleCase{"serialInsideUnit", {QString(), QString(), kFloorKey, kSerial, kLeft}, 3, "1201"},
        RuleCase{"literalTailUnchanged", {QString(), QString(), kFloorKey, "B1", kRight}, 1, "12B1"},
        RuleCase{"literalNumberTailReversed", {QString(), QString(), kFloorKey, "7", kRight}, 1, "1204"},
        RuleCase{"literalPrefixAndDivide", {"A", "/", QString(), kRunning, kLeft}, 4, "A/04"},
        RuleCase{"floorTailNotPadded", {QString(), QString(), kUnit, kFloorKey, kLeft}, 1, "112"}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(RoomNumberer, padsByDigitCountOfRoomsPerFloor)
{
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("12")));
    const struct
    {
        int rooms;
        int col;
        const char *expected;
    } cases[] = {{9, 3, "1203"},      {10, 3, "1203"},    {120, 7, "12007"},
                 {1000, 7, "120007"}, {10000, 7, "1207"}, {150, 123, "12123"}};
    for (const auto &c : cases) {
        const Collection<cHeader> headers = headersFor({c.rooms});
        RoomNumberer numberer(rules, headers, floors, QString(), QString());
        EXPECT_EQ(numberer.roomNumber(2, c.col), QString::fromUtf8(c.expected)) << c.rooms;
    }
}

TEST(RoomNumberer, rightToLeftReversesPositions)
{
    MapRoomRuleSource rules;
    rules.setRule(OrdinaryRoomRule, {QString(), QString(), QString(), kRunning, kRight});
    const Collection<cHeader> headers = headersFor({4});
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("3")));
    RoomNumberer numberer(rules, headers, floors, QString(), QString());
    QStringList tails;
    for (int col = 1; col <= 4; ++col)
        tails << numberer.roomNumber(2, col);
    // Without a floor part the caption is only the position, so reversal is visible on its own:
    // column 1 of 4 becomes 04.
    EXPECT_EQ(tails, QStringList({"04", "03", "02", "01"}));
}

TEST(RoomNumberer, negativeFloorTailIsNeitherReversedNorUnsigned)
{
    MapRoomRuleSource rules;
    // The special rule puts the floor into the remaining part with right-to-left order; floor "-1"
    // keeps its sign and gets padded to "-01" instead of being reversed.
    rules.setRule(SpecialRoomRule, {QString(), QString(), QString(), kFloorKey, kRight});
    const Collection<cHeader> headers = headersFor({4});
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("-1"), true, 2, 2));
    RoomNumberer numberer(rules, headers, floors, QStringLiteral(",-1,"), QStringLiteral(",4,"));
    EXPECT_EQ(numberer.roomNumber(2, 2), QStringLiteral("-01"));
}

TEST(RoomNumberer, missingRuleHeaderOrFloorGivesEmptyCaption)
{
    MapRoomRuleSource rules; // no rows at all
    const Collection<cHeader> headers = headersFor({2});
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("1")));
    floors.add(floorAt(3, QStringLiteral("-1"), true, 3, 3));
    // With no rules at all, both the ordinary row 2 and the special row 3 give an empty caption.
    RoomNumberer none(rules, headers, floors, QStringLiteral(",-1,"), QStringLiteral(",2,"));
    EXPECT_EQ(none.roomNumber(2, 1), QString());
    EXPECT_EQ(none.roomNumber(3, 1), QString());

    MapRoomRuleSource onlyOrdinary;
    onlyOrdinary.setRule(OrdinaryRoomRule, RoomRule::defaultOrdinary());
    RoomNumberer partial(onlyOrdinary, headers, floors, QStringLiteral(",-1,"), QStringLiteral(",2,"));
    EXPECT_EQ(partial.roomNumber(2, 1), QStringLiteral("101"));
    EXPECT_EQ(partial.roomNumber(3, 1), QString()); // the special floor needs rule 2
    EXPECT_EQ(partial.roomNumber(2, 3), QString()); // no header over column 3
    EXPECT_EQ(partial.roomNumber(4, 1), QString()); // no floor object on row 4
}

// Floor 1 spans rows 2-3 with four positions per row.
class RoomNumbererSpecialBand : public ::testing::Test
{
protected:
    // Numbers all eight cells of rows 2 and 3 in reading order, using the given wrapped
    // special-floor list and count list.
    QStringList band(const QString &floorsList, const QString &counts)
    {
        RoomNumberer numberer(rules, headers, floors, floorsList, counts);
        QStringList out;
        for (int row = 2; row <= 3; ++row)
            for (int col = 1; col <= 4; ++col)
                out << numberer.roomNumber(row, col);
        return out;
    }

    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    Collection<cHeader> headers = headersFor({4});
    Collection<cFloor> floors = [] {
        Collection<cFloor> f;
        // Both rows carry a floor object for label 1 with band 2 to 3, so a lookup on either row
        // finds the band.
        f.add(floorAt(2, QStringLiteral("1"), true, 2, 3));
        f.add(floorAt(3, QStringLiteral("1"), true, 2, 3));
        return f;
    }();
};

TEST_F(RoomNumbererSpecialBand, continuesOnSecondRowAndClampsToRoomCount)
{
    // Row 3, column 1 is position 4 + 1 = 5; with 6 rooms listed, positions 7 and 8 are clamped to
    // 06.
    EXPECT_EQ(band(QStringLiteral(",1,"), QStringLiteral(",6,")),
              QStringList({"01", "02", "03", "04", "05", "06", "06", "06"}));
}

TEST_F(RoomNumbererSpecialBand, laterEntryGivesCountButEveryEntryClamps)
{
    // The later count 100 sets the padding; the earlier 6 still clamps the positions.
    EXPECT_EQ(band(QStringLiteral(",1,1,"), QStringLiteral(",6,100,")),
              QStringList({"001", "002", "003", "004", "005", "006", "006", "006"}));
    EXPECT_EQ(band(QStringLiteral(",1,1,"), QStringLiteral(",100,6,")),
              QStringList({"01", "02", "03", "04", "05", "06", "06", "06"}));
}

TEST_F(RoomNumbererSpecialBand, unlistedSpecialFloorUsesPositionsPerFloor)
{
    // Floor 1 is not in the list, so no count applies: four positions per row over two rows give
    // 01 to 08.
    EXPECT_EQ(band(QStringLiteral(",2,"), QStringLiteral(",6,")),
              QStringList({"01", "02", "03", "04", "05", "06", "07", "08"}));
}

TEST(RoomNumberer, firstObjectOfAColumnOrRowWins)
{
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    Collection<cHeader> headers = headersFor({2});
    // A second header on column 1 is added after the generated ones; the caption still uses unit
    // 1's first header.
    cHeader stray;
    stray.col = 1;
    stray.ID = 2;
    headers.add(stray);
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("5")));
    // A second floor object on row 2 is ignored, so the floor stays 5.
    floors.add(floorAt(2, QStringLiteral("9")));
    RoomNumberer numberer(rules, headers, floors, QString(), QString());
    EXPECT_EQ(numberer.roomNumber(2, 1), QStringLiteral("501"));
    EXPECT_EQ(numberer.floorAt(2)->Floor, QStringLiteral("5"));
    EXPECT_EQ(numberer.maxHeaderId(), 2);
}

TEST(RoomNumberer, readsEachRuleOnceAndOnlyForItsOwnLifetime)
{
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    const Collection<cHeader> headers = headersFor({3});
    Collection<cFloor> floors;
    floors.add(floorAt(2, QStringLiteral("2")));
    floors.add(floorAt(3, QStringLiteral("-1"), true, 3, 3));
    {
        RoomNumberer numberer(rules, headers, floors, QStringLiteral(",-1,"), QStringLiteral(",3,"));
        for (int row = 2; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                numberer.roomNumber(row, col);
        // Six captions over an ordinary and a special row read the rule source only twice, once
        // for each rule.
        EXPECT_EQ(rules.callCount(), 2);
        EXPECT_EQ(numberer.roomNumber(2, 1), QStringLiteral("201"));
    }
    // A changed rule reaches only a numberer built afterwards; MakeRoomNumber builds a one-off
    // numberer, so it sees the new rule as well.
    rules.setRule(OrdinaryRoomRule, {QStringLiteral("X"), QString(), kFloorKey, kRunning, kLeft});
    RoomNumberer next(rules, headers, floors, QString(), QString());
    EXPECT_EQ(next.roomNumber(2, 1), QStringLiteral("X201"));
    EXPECT_EQ(MakeRoomNumber(rules, headers, floors, 2, 3, QString(), QString()), QStringLiteral("X203"));
}

} // namespace
