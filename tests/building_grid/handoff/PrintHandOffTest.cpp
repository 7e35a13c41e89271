/*
 * Tests how a printout is handed to the printing control. `PrintHandOff::calls` builds an ordered
 * list of dispatch calls: three blanked headers, then the header text the building has, then the
 * merge, show-header and start-row switches. `PrintHandOff::run` sends these calls to a printing
 * object through its `invoke` slot. It stops at the first call that is refused and returns that
 * call's identifier; on success it returns 0 after a final preview call that carries the grid. The
 * last test drives a whole `Lorvane` control through its print menu and reads the headers left in
 * `PrintSettings`, so it needs the temporary settings directory and the scripted print interaction
 * set before the control exists.
 */
#include "handoff/PrintHandOff.h"

#include "Pagemont.h"

#include <QObject>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

/// A printing control that records what it is called with, refusing one identifier.
class RecordingPrinter : public QObject
{
    Q_OBJECT
public:
    // Records the call only when it is accepted. The refused identifier leaves `calls` unchanged
    // and reports failure through `ok`, so the last recorded call shows where `run` stopped.
    Q_INVOKABLE QVariant invoke(quint32 dispId, const QVariantList &args, bool *ok)
    {
        *ok = dispId != refuse;
        if (*ok)
            calls.append({dispId, args});
        return {};
    }

    QList<PrintHandOff::Call> calls;
    // Defaults to 0, so only a call with identifier 0 is refused until a test sets another value.
    quint32 refuse = 0;
};

// Positions 0, 1 and 2 are the left, centre and right page headers, matching the order in which
// the settings are read in the last test.
PrintHandOff::Call header(const QString &text, int position)
{
    return {Pagemont::DispIdAddHeader, {text, position}};
}

// These three calls follow the headers in every list, whatever text the building has.
QList<PrintHandOff::Call> switches()
{
    return {{Pagemont::DispIdMergeGrid, {true}},
            {Pagemont::DispIdShowHeader, {false}},
            {Pagemont::DispIdPrnGridStartRow, {0}}};
}

} // namespace

// The expected list is always the three blanks, then the header calls, then the switches. Only the
// middle part depends on the location and the land number.
TEST(PrintHandOff, shouldBlankTheThreeHeadersThenSetWhatTheBuildingHas)
{
    const QList<PrintHandOff::Call> blanks{header({}, 0), header({}, 1), header({}, 2)};
    const auto expected = [&](const QList<PrintHandOff::Call> &headers) {
        return blanks + headers + switches();
    };
    // With neither value, the centre gets the default title. A land number alone goes to position
    // 2 and adds no centre header. Both values give centre and right.
    EXPECT_EQ(PrintHandOff::calls({}, {}), expected({header(QStringLiteral("楼盘展示"), 1)}));
    EXPECT_EQ(PrintHandOff::calls({}, QStringLiteral("地号 7")),
              expected({header(QStringLiteral("地号 7"), 2)}));
    EXPECT_EQ(PrintHandOff::calls(QStringLiteral("江北区 1 号"), QStringLiteral("地号 7")),
              expected({header(QStringLiteral("江北区 1 号"), 1), header(QStringLiteral("地号 7"), 2)}));
}

// With a location only, the list has 3 blanks + 1 header + 3 switches = 7 calls, and the preview
// makes the 8th.
TEST(PrintHandOff, shouldPreviewTheGridLastAndStopAtACallThePrinterRefuses)
{
    RecordingPrinter printer;
    QObject grid;
    // 0 means every call was accepted.
    EXPECT_EQ(PrintHandOff::run(printer, &grid, QStringLiteral("坐落"), {}), 0u);
    ASSERT_EQ(printer.calls.size(), 8);
    EXPECT_EQ(printer.calls.last().dispId, quint32(Pagemont::DispIdDoPreview));
    EXPECT_EQ(printer.calls.last().args.value(0).value<QObject *>(), &grid);

    RecordingPrinter refusing;
    // `ShowHeader` is the second switch, so the blanks, the header and `MergeGrid` are recorded,
    // and the refused call and everything after it are not.
    refusing.refuse = Pagemont::DispIdShowHeader;
    EXPECT_EQ(PrintHandOff::run(refusing, &grid, {}, {}), quint32(Pagemont::DispIdShowHeader));
    ASSERT_FALSE(refusing.calls.isEmpty());
    EXPECT_EQ(refusing.calls.last().dispId, quint32(Pagemont::DispIdMergeGrid))
        << "nothing after the refusal";
}

#include "PrintHandOffTest.moc"

#include "control/Lorvane.h"
#include "dialogs/frmPrintPreview.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"
#include "store/BuildingStore.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QTemporaryDir>

// The page headers a preview leaves in the print settings, through the control and the real
// printing control, one preview after another.
TEST(PrintHandOffThroughTheControl, shouldHeadEachPreviewWithWhatTheBuildingHasNow)
{
    // Settings are written under this directory through the environment variable, so the test
    // neither reads nor leaves real settings; the variable is unset at the end.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv(PrintSettings::DirectoryVariable, dir.path().toLocal8Bit());
    ScriptedPrintInteraction printUi;
    // Installed before the control exists and removed only after the block has destroyed it.
    Pagemont::engine().setInteraction(&printUi);
    {
        Lorvane control;
        control.setUserInteraction(std::make_unique<ScriptedUserInteraction>());
        control.resize(800, 500);
        control.setConnString(QStringLiteral(":memory:"));
        control.InitDB();
        BuildingStore::createSchema(control.store()->database());
        // Three floors, one unit with two rooms, no special floors, building layout.
        control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
        // Each call prints anew through the menu action, then builds a fresh `PrintSettings` so
        // the values just written are read back.
        const auto headers = [&] {
            control.menuItem(QStringLiteral("mnuPrint"))->trigger();
            const PrintSettings settings;
            return QStringList{settings.value(QStringLiteral("HeaderLeft")),
                               settings.value(QStringLiteral("HeaderCenter")),
                               settings.value(QStringLiteral("HeaderRight"))};
        };
        // Without a location, the centre header holds the default title.
        EXPECT_EQ(headers(), (QStringList{QString(), QStringLiteral("楼盘展示"), QString()}));
        control.setLocation(QStringLiteral("江北区建设路8号"));
        EXPECT_EQ(headers(), (QStringList{QString(), QStringLiteral("江北区建设路8号"), QString()}));
        // The location cleared since: the earlier centre text is gone, the land number stands right.
        control.setLocation(QString());
        control.setLandNo(QStringLiteral("地号 9"));
        EXPECT_EQ(headers(), (QStringList{QString(), QString(), QStringLiteral("地号 9")}));
        // The preview window outlives the menu action; its page count shows the layout reached it,
        // and it is deleted inside the block, before the control.
        ASSERT_NE(frmPrintPreview::existing(), nullptr);
        EXPECT_GT(frmPrintPreview::existing()->BuildAdmin1()->Totalpages(), 0);
        delete frmPrintPreview::existing();
    }
    Pagemont::engine().setInteraction(nullptr);
    qunsetenv(PrintSettings::DirectoryVariable);
}
