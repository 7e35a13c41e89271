#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "ui/ScriptedUserInteraction.h"

#include "Pagemont.h"
#include "dialogs/frmPrintPreview.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// The building table with a small layout, printing settings in a directory of the test's own.
class LorvanePrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        previous = qgetenv(PrintSettings::DirectoryVariable);
        qputenv(PrintSettings::DirectoryVariable, settings.path().toLocal8Bit());
        control.setUserInteraction(std::make_unique<ScriptedUserInteraction>());
        FlexGridModel *model = control.grid()->model();
        model->setRows(3);
        model->setCols(3);
        model->setTextMatrix(0, 1, QStringLiteral("一单元"));
        model->setTextMatrix(1, 0, QStringLiteral("2"));
        model->setTextMatrix(1, 1, QStringLiteral("201"));
        model->setTextMatrix(2, 0, QStringLiteral("1"));
        model->setTextMatrix(2, 1, QStringLiteral("101"));
    }

    void TearDown() override
    {
        if (frmPrintPreview *window = frmPrintPreview::existing())
            window->close();
        qputenv(PrintSettings::DirectoryVariable, previous);
    }

    /// The header texts of page 1 of the preview, left to right.
    QStringList headers() const
    {
        const BuildAdmin &admin = Pagemont::engine();
        QList<const Textobj *> top;
        for (const Textobj &text : admin.pages().page(1).texts) {
            if (text.pt.y == admin.intTop())
                top.append(&text);
        }
        std::sort(top.begin(), top.end(), [](const Textobj *a, const Textobj *b) { return a->pt.x < b->pt.x; });
        QStringList texts;
        for (const Textobj *text : top)
            texts.append(text->Str);
        return texts;
    }

    QTemporaryDir settings;
    QByteArray previous;
    Lorvane control;
};

TEST_F(LorvanePrint, shouldPreviewTheGridUnderTheBuildingsHeadersReplacingAnEarlierPreviews)
{
    QAction *print = control.menuItem(QStringLiteral("mnuPrint"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());

    print->trigger();
    const frmPrintPreview *window = frmPrintPreview::existing();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(headers(), QStringList{QStringLiteral("楼盘展示")});
    bool found = false;
    for (const Textobj &text : Pagemont::engine().pages().page(1).texts)
        found = found || text.Str == QStringLiteral("101");
    EXPECT_TRUE(found) << "the grid's rooms are on the page, from grid row 0";

    control.setLandNo(QStringLiteral("地号 7"));
    print->trigger();
    EXPECT_EQ(headers(), QStringList{QStringLiteral("地号 7")});

    control.setLandNo(QString());
    control.setLocation(QStringLiteral("江北区 1 号"));
    print->trigger();
    EXPECT_EQ(headers(), QStringList{QStringLiteral("江北区 1 号")}) << "the land number is gone";
}

} // namespace
