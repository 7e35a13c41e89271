#pragma once

#include <QString>

class QTextStream;

namespace LorvaneTool {

enum ExitCode { Ok = 0, Rejected = 1, DatabaseFailed = 2, Usage = 64 };

/// The options every command reads; the building fields are those of CreateBuild.
struct Options
{
    int floors = 0;
    int units = 0;
    QString cells;
    QString specialFloors;
    QString specialCounts;
    bool project = false;
    QString user;
    QString database; ///< SQLite file or connection string; empty means a new registry in memory
    QString caseNumber;
    bool newCase = false; ///< save-db files the case when the registry has none
};

/// Prints a generated layout as rows of captions.
int runCreate(const Options &options, QTextStream &out, QTextStream &err);
/// Prints the layout text of a generated layout, CR LF as the text has them.
int runText(const Options &options, QTextStream &out, QTextStream &err);
/// Prints the captions of a layout file.
int runOpen(const QString &path, QTextStream &out, QTextStream &err);
/// Writes a generated layout into an existing case of a registry and says what the case holds.
int runSaveDb(const Options &options, QTextStream &out, QTextStream &err);
/// Prints the captions of a case of a registry, each room followed by its colour.
int runLoadDb(const Options &options, QTextStream &out, QTextStream &err);
/**
 * Prints every statement of the data store's catalogue as it goes to the driver, one JSON object
 * per line: {"label":"...","sql":"..."} with '?' placeholders, so that a script can check them.
 */
int runStatements(QTextStream &out);

} // namespace LorvaneTool
