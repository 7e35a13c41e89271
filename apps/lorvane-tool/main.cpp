// lorvane-tool: runs the building table's operations without a window.
//
//   lorvane-tool create  BUILDING            the generated layout as rows of captions
//   lorvane-tool text    BUILDING            its layout text
//   lorvane-tool open    FILE.lvg            the captions of a layout file
//   lorvane-tool save-db BUILDING --db REGISTRY --case K [--new-case]   writes the building into case K
//   lorvane-tool load-db --db REGISTRY --case K [--project] the case's captions with room colours
//   lorvane-tool statements                  the statement catalogue, one JSON object a line
//
// where BUILDING is --floors N --units N --cells 2,2,3 [--spe=-1,车库] [--spes 6,3] [--project]
// [--user U] [--db FILE]. The control's own messages go to standard error and make the exit
// code non-zero.

#include "Commands.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {

using namespace LorvaneTool;

const char *const kDescription =
    "Building-table operations without a window.\n"
    "Commands:\n"
    "  create           lay out a building or project and print its captions\n"
    "  text             lay it out and print its layout text (UTF-8, CR LF line ends)\n"
    "  open FILE        print the captions of a layout file\n"
    "  save-db          lay it out and write it into case --case of registry --db (AutoGetRoom);\n"
    "                   the case must exist; prints how many rooms the case holds afterwards\n"
    "  load-db          open case --case of registry --db (OpenFromDB, SetColor) and print its\n"
    "                   captions, each room followed by its colour in brackets: [查封] sealed or\n"
    "                   restricted, [抵押] mortgaged, [租赁] leased, [登记] registered, [备案] filed,\n"
    "                   [无] no state (white), [#RRGGBB] any other colour\n"
    "Exit codes: 0 done, 1 refused (the message is on standard error), 2 database error, 64 usage.";

void addOptions(QCommandLineParser &args)
{
    args.setApplicationDescription(QString::fromUtf8(kDescription));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("create, text, open FILE, save-db, load-db or statements"));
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
        {QStringLiteral("project"), QStringLiteral("A project: one cell per building; a project case.")},
        {QStringLiteral("user"), QStringLiteral("User whose numbering rules apply."), QStringLiteral("id"),
         QStringLiteral("admin")},
        {QStringLiteral("db"),
         QStringLiteral(
             "Registry: a SQLite file, which must exist, or a connection string such as "
             "\"Driver=QPSQL;Host=h;Database=d;User=u\" (create and text: default a new one in memory)."),
         QStringLiteral("registry")},
        {QStringLiteral("new-case"),
         QStringLiteral("save-db: file the case --case for a new building when the "
                        "registry has none.")},
        {QStringLiteral("case"), QStringLiteral("Case number (受理编号) for save-db and load-db."),
         QStringLiteral("K")},
    });
}

Options readOptions(const QCommandLineParser &args)
{
    Options o;
    o.floors = args.value(QStringLiteral("floors")).toInt();
    o.units = args.value(QStringLiteral("units")).toInt();
    o.cells = args.value(QStringLiteral("cells"));
    o.specialFloors = args.value(QStringLiteral("spe"));
    o.specialCounts = args.value(QStringLiteral("spes"));
    o.project = args.isSet(QStringLiteral("project"));
    o.user = args.value(QStringLiteral("user"));
    o.database = args.value(QStringLiteral("db"));
    o.caseNumber = args.value(QStringLiteral("case"));
    o.newCase = args.isSet(QStringLiteral("new-case"));
    return o;
}

int run(const QStringList &positional, const Options &o, QTextStream &out, QTextStream &err)
{
    const QString command = positional.value(0);
    if (command == QLatin1String("open") && positional.size() == 2)
        return runOpen(positional[1], out, err);
    if (positional.size() == 1) {
        if (command == QLatin1String("create"))
            return runCreate(o, out, err);
        if (command == QLatin1String("text"))
            return runText(o, out, err);
        if (command == QLatin1String("save-db"))
            return runSaveDb(o, out, err);
        if (command == QLatin1String("load-db"))
            return runLoadDb(o, out, err);
        if (command == QLatin1String("statements"))
            return runStatements(out);
    }
    err << "lorvane-tool: expected one of create, text, open FILE, save-db, load-db, statements; see "
           "--help\n";
    return Usage;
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
    addOptions(args);
    args.process(app);

    const int code = run(args.positionalArguments(), readOptions(args), out, err);
    out.flush();
    err.flush();
    return code;
}
