// The editing commands on a bare grid: what each does to rows, columns, captions and colours,
// what it asks and says, and that the model follows the grid afterwards.

#include "EditingTestSupport.h"

#include "editing/EditCommands.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

using editingtest::Building;

namespace {

// Builds fresh commands over the building's document and scripted interaction. No store is set, so
// only the grid and the model change.
EditCommands commandsOn(Building &b)
{
    return EditCommands(b.document, b.ui);
}

// Floor labels of the default Building from row 2 down (rows 0 and 1 are headers). Floor 1 fills
// two rows, so "1" appears twice, and the special floors -1 and 车库 come last, which gives 10 grid
// rows.
const QStringList kGenerated{QStringLiteral("5"),  QStringLiteral("4"),   QStringLiteral("3"),
                             QStringLiteral("2"),  QStringLiteral("1"),   QStringLiteral("1"),
                             QStringLiteral("-1"), QStringLiteral("车库")};

} // namespace

// Row 7 is the second row of floor 1's band (rows 6-7), and the whole band goes. Rows drop from 10
// to 8, and -1 moves up to row 6 with its label style.
TEST(DeleteFloor, shouldRemoveTheWholeBandAndMoveTheFloorsBelowUpWithTheirStyle)
{
    Building b;
    ASSERT_EQ(b.labels(), kGenerated);
    b.ui.answerQuestion(true);
    // The single confirmation is answered yes beforehand, and one prompt record is expected for
    // it.
    commandsOn(b).deleteFloor(7);

    ASSERT_EQ(b.ui.promptRecords().size(), 1);
    EXPECT_EQ(b.ui.promptRecords().first().text, u"您确定要删除第 1 层吗？");
    EXPECT_EQ(b.ui.promptRecords().first().title, u"删除");
    EXPECT_EQ(b.ui.promptRecords().first().icon, UserInteraction::Icon::Question);
    EXPECT_EQ(b.grid.rows(), 8);
    EXPECT_EQ(b.labels(), (QStringList{"5", "4", "3", "2", "-1", "车库"}));
    EXPECT_EQ(b.row(6), (QStringList{"-1", "01", "02", "03", "04"}));
    const FlexCell &label = b.grid.cell(6, 0);
    EXPECT_EQ(label.foreColor, 0xFF00FFu);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.textStyle, 1);
    // The model is the grid's: no floor object or cell of the deleted floor remains.
    EXPECT_EQ(b.floors.count(), 6);
    // Six floors of four rooms each are left, so the model holds 24 cells.
    EXPECT_EQ(b.cells.count(), 6 * 4);
    for (const cCell &cell : b.cells)
        EXPECT_NE(cell.Floor, u"1");
}

// Row 1 is a header row, so the command refuses it with a message and asks nothing.
TEST(DeleteFloor, shouldRefuseHeaderRowsTheLastFloorAndACancelledConfirmation)
{
    Building b;
    commandsOn(b).deleteFloor(1);
    EXPECT_EQ(b.ui.messageTexts(), QStringList{QStringLiteral("不能删除此层")});
    EXPECT_EQ(b.ui.messages().first().title, u"提示");

    // Answering no to the confirmation leaves every label unchanged.
    b.ui.answerQuestion(false);
    commandsOn(b).deleteFloor(3);
    EXPECT_EQ(b.labels(), kGenerated);

    // A one-floor building has two header rows plus one floor row, so its only floor cannot go and
    // the grid keeps 3 rows.
    Building single(1, QString(), QString());
    single.ui.answerQuestion(true);
    commandsOn(single).deleteFloor(2);
    EXPECT_EQ(single.ui.messageTexts(), QStringList{QStringLiteral("楼层已到极限，所以不能删除楼层")});
    EXPECT_EQ(single.grid.rows(), 3);
}

// The request passes the clicked floor's label (5) and the room-column count (4). The new floor
// goes above the clicked row and numbers its rooms by label plus two digits, giving 5.501…5.504,
// and floor 5 moves down to row 3.
TEST(InsertFloor, shouldInsertAWholeRowAboveNumberedAsTheNewFloor)
{
    Building b;
    b.ui.answerAddFloor({QStringLiteral("5.5"), true, 1, 4});
    commandsOn(b).insertFloor(2, b.rules);

    ASSERT_EQ(b.ui.addFloorRequests().size(), 1);
    EXPECT_EQ(b.ui.addFloorRequests().first().baseLabel, u"5");
    EXPECT_EQ(b.ui.addFloorRequests().first().roomColumns, 4);
    EXPECT_EQ(b.grid.rows(), 11);
    EXPECT_EQ(b.row(2), (QStringList{"5.5", "5.501", "5.502", "5.503", "5.504"}));
    EXPECT_EQ(b.row(3), (QStringList{"5", "501", "502", "503", "504"}));
    // The stored label keeps a leading space, while row() and labels() compare without it.
    EXPECT_EQ(b.grid.textMatrix(2, 0), u" 5.5");
    EXPECT_EQ(b.grid.cell(2, 0).foreColor, 0xFF00FFu);
    EXPECT_EQ(b.floors.count(), 9);
}

// Clicking row 6 falls inside floor 1's band (rows 6-7), so the new two-row floor starts at row 8
// below the band. Its seven households fill 01-04 on the first row and 05-07 on the second, and
// the last column repeats 07.
TEST(InsertFloor, shouldSpreadHouseholdsOverRowsBelowTheClickedBand)
{
    Building b;
    b.ui.answerAddFloor({QStringLiteral("夹层"), false, 2, 7});
    commandsOn(b).insertFloor(6, b.rules);

    EXPECT_EQ(b.labels(), (QStringList{"5", "4", "3", "2", "1", "1", "夹层", "夹层", "-1", "车库"}));
    EXPECT_EQ(b.row(8), (QStringList{"夹层", "01", "02", "03", "04"}));
    EXPECT_EQ(b.row(9), (QStringList{"夹层", "05", "06", "07", "07"}));
    // Two floor objects named 夹层 are marked special and span rows 8-9.
    int special = 0;
    for (const cFloor &f : b.floors)
        special += f.Floor == u"夹层" && f.bSpecial && f.BeginRow == 8 && f.EndRow == 9;
    EXPECT_EQ(special, 2);

    // Below the last band the rows are appended.
    b.ui.answerAddFloor({QStringLiteral("-2"), false, 1, 3});
    // Row 11 is now the last row (车库), so the new floor is appended as row 12. Three households
    // over four columns repeat 03 in the last one.
    commandsOn(b).insertFloor(11, b.rules);
    EXPECT_EQ(b.row(12), (QStringList{"-2", "01", "02", "03", "03"}));
}

// With no scripted answer the dialog counts as cancelled and nothing changes. Only two messages
// are expected in all: one for the header row and one for the oversized floor.
TEST(InsertFloor, shouldDoNothingWithoutANameAndRefuseHeaderRowsAndHugeFloors)
{
    Building b;
    commandsOn(b).insertFloor(3, b.rules); // the script answers "cancelled"
    EXPECT_EQ(b.labels(), kGenerated);
    commandsOn(b).insertFloor(0, b.rules);
    EXPECT_EQ(b.ui.messageTexts(), QStringList{QStringLiteral("在此行不能进行插入操作")});
    b.ui.answerAddFloor({QStringLiteral("x"), true, 1e9, 2000000000});
    commandsOn(b).insertFloor(3, b.rules);
    EXPECT_EQ(b.labels(), kGenerated);
    EXPECT_EQ(b.ui.messages().size(), 2);
}

// Rows 2-4 of column 1 hold the same text and form one vertical room of three rows. The clicked
// row is 3.
TEST(Divide, shouldSplitAVerticalRunFromItsLastRowUpAndLimitTheParts)
{
    Building b;
    for (int r = 2; r <= 4; ++r)
        b.grid.setTextMatrix(r, 1, QStringLiteral("X"));
    b.ui.answerInput(QStringLiteral("4"));
    // A count of 4 is refused with a limit of 2, and the prompt's text, title and default value
    // are recorded.
    commandsOn(b).divide(3, 1);
    EXPECT_EQ(b.ui.messageTexts(), QStringList{QStringLiteral("纵向分割的户数不能大于2")});
    const auto &prompt = b.ui.promptRecords().first();
    EXPECT_EQ(prompt.text, u"请输入分割的户数\r\n\r\n分割:");
    EXPECT_EQ(prompt.title, u"分割");
    EXPECT_EQ(prompt.defaultValue, u"1");

    // A trailing unit after the number is accepted. The parts are numbered from the run's last row
    // up: row 4 gets X-1, row 3 gets X-2, and row 2 keeps X.
    b.ui.answerInput(QStringLiteral("2户"));
    commandsOn(b).divide(3, 1);
    // Divided cells are marked with the selected colour, while the untouched row 2 stays white.
    EXPECT_EQ(b.grid.textMatrix(4, 1), u"X-1");
    EXPECT_EQ(b.grid.textMatrix(3, 1), u"X-2");
    EXPECT_EQ(b.grid.textMatrix(2, 1), u"X");
    EXPECT_EQ(b.grid.cell(4, 1).backColor, EditCommands::SelectedColor);
    EXPECT_EQ(b.grid.cell(2, 1).backColor, EditCommands::WhiteColor);
}

// Room 502 is one column wide and three parts are asked for. Two columns are added (5 to 7), and
// 502 becomes 502-1…502-3 across columns 2-4.
TEST(Divide, shouldAddColumnsWhenARoomHasFewerColumnsThanParts)
{
    Building b;
    b.ui.answerInput(QStringLiteral("3"));
    commandsOn(b).divide(2, 2);
    EXPECT_EQ(b.grid.cols(), 7);
    EXPECT_EQ(b.row(2), (QStringList{"5", "501", "502-1", "502-2", "502-3", "503", "504"}));
    // Every other room widens over the new columns instead of changing.
    EXPECT_EQ(b.row(3), (QStringList{"4", "401", "402", "402", "402", "403", "404"}));
    // The new columns get header captions too, and the model ends up with six headers.
    EXPECT_EQ(b.grid.textMatrix(1, 4), u"2号");
    EXPECT_EQ(b.headers.count(), 6);

    b.ui.answerInput(QStringLiteral("2"));
    // 402 now spans columns 2-4. Two parts take columns 2 and 3, and column 4 keeps 402 in white.
    commandsOn(b).divide(3, 3); // 402 now holds three columns
    EXPECT_EQ(b.row(3), (QStringList{"4", "401", "402-1", "402-2", "402", "403", "404"}));
    EXPECT_EQ(b.grid.cell(3, 4).backColor, EditCommands::WhiteColor);

    // Each divide call uses one scripted answer. The empty answer and "0" both leave the column
    // count at 7.
    b.ui.answerInput(QString()); // cancelled
    b.ui.answerInput(QStringLiteral("0"));
    commandsOn(b).divide(4, 1);
    commandsOn(b).divide(4, 1);
    EXPECT_EQ(b.grid.cols(), 7);
}

// Selecting a one-row room adds one cell and colours it. Uniting two adjacent rooms on row 6
// writes the first room's number over both and empties the selection.
TEST(SelectAndUnite, shouldSelectVerticalRunsFirstAndUniteNeighboursOnly)
{
    Building b;
    RoomSelection selection;
    EditCommands edit = commandsOn(b);
    edit.selectRoom(6, 1, selection); // 01 of floor 1: a one-row room
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(b.grid.cell(6, 1).backColor, EditCommands::SelectedColor);
    edit.selectRoom(6, 2, selection);
    b.ui.answerQuestion(true);
    edit.unite(selection);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(b.row(6), (QStringList{"1", "01", "01", "03", "04"}));

    // Rows 3-4 of column 4 now form one vertical room, so selecting row 4 takes both of its cells.
    b.grid.setTextMatrix(3, 4, QStringLiteral("R"));
    b.grid.setTextMatrix(4, 4, QStringLiteral("R"));
    // Adding 504 above the run and uniting leaves column 4 reading R from row 2 down, with merging
    // on for that column.
    edit.selectRoom(4, 4, selection);
    EXPECT_EQ(selection.size(), 2);
    edit.selectRoom(2, 4, selection);
    b.ui.answerQuestion(true);
    edit.unite(selection);
    EXPECT_EQ(b.grid.textMatrix(2, 4), u"R");
    EXPECT_TRUE(b.grid.mergeCol(4));

    // Cells that share neither a row nor a column are refused. The selection is cleared and its
    // colour is reset.
    edit.selectRoom(2, 1, selection);
    edit.selectRoom(4, 3, selection);
    edit.unite(selection);
    EXPECT_EQ(b.ui.messageTexts().last(), u"合并的单元格只能在同一行或者同一列,不能合并");
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(b.grid.cell(2, 1).backColor, EditCommands::WhiteColor);

    // Cells on the same row with a room between them are refused as not adjacent, and the row is
    // left unchanged.
    edit.selectRoom(5, 1, selection);
    edit.selectRoom(5, 3, selection);
    edit.unite(selection);
    EXPECT_EQ(b.ui.messageTexts().last(), u"合并的单元格必须相邻，不能合并");
    EXPECT_EQ(b.row(5), (QStringList{"2", "201", "202", "203", "204"}));
}

// A floor label that is blank after trimming is refused, and so are another floor's label (5, when
// renaming floor 4) and an existing room number. Each refusal returns false with its own message,
// and the grid keeps its labels.
TEST(InPlaceCommit, shouldRefuseEmptyLabelsAndDuplicatesAndWriteTheWholeRun)
{
    Building b;
    EditCommands edit = commandsOn(b);
    EXPECT_FALSE(edit.commitEdit(3, 0, QStringLiteral("  ")));
    EXPECT_FALSE(edit.commitEdit(3, 0, QStringLiteral("5")));
    EXPECT_FALSE(edit.commitEdit(3, 2, QStringLiteral("501")));
    EXPECT_EQ(b.ui.messageTexts(),
              (QStringList{QStringLiteral("层名不能为空"),
                           QStringLiteral("楼层: 5已经存在\n同一楼盘中不能有相同楼层"),
                           QStringLiteral("房号: 501已经存在\n同一楼盘中不能有相同的房号")}));
    EXPECT_EQ(b.labels(), kGenerated);

    // The label of a two-row band goes to both rows; its own label is no duplicate.
    EXPECT_TRUE(edit.commitEdit(7, 0, QStringLiteral(" 1 ")));
    // Renaming from either row of floor 1's band writes both rows. The label is stored with a
    // leading space, as on insert.
    EXPECT_TRUE(edit.commitEdit(7, 0, QStringLiteral("首层")));
    EXPECT_EQ(b.grid.textMatrix(6, 0), u" 首层");
    EXPECT_EQ(b.grid.textMatrix(7, 0), u" 首层");
    EXPECT_TRUE(edit.commitEdit(2, 1, QStringLiteral("5A")));
    EXPECT_EQ(b.row(2), (QStringList{"5", "5A", "502", "503", "504"}));
    // Exactly one model cell carries the new caption, so the rename touched the room itself and no
    // copy of it.
    int renamed = 0;
    for (const cCell &cell : b.cells)
        renamed += cell.Caption == u"5A";
    EXPECT_EQ(renamed, 1);
}
