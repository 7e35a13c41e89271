// lorvane-desk: the demo host. Opens (and on first start fills) a SQLite registry, embeds the
// building table and opens the sample's default case coloured by its rooms' states; from there a
// clerk generates buildings, writes them into cases, reopens any case and files layouts. With
// --screenshot it renders its window to a PNG and exits, which is how it runs where there is no
// display; --preview also opens the print preview of the case, as the control's "打印预览"
// command does, and renders that window too. The print settings live beside the registry.

#include "CasePanel.h"
#include "DayTour.h"
#include "DeskWindow.h"

#include "SampleRegistry.h"
#include "control/Lorvane.h"
#include "dialogs/frmPrintPreview.h"
#include "settings/PrintSettings.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include "i18n/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

/// Makes the registry on first start and fills it with the sample data; returns the case to open.
QString prepareDatabase(const QString &path)
{
    BuildingStore store;
    store.open(ConnectionString::forSqliteFile(path, true));
    if (SampleRegistry::isEmpty(store.database()))
        SampleRegistry::fill(store.database());
    return SampleRegistry::defaultCase();
}

/// Renders a window to a PNG; false, with a message, when it cannot.
bool saveShot(QWidget &window, const QString &path)
{
    const QString shot = QFileInfo(path).absoluteFilePath();
    QApplication::processEvents();
    if (!window.grab().save(shot, "PNG")) {
        std::fprintf(stderr, "lorvane-desk: cannot write %s\n", qPrintable(shot));
        return false;
    }
    std::printf("screenshot: %s\n", qPrintable(shot));
    return true;
}

/// Shows why the registry at @p path cannot be opened and lets the clerk pick another file;
/// empty when he would rather quit.
QString chooseAnotherRegistry(const QString &path, const QString &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("提示"),
                    QStringLiteral("数据库“%1”不能打开：\n%2").arg(QDir::toNativeSeparators(path), error));
    QPushButton *choose = box.addButton(QStringLiteral("选择其他数据库文件…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("退出"), QMessageBox::RejectRole);
    box.setDefaultButton(choose);
    box.exec();
    if (box.clickedButton() != choose)
        return QString();
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("选择数据库文件"),
                                        QFileInfo(path).absolutePath(),
                                        QStringLiteral("SQLite 数据库 (*.db *.sqlite);;所有文件 (*)"),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

/// Opens the registry, on first start filling it; where there is a display a registry that
/// cannot be opened is shown in a window and another one may be chosen. False when none opened.
bool openRegistry(DeskWindow::Options &options, bool headless)
{
    for (;;) {
        try {
            options.keycode = prepareDatabase(options.databasePath);
            return true;
        } catch (const LorvaneDbError &error) {
            std::fprintf(stderr, "lorvane-desk: %s\n", error.what());
            if (headless)
                return false;
            const QString other =
                chooseAnotherRegistry(options.databasePath, QString::fromUtf8(error.what()));
            if (other.isEmpty())
                return false;
            options.databasePath = QFileInfo(other).absoluteFilePath();
        }
    }
}

/// The day of a clerk in the demo, answered by a script: a screenshot per step.
int runDay(const DeskWindow::Options &options, const QString &directory)
{
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "lorvane-desk: cannot make %s\n", qPrintable(directory));
        return 1;
    }
    auto answers = std::make_unique<ScriptedUserInteraction>();
    ScriptedUserInteraction &script = *answers;
    DeskWindow window(options, std::move(answers));
    window.show();
    DayTour tour(window, script, directory);
    const bool done = tour.run(options.keycode);
    for (const QString &shot : tour.shots())
        std::printf("screenshot: %s\n", qPrintable(QFileInfo(shot).absoluteFilePath()));
    if (!done)
        std::fprintf(stderr, "lorvane-desk: %s\n", qPrintable(tour.error()));
    return done ? 0 : 1;
}

BuildPanel::Request sampleBuilding()
{
    return {18, 3, QStringLiteral("2,2,3"), QStringLiteral("1,-1,车库"), QStringLiteral("10,7,3"), false};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lorvane-desk"));
    // Qt's own buttons and choosers in the desk's language (确定/取消 on a Chinese desk).
    lorvanecommon::installQtTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host of the building table."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("SQLite database file."),
                                      QStringLiteral("file"),
                                      QDir::current().filePath(QStringLiteral("registry.db")));
    const QCommandLineOption userOption(QStringLiteral("user"),
                                        QStringLiteral("User whose numbering rules apply."),
                                        QStringLiteral("id"), QStringLiteral("admin"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the window to this PNG file and exit."),
                                        QStringLiteral("png"));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"),
        QStringLiteral(
            "Open the print preview of the case and render it to this PNG file (with --screenshot)."),
        QStringLiteral("png"));
    const QCommandLineOption dayOption(
        QStringLiteral("day"),
        QStringLiteral("Run a clerk's whole day on the default case, a screenshot per step into this "
                       "directory, and print their paths."),
        QStringLiteral("dir"));
    parser.addOptions({dbOption, userOption, shotOption, previewOption, dayOption});
    parser.process(app);

    DeskWindow::Options options;
    options.databasePath = QFileInfo(parser.value(dbOption)).absoluteFilePath();
    options.userId = parser.value(userOption);
    if (!openRegistry(options, QGuiApplication::platformName() == QLatin1String("offscreen")))
        return 1;
    // The demo keeps its print settings beside its registry, never in the machine's shared file.
    if (!qEnvironmentVariableIsSet(PrintSettings::DirectoryVariable))
        qputenv(PrintSettings::DirectoryVariable,
                QFileInfo(options.databasePath).absolutePath().toLocal8Bit());

    if (parser.isSet(dayOption))
        return runDay(options, parser.value(dayOption));

    DeskWindow window(options);
    window.panel()->setRequest(sampleBuilding());
    window.show();
    // The main road of the office: a filed case opened from the registry and coloured.
    const bool opened = window.openCase(window.casePanel()->selectedCase());

    if (!parser.isSet(shotOption))
        return app.exec();

    if (!saveShot(window, parser.value(shotOption)))
        return 1;
    if (parser.isSet(previewOption)) {
        window.control()->menuItem(QStringLiteral("mnuPrint"))->trigger();
        frmPrintPreview *preview = frmPrintPreview::existing();
        if (!preview || !saveShot(*preview, parser.value(previewOption)))
            return 1;
    }
    return opened ? 0 : 1; // a headless run checks that the default case opens
}
