#include "Commands.h"

#include "CaptionPrinter.h"

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "grid/FlexGridModel.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"
#include "store/StatementCatalogue.h"
#include "ui/ScriptedUserInteraction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

// The libraries' classes by their short names.
using namespace lorvane;

namespace LorvaneTool {
namespace {

/// A control with a scripted user interaction, so that its messages can go to standard error.
/// The text of a connection string that starts with one of its keys; a SQLite file otherwise.
bool isConnectionString(const QString &registry)
{
    static const QRegularExpression leadingKey(
        QStringLiteral("^\\s*(driver|database|data source|initial catalog|provider|host|server|dsn)\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    return leadingKey.match(registry).hasMatch();
}

/// The registry of --db as a connection string, built with the parser's own quoting: a path is
/// only ever a value.
QString connectionFor(const QString &registry)
{
    if (registry.isEmpty())
        return QStringLiteral("Database=:memory:;Create=yes");
    return isConnectionString(registry) ? registry : ConnectionString::forSqliteFile(registry);
}

class Session
{
public:
    Session()
    {
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        m_messages = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(1200, 800); // columns take their width from the control's size
    }

    /// Opens the registry: a connection string, a SQLite file, which must exist, or a new one in memory.
    void openDatabase(const QString &registry, const QString &user)
    {
        control.setConnString(connectionFor(registry));
        control.InitDB();
        control.setUserID(user);
    }

    /// Copies the control's messages to @p err; true when it showed none.
    bool quiet(QTextStream &err) const
    {
        for (const ScriptedUserInteraction::Message &m : m_messages->messages())
            err << (m.title.isEmpty() ? QString() : m.title + QStringLiteral(": ")) << m.text << '\n';
        return m_messages->messages().isEmpty();
    }

    /// Lays out the building (or project) of @p o; false when the control refused it.
    bool generate(const Options &o, QTextStream &err)
    {
        // A count that is not a number reads as 0, so the control answers with its own message.
        control.CreateBuild(o.floors, o.units, o.cells, o.specialFloors, o.specialCounts, o.project);
        return quiet(err);
    }

    /// True when the registry has a filing row for the case, of the kind @p project asks for.
    bool caseExists(const QString &caseNumber, bool project)
    {
        return control.store()->cases().filedBuilding(caseNumber, project).has_value();
    }

    const FlexGridModel &grid() const { return *control.grid()->model(); }

    Lorvane control;

private:
    ScriptedUserInteraction *m_messages = nullptr;
};

/// Runs a command, turning a database error or a refusal into its message and exit code.
template <typename Command> int guarded(QTextStream &err, Command command)
{
    try {
        return command();
    } catch (const LorvaneDbError &error) {
        err << "lorvane-tool: " << QString::fromStdString(error.what()) << '\n';
        return DatabaseFailed;
    } catch (const LorvaneError &refused) {
        err << "lorvane-tool: " << refused.text() << '\n';
        return Rejected;
    }
}

/// Checks what save-db and load-db need before the registry is touched; with @p mayFile a
/// missing case is filed for a new building.
int openCase(Session &session, const Options &o, QTextStream &err, bool mayFile = false)
{
    if (o.database.isEmpty() || o.caseNumber.isEmpty()) {
        err << "lorvane-tool: this command needs --db REGISTRY and --case K\n";
        return Usage;
    }
    session.openDatabase(o.database, o.user);
    if (mayFile && !session.caseExists(o.caseNumber, o.project))
        session.control.store()->layout().fileNewCase(o.caseNumber, o.project);
    if (!session.caseExists(o.caseNumber, o.project)) {
        err << "lorvane-tool: " << o.database << " has no " << (o.project ? "project " : "building ")
            << "case " << o.caseNumber << (o.project ? "" : " (a project case needs --project)") << '\n';
        return Rejected;
    }
    session.control.setKeycode(o.caseNumber);
    return Ok;
}

} // namespace

int runCreate(const Options &o, QTextStream &out, QTextStream &err)
{
    Session session;
    return guarded(err, [&]() -> int {
        session.openDatabase(o.database, o.user);
        if (!session.generate(o, err))
            return Rejected;
        printCaptions(session.grid(), out);
        return Ok;
    });
}

int runText(const Options &o, QTextStream &out, QTextStream &err)
{
    Session session;
    return guarded(err, [&]() -> int {
        session.openDatabase(o.database, o.user);
        if (!session.generate(o, err))
            return Rejected;
        const QString text = session.control.ConvertToString(o.project);
        if (text.isEmpty()) {
            err << "lorvane-tool: the layout has no rooms to write\n";
            return Rejected;
        }
        out << text;
        return Ok;
    });
}

int runOpen(const QString &path, QTextStream &out, QTextStream &err)
{
    Session session;
    session.control.LoadLayoutFile(path);
    if (!session.quiet(err))
        return Rejected;
    printCaptions(session.grid(), out);
    return Ok;
}

int runSaveDb(const Options &o, QTextStream &out, QTextStream &err)
{
    Session session;
    return guarded(err, [&]() -> int {
        if (const int code = openCase(session, o, err, o.newCase); code != Ok)
            return code;
        if (!session.generate(o, err))
            return Rejected;
        session.control.AutoGetRoom(o.floors, o.units, o.cells, o.specialFloors, o.specialCounts, o.project);
        if (!session.quiet(err))
            return Rejected;
        CaseReader &cases = session.control.store()->cases();
        if (o.project)
            out << "project case " << o.caseNumber << ": "
                << qlonglong(cases.projectBuildings(o.caseNumber).size()) << " buildings after writing\n";
        else
            out << "case " << o.caseNumber << ": " << qlonglong(cases.caseRooms(o.caseNumber).size())
                << " rooms after writing\n";
        return Ok;
    });
}

int runLoadDb(const Options &o, QTextStream &out, QTextStream &err)
{
    Session session;
    return guarded(err, [&]() -> int {
        if (const int code = openCase(session, o, err); code != Ok)
            return code;
        session.control.OpenFromDB(o.project);
        if (!session.quiet(err))
            return Rejected;
        session.control.SetColor(o.project);
        if (!session.quiet(err))
            return Rejected;
        // Only the rooms (or a project's buildings) carry a colour; floor and unit headers do not.
        QSet<quint64> rooms;
        for (const cCell &cell : session.control.Cells())
            rooms.insert(quint64(quint32(cell.row)) << 32 | quint32(cell.col));
        const FlexGridModel &grid = session.grid();
        printCaptions(grid, out, [&](int r, int c) -> QString {
            if (!rooms.contains(quint64(quint32(r)) << 32 | quint32(c)) || grid.textMatrix(r, c).isEmpty())
                return QString();
            return QLatin1Char('[') + colorLabel(grid.cell(r, c).backColor) + QLatin1Char(']');
        });
        return Ok;
    });
}

int runStatements(QTextStream &out)
{
    const StatementCatalogue &catalogue = StatementCatalogue::instance();
    for (const QString &label : catalogue.labels()) {
        const Statement *statement = catalogue.find(label);
        const QJsonObject line{{QStringLiteral("label"), label},
                               {QStringLiteral("sql"), statement->positionalSql}};
        // Compact JSON escapes line breaks, so one statement is always one line.
        out << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) << '\n';
    }
    return Ok;
}

} // namespace LorvaneTool
