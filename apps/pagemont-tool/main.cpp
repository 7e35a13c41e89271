// pagemont-tool: pagination and the print layout file, checked from outside.
//
//   pagemont-tool layout INPUT -o OUT.ptlx     lays out INPUT with the current print settings
//   pagemont-tool list FILE                     prints every item of a print layout file
//   pagemont-tool pdf INPUT -o OUT.pdf          renders INPUT (a layout file or a table) to PDF
//
// INPUT is a CSV file (first line the titles; UTF-8 or GBK). The settings are those of
// PAGEMONT_SETTINGS_DIR, or of --settings DIR. Messages of the printing control go to
// standard error and make the exit code non-zero.

#include "Inputs.h"

#include "interaction/PrintInteraction.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "printing/PageOutput.h"
#include "settings/LayoutSettings.h"
#include "settings/PrintSettings.h"
#include "settings/PrintSettingsError.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

enum ExitCode { Ok = 0, Failed = 1, Usage = 64 };

/// Messages to standard error; questions are answered no, file choosers cancelled.
class ConsoleInteraction : public PrintInteraction
{
public:
    explicit ConsoleInteraction(QTextStream &err) : m_err(err) {}

    void message(const QString &text, const QString &, Icon) override
    {
        m_err << "pagemont-tool: " << text << '\n';
    }
    bool question(const QString &text, const QString &title) override
    {
        message(text, title, Icon::Question);
        return false;
    }
    QString openFileName(const QString &, const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &) override { return QString(); }

private:
    QTextStream &m_err;
};

/// Lays out the table input into admin's pages; false with the reason told on err.
bool layOutTable(BuildAdmin &admin, const QString &input, QTextStream &err)
{
    LayoutSettings settings;
    try {
        settings = LayoutSettings::read(PrintSettings());
    } catch (const PrintSettingsError &error) {
        err << "pagemont-tool: " << error.what() << '\n';
        return false;
    }
    QString error;
    std::optional<TextGrid> grid = Inputs::read(input, settings, error);
    if (!grid) {
        err << "pagemont-tool: " << error << '\n';
        return false;
    }
    BuildAdmin::setPrnGridStartRow(1);
    if (!admin.doPreview(*grid)) {
        err << "pagemont-tool: " << input << " has no printable column\n";
        return false;
    }
    return true;
}

int runPdf(const QString &input, const QString &output, QTextStream &err)
{
    ConsoleInteraction messages(err);
    BuildAdmin admin;
    admin.setInteraction(&messages);
    const bool terminal = isatty(STDERR_FILENO);
    if (terminal)
        QObject::connect(&admin, &BuildAdmin::progress, [&err](int value, int maximum) {
            err << "\rlaying out " << value << " / " << maximum << Qt::flush;
        });
    const bool ok = input.endsWith(QLatin1String(".ptlx"), Qt::CaseInsensitive)
                        ? admin.OpenFile(input)
                        : layOutTable(admin, input, err);
    if (!ok)
        return Failed;
    PageOutput::Progress progress;
    if (terminal)
        // Pages finish on several threads at once, so the count moves in steps of any size.
        progress = [&err, shown = -1](int done, int total) mutable {
            if (done != shown && (done / 50 != shown / 50 || done == total))
                err << "\rwriting page " << done << " / " << total << "    " << Qt::flush;
            shown = done;
        };
    const bool written =
        PageOutput::writePdf(admin.pages(), admin.myWidth(), admin.myHeight(), output, progress);
    if (terminal)
        err << '\n';
    if (!written) {
        err << "pagemont-tool: cannot write " << output << '\n';
        return Failed;
    }
    return Ok;
}

int runLayout(const QString &input, const QString &output, QTextStream &err)
{
    ConsoleInteraction messages(err);
    BuildAdmin admin;
    admin.setInteraction(&messages);
    if (!layOutTable(admin, input, err) || !admin.SaveFile(output))
        return Failed;
    // Telling the user about pages beyond the file's limit is a message, but the file is good.
    return Ok;
}

void printPage(const PageStore::Page &page, int number, QTextStream &out)
{
    out << "page " << number << '\n';
    for (const Lineobj &l : page.lines) {
        out << "line (" << l.pt1.x << ',' << l.pt1.y << ")-(" << l.pt2.x << ',' << l.pt2.y
            << ") width=" << l.LineWidth << " style=" << l.LineStyle << " color=" << l.LineColor
            << " fill=" << l.FillStyle << '/' << l.FillColor << '\n';
    }
    for (const Textobj &t : page.texts) {
        out << "text (" << t.pt.x << ',' << t.pt.y << ") font=\"" << t.prnFont.Name
            << "\" size=" << QString::number(t.prnFont.Size) << " bold=" << int(t.prnFont.Bold)
            << " italic=" << int(t.prnFont.Italic) << " color=" << t.ForeColor << " \"" << t.Str << "\"\n";
    }
}

int runList(const QString &file, QTextStream &out, QTextStream &err)
{
    ConsoleInteraction messages(err);
    BuildAdmin admin;
    admin.setInteraction(&messages);
    if (!admin.OpenFile(file))
        return Failed;
    out << "paper " << admin.myWidth() << " x " << admin.myHeight() << " twips, " << admin.Totalpages()
        << " pages\n";
    for (int p = 1; p <= admin.Totalpages(); ++p)
        printPage(admin.pages().page(p), p, out);
    return Ok;
}

} // namespace

int main(int argc, char **argv)
{
    // A command-line tool never needs a display; fonts are all it takes from the GUI.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("pagemont-tool"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lays out a table as print pages and lists print layout files.\n\n"
                       "  layout INPUT -o OUT.ptlx   INPUT: %1\n"
                       "  list FILE                  every item of every page\n"
                       "  pdf INPUT -o OUT.pdf       INPUT: a layout file (.ptlx) or as for layout")
            .arg(Inputs::suffixes().join(QStringLiteral(", "))));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("layout, list or pdf"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the input or the layout file"));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The layout or PDF file to write."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("settings"),
                      QStringLiteral("Directory of the print settings file QvConfig.ini."),
                      QStringLiteral("DIR")});
    parser.process(app);

    if (parser.isSet(QStringLiteral("settings")))
        qputenv(PrintSettings::DirectoryVariable, parser.value(QStringLiteral("settings")).toLocal8Bit());
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if (command == QLatin1String("layout") && args.size() == 2 && parser.isSet(QStringLiteral("output")))
        return runLayout(args.at(1), parser.value(QStringLiteral("output")), err);
    if (command == QLatin1String("pdf") && args.size() == 2 && parser.isSet(QStringLiteral("output")))
        return runPdf(args.at(1), parser.value(QStringLiteral("output")), err);
    if (command == QLatin1String("list") && args.size() == 2)
        return runList(args.at(1), out, err);
    err << parser.helpText();
    return Usage;
}
