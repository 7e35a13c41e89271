/*
 * Composes the room number of one grid cell from a rule: prefix part, literal divider, first part
 * and a padded tail. Construction indexes headers by column and floors by row and folds the
 * special-floor list into one entry per label. roomNumber picks rule 1 or 2 by the floor's special
 * flag, fetching each rule on first need, works out the room's position and the floor's room
 * count, and hands the tail to formatTail.
 */
#include "RoomNumberer.h"

#include "model/ListHelpers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace lorvane {

namespace {

// Part keywords a rule position may hold; any other text in pre, firstbit or remainbit is copied
// as it stands.
const QString kUnit = QStringLiteral("单元");
const QString kFloor = QStringLiteral("楼层");
const QString kSerial = QStringLiteral("序号");
const QString kRunning = QStringLiteral("递增");
const QString kRightToLeft = QStringLiteral("从右向左");

// Room counts in a special list are whole numbers; anything else is read by its leading
// number so that numbering never fails on a hand-edited list.
int countValue(const QString &text)
{
    // trunc drops the fraction (2.7 gives 2), and the clamps keep the cast to int defined for huge
    // values.
    const double value = std::trunc(leadingNumber(text));
    constexpr double limit = std::numeric_limits<int>::max();
    if (value > limit)
        return std::numeric_limits<int>::max();
    if (value < -limit)
        return -std::numeric_limits<int>::max();
    return int(value);
}

int digitCount(int value)
{
    // Widening to qint64 before abs keeps the minimum int from overflowing; 120 gives 3.
    return int(QString::number(std::abs(qint64(value))).size());
}

} // namespace

RoomNumberer::RoomNumberer(RoomRuleSource &rules, const Collection<cHeader> &headers,
                           const Collection<cFloor> &floors, const QString &specialFloors,
                           const QString &specialCounts)
    : m_rules(rules), m_headers(headers), m_floors(floors)
{
    indexHeadersAndFloors();
    // ",1,-1," has three commas and so two items, read from 1 because item 0 is the empty text
    // before the first comma; a counts list shorter than the labels gives an empty text, read as
    // 0.
    const int items = CountChar(specialFloors, QStringLiteral(",")) - 1;
    for (int i = 1; i <= items; ++i)
        addSpecial(ListItem(specialFloors, i, QStringLiteral(","), false),
                   countValue(ListItem(specialCounts, i, QStringLiteral(","), false)));
}

RoomNumberer::RoomNumberer(RoomRuleSource &rules, const Collection<cHeader> &headers,
                           const Collection<cFloor> &floors, const QVector<SpecialFloor> &specials)
    : m_rules(rules), m_headers(headers), m_floors(floors)
{
    indexHeadersAndFloors();
    for (const SpecialFloor &special : specials)
        addSpecial(special.label, int(special.rooms)); // read counts stay below a billion
}

void RoomNumberer::indexHeadersAndFloors()
{
    // Walking backwards leaves the first object of each column or row in the index,
    // which is the one a front-to-back search would find.
    for (qsizetype i = m_headers.count() - 1; i >= 0; --i) {
        m_headerByCol.insert(m_headers[i].col, i);
        m_maxId = std::max(m_maxId, m_headers[i].ID);
    }
    for (qsizetype i = m_floors.count() - 1; i >= 0; --i)
        m_floorByRow.insert(m_floors[i].row, i);
}

void RoomNumberer::addSpecial(const QString &label, int count)
{
    // A label listed twice keeps its later count as the room count and the smaller count as the
    // clamp: counts 4 then 2 give last 2, min 2; counts 2 then 4 give last 4, min 2.
    auto it = m_special.find(label);
    if (it == m_special.end())
        m_special.insert(label, {count, count});
    else
        *it = {count, std::min(it->minCount, count)};
}

const cHeader *RoomNumberer::headerAt(int col) const
{
    const auto it = m_headerByCol.constFind(col);
    return it == m_headerByCol.cend() ? nullptr : &m_headers[*it];
}

const cFloor *RoomNumberer::floorAt(int row) const
{
    const auto it = m_floorByRow.constFind(row);
    return it == m_floorByRow.cend() ? nullptr : &m_floors[*it];
}

const std::optional<RoomRule> &RoomNumberer::cachedRule(int id)
{
    // Ids other than 1 share the rule-2 slot. The outer optional records that the source was asked
    // and the inner one what it answered, so a missing rule is asked for only once.
    auto &slot = id == OrdinaryRoomRule ? m_ordinary : m_specialRule;
    if (!slot)
        slot = m_rules.rule(id);
    return *slot;
}

QString RoomNumberer::roomNumber(int row, int col)
{
    const cHeader *header = headerAt(col);
    const cFloor *floor = floorAt(row);
    if (!header || !floor)
        return QString();

    int position = header->ID;
    int rooms = m_maxId;
    const std::optional<RoomRule> &rule = cachedRule(floor->bSpecial ? SpecialRoomRule : OrdinaryRoomRule);
    if (!rule)
        return QString();
    if (floor->bSpecial) {
        // A special floor with more rooms than positions continues on the rows below.
        if (row != floor->BeginRow)
            position = int(qint64(m_maxId) * (row - floor->BeginRow) + header->ID);
        const auto it = m_special.constFind(floor->Floor);
        if (it != m_special.cend()) {
            rooms = it->lastCount;
            // With a listed count of 3, position 6 becomes 3, and the room count used for padding
            // and reversal is the label's last count.
            position = std::min(position, it->minCount);
        }
    }

    QString number;
    if (!rule->pre.isEmpty())
        number += partValue(rule->pre, *header, *floor, position);
    number += rule->divide;
    if (!rule->firstbit.isEmpty())
        number += partValue(rule->firstbit, *header, *floor, position);

    // A single blank is not numeric, so it passes formatTail unchanged.
    QString tail = rule->remainbit.isEmpty() ? QStringLiteral(" ")
                                             : partValue(rule->remainbit, *header, *floor, position);
    // Counting from the right only makes sense for a tail that is a positive position.
    if (leadingNumber(tail) > 0 && rule->orie == kRightToLeft)
        tail = QString::number(qint64(rooms) - position + 1);
    return number + formatTail(tail, rooms);
}

QString RoomNumberer::partValue(const QString &part, const cHeader &header, const cFloor &floor,
                                int position) const
{
    if (part == kUnit)
        return QString::number(header.DanYuan);
    if (part == kFloor)
        return floor.Floor;
    if (part == kSerial)
        return QString::number(header.No);
    if (part == kRunning)
        return QString::number(position);
    return part;
}

QString RoomNumberer::formatTail(const QString &tail, int rooms)
{
    if (!isNumeric(tail))
        return tail;
    // A room count of 120 gives width 3, so tail 3 becomes 003; a count of 8 or 12345 gives width
    // 2, so 03.
    const int digits = digitCount(rooms);
    // Three- and four-digit buildings pad to their width; everything else keeps two digits.
    const int width = (digits == 3 || digits == 4) ? digits : 2;
    const double value = std::round(leadingNumber(tail));
    // From 1e18 up the qint64 cast could overflow, so such values are printed unpadded.
    if (std::fabs(value) >= 1e18)
        return QString::number(value, 'f', 0);
    const qint64 whole = qint64(value);
    const QString magnitude =
        QStringLiteral("%1").arg(whole < 0 ? -whole : whole, width, 10, QLatin1Char('0'));
    // Padding the magnitude and adding the sign after it gives -03 for -3 at width 2.
    return whole < 0 ? QLatin1Char('-') + magnitude : magnitude;
}

QString MakeRoomNumber(RoomRuleSource &rules, const Collection<cHeader> &headers,
                       const Collection<cFloor> &floors, int row, int col, const QString &specialFloors,
                       const QString &specialCounts)
{
    // A fresh numberer per call, so the rules and both indexes are built again each time.
    return RoomNumberer(rules, headers, floors, specialFloors, specialCounts).roomNumber(row, col);
}

} // namespace lorvane
