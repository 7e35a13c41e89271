// lorvane-sampledata FILE.db|CONNSTRING [--seed N]: creates the registry tables in an SQLite file
// or on a database server (a connection string such as "Driver=QPSQL;Host=...;Database=...") and
// fills them with the sample registry, so that the demo and manual tests have a known building.

#include "SampleRegistry.h"

#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTextStream>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

/// A file path, or a connection string when it holds '='; either asks for creation.
QString connectionFor(const QString &target)
{
    // Making a registry is what this tool is for, so it asks for creation explicitly.
    if (target.contains(u'='))
        return target + QStringLiteral(";Create=yes");
    return ConnectionString::forSqliteFile(target, true);
}

int fillFile(const QString &path, quint32 seed)
{
    BuildingStore store;
    store.open(connectionFor(path));
    QSqlDatabase db = store.database();
    if (!SampleRegistry::isEmpty(db)) {
        err() << "The registry already holds buildings; nothing was written." << Qt::endl;
        return 1;
    }
    const SampleRegistry::Summary s = SampleRegistry::fill(db, seed);
    // A connection string may carry a password: it is not echoed.
    const QString shown = path.contains(u'=') ? QStringLiteral("the server's registry") : path;
    out() << "Sample registry written to " << shown << " (seed " << seed << ")\n"
          << "  buildings: " << s.buildings << ", floors: " << s.floors << ", rooms: " << s.rooms
          << ", cases: " << s.cases << "\n"
          << "  building cases: " << s.buildingCases.join(QStringLiteral(", ")) << "\n"
          << "  open first:     " << s.defaultCase << "\n"
          << "  project case:   " << s.projectCase << "\n"
          << "  estate listing: " << s.estateCase << " (listed in 楼盘表)" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lorvane-sampledata"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a new registry database with sample buildings."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE.db|CONNSTRING"),
                                 QStringLiteral("SQLite file, or a server's connection string, to fill"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generator."),
                                        QStringLiteral("N"), QStringLiteral("2005"));
    parser.addOption(seedOption);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    bool seedOk = false;
    const quint32 seed = parser.value(seedOption).toUInt(&seedOk);
    if (args.size() != 1 || !seedOk) {
        err() << "usage: lorvane-sampledata FILE.db|CONNSTRING [--seed N]  (N a non-negative integer)"
              << Qt::endl;
        return 2;
    }
    try {
        return fillFile(args.first(), seed);
    } catch (const LorvaneDbError &e) {
        err() << "database error: " << QString::fromStdString(e.what()) << Qt::endl;
        return 1;
    }
}
