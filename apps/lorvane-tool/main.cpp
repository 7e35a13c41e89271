// lorvane-tool: runs the building table's operations without a window.
//
//   lorvane-tool create --floors 18 --units 3 --cells 2,2,3 --spe=-1,车库 --spes 6,3
//                       [--user U] [--db FILE] [--project]
//
// prints the generated layout as rows of captions. The control's own messages go to
// standard error and make the exit code non-zero.

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>

namespace {

enum ExitCode { Ok = 0, Rejected = 1, DatabaseFailed = 2, Usage = 64 };

/// Columns a text takes in a terminal: CJK and full-width characters take two.
int displayWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

void printCaptions(const FlexGridModel &grid, QTextStream &out)
{
    QList<int> widths(grid.cols(), 0);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            widths[c] = qMax(widths[c], displayWidth(grid.textMatrix(r, c)));
    for (int r = 0; r < grid.rows(); ++r) {
        if (grid.rowHeight(r) == 0)
            continue; // hidden rows are not part of what the clerk sees
        QString line;
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = grid.textMatrix(r, c);
            line += text +
                    QString(widths[c] - displayWidth(text) + (c + 1 < grid.cols() ? 2 : 0), QLatin1Char(' '));
        }
        out << line.trimmed() << '\n';
    }
}

/// Opens the rules database: the given SQLite registry, which must exist, or a new one in memory.
void openDatabase(Lorvane &control, const QString &path, const QString &user)
{
    control.setConnString(path.isEmpty() ? QStringLiteral("Database=:memory:;Create=yes")
                                         : QStringLiteral("Database=\"%1\"").arg(path));
    control.InitDB();
    control.setUserID(user);
}

int runCreate(const QCommandLineParser &args, QTextStream &out, QTextStream &err)
{
    Lorvane control;
    auto scripted = std::make_unique<ScriptedUserInteraction>();
    ScriptedUserInteraction *messages = scripted.get();
    control.setUserInteraction(std::move(scripted));
    control.resize(1200, 800);

    try {
        openDatabase(control, args.value(QStringLiteral("db")), args.value(QStringLiteral("user")));
        // A count that is not a number reads as 0, so the control answers with its own message.
        control.CreateBuild(args.value(QStringLiteral("floors")).toInt(),
                            args.value(QStringLiteral("units")).toInt(), args.value(QStringLiteral("cells")),
                            args.value(QStringLiteral("spe")), args.value(QStringLiteral("spes")),
                            args.isSet(QStringLiteral("project")));
    } catch (const LorvaneDbError &error) {
        err << "lorvane-tool: " << error.what() << '\n';
        return DatabaseFailed;
    }
    for (const ScriptedUserInteraction::Message &m : messages->messages())
        err << (m.title.isEmpty() ? QString() : m.title + QStringLiteral(": ")) << m.text << '\n';
    if (!messages->messages().isEmpty())
        return Rejected;
    printCaptions(*control.grid()->model(), out);
    return Ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Building-table operations without a window.\n"
                       "Command: create  lay out a building or project and print it."));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create"));
    args.addOptions({
        {QStringLiteral("floors"), QStringLiteral("Above-ground floors (总层数)."), QStringLiteral("n")},
        {QStringLiteral("units"), QStringLiteral("Units (单元数)."), QStringLiteral("n")},
        {QStringLiteral("cells"), QStringLiteral("Rooms per floor of each unit (单元信息), e.g. 2,2,3."),
         QStringLiteral("list")},
        {QStringLiteral("spe"), QStringLiteral("Special floors (特殊楼层), e.g. -1,车库."),
         QStringLiteral("list")},
        {QStringLiteral("spes"),
         QStringLiteral("Rooms of each special floor (特殊层户数); buildings with --project."),
         QStringLiteral("list")},
        {QStringLiteral("project"), QStringLiteral("Lay out a project: one cell per building.")},
        {QStringLiteral("user"), QStringLiteral("User whose numbering rules apply."), QStringLiteral("id"),
         QStringLiteral("admin")},
        {QStringLiteral("db"),
         QStringLiteral("SQLite database holding the rules (default: a new one in memory)."),
         QStringLiteral("file")},
    });
    args.process(app);

    if (args.positionalArguments() != QStringList{QStringLiteral("create")}) {
        err << "lorvane-tool: expected the command \"create\"; see --help\n";
        return Usage;
    }
    const int code = runCreate(args, out, err);
    out.flush();
    err.flush();
    return code;
}
