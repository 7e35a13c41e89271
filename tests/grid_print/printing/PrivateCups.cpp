/*
 * Starts a cupsd of its own under a temporary directory, installs three queues on it and lets
 * tests wait for jobs and collect the PDFs they produce. The constructor builds the directories,
 * configuration, programs and PPD, starts cupsd, waits for its socket, points CUPS_SERVER and any
 * loaded libcups at it, then adds the queues; the first failure stops it and leaves the reason in
 * m_error. The destructor stops cupsd and restores the previous server. cups-pdf jobs land in
 * ~/PDF for outputFiles, keep jobs in the kept directory for keptFiles and clearKept.
 */
#include "printing/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace {

/// Qt's print support may have talked to CUPS already in this process, and libcups keeps the
/// server it found then; tell it the new one where libcups is loaded.
void pointLibcupsAt(const QByteArray &server)
{
    // Qt's print plugin loads libcups privately: find it by name, without loading it.
    void *libcups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD returns null when the library is not already in the process, and then loads
    // nothing.
    if (!libcups)
        return; // not loaded yet: it will read CUPS_SERVER
    using SetServer = void (*)(const char *);
    // A missing symbol skips the call. An empty server becomes a null pointer; the destructor
    // passes an empty value when CUPS_SERVER was unset before.
    if (auto set = reinterpret_cast<SetServer>(dlsym(libcups, "cupsSetServer")))
        set(server.isEmpty() ? nullptr : server.constData());
    // Balances the dlopen above; the library was already loaded elsewhere, so it stays loaded.
    dlclose(libcups);
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // A negative write result counts as failure; an empty text still counts as written.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

/// The scheduler's programs, with one more backend: "keep" writes each job's document, as the
/// queue's filters made it, to <directory of the device URI>/job-<number>.pdf.
bool setUpPrograms(const QString &bin)
{
    // Mirrors the system server-bin directory: every entry but backend is a symlink, and backend
    // becomes a real directory of symlinks so keep can sit beside the system backends.
    const QString system = QStringLiteral("/usr/lib/cups");
    if (!QDir(bin).mkpath(QStringLiteral("backend")))
        return false;
    // Any link that cannot be made, for instance because the name already exists, fails the whole
    // setup.
    for (const QString &entry : QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("backend") &&
            !QFile::link(system + QLatin1Char('/') + entry, bin + QLatin1Char('/') + entry))
            return false;
    }
    const QDir backends(system + QStringLiteral("/backend"));
    for (const QString &entry : backends.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (!QFile::link(backends.filePath(entry), bin + QStringLiteral("/backend/") + entry))
            return false;
    }
    // With no arguments the script answers the scheduler's device listing; otherwise $1 is the job
    // number and $6 the file, or standard input when absent. The device URI minus "keep:" is the
    // target directory, so "keep:/tmp/x/kept" writes job 7 to /tmp/x/kept/job-7.pdf.
    const QString keep = bin + QStringLiteral("/backend/keep");
    // Owner-only, so the scheduler runs it as root and it can write where the tests read.
    return writeFile(
               keep,
               QStringLiteral(
                   "#!/bin/sh\n"
                   "if [ $# -eq 0 ]; then echo 'direct keep \"Unknown\" \"Keeps each job\"'; exit 0; fi\n"
                   "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > "
                   "\"${DEVICE_URI#keep:}/job-$1.pdf\"\n")) &&
           QFile::setPermissions(keep,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

/// The cups-pdf description with the one change a PDF printer has: it takes the PDF as the
/// filters leave it instead of PostScript, and makes the copies itself.
bool writePdfPrinterPpd(const QString &path)
{
    // Fails when the cups-pdf package's PPD is not installed.
    QFile source(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QString ppd = QString::fromLatin1(source.readAll());
    static const QRegularExpression filter(QStringLiteral("^\\*% cupsFilter:.*$"),
                                           QRegularExpression::MultilineOption);
    // Without the commented filter line there is nothing to replace, and the copy is refused
    // instead of being left as a PostScript printer.
    if (!ppd.contains(filter))
        return false;
    // Each matching line becomes two directives: a cupsFilter2 entry that takes
    // application/vnd.cups-pdf to application/pdf at cost 0 with no filter program, and manual
    // copies.
    ppd.replace(filter, QStringLiteral("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
                                       "*cupsManualCopies: True"));
    return writeFile(path, ppd);
}

/// Files ordered by the job number that pattern's first group finds in each name.
QStringList inJobOrder(QStringList files, const QRegularExpression &pattern)
{
    // Compares job numbers, not names: job-9.pdf sorts before job-10.pdf, which a plain name sort
    // reverses. A name the pattern does not match sorts as job 0.
    std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
        return pattern.match(a).captured(1).toInt() < pattern.match(b).captured(1).toInt();
    });
    return files;
}

QString outputDir()
{
    // cups-pdf writes into the printing user's home directory, so it comes from the password
    // database, with HOME as the fallback when the user has no entry.
    const passwd *user = getpwuid(getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF");
}

} // namespace

PrivateCups::PrivateCups()
{
    // Both are saved before anything changes CUPS_SERVER, so the destructor can tell unset from
    // set to empty.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    const QString root = m_dir.path();
    // kept is where the keep backend of both keep queues writes.
    for (const char *sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "kept"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The scheduler's filters run as lp and must reach the spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    // Group lp lets the filters, running as lp, into the spool; 1770 makes spool/tmp
    // group-writable and sticky, 0710 lets the group only pass through spool.
    run(QStringLiteral("chown"),
        {QStringLiteral("root:lp"), root + QStringLiteral("/spool"), root + QStringLiteral("/spool/tmp")});
    run(QStringLiteral("chmod"), {QStringLiteral("1770"), root + QStringLiteral("/spool/tmp")});
    run(QStringLiteral("chmod"), {QStringLiteral("0710"), root + QStringLiteral("/spool")});
    const QString socket = root + QStringLiteral("/cups.sock");
    // Listens only on a Unix socket inside the temporary directory; the Location allows every
    // client and the default policy's Limit All adds no requirement, so lpadmin and cupsreject
    // work without authentication.
    const QString cupsd = QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                         "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                         "<Policy default>\n <Limit All>\n  Order deny,allow\n </Limit>\n"
                                         "</Policy>\n")
                              .arg(socket);
    // Every path cupsd writes to lies under root, and ServerBin points at the mirrored bin so the
    // keep backend is found.
    const QString files = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                         "SystemGroup root lpadmin\nServerBin %1/bin\n")
                              .arg(root);
    // cups-files.conf sits in root rather than etc; cupsd is given its path with -s.
    if (!writeFile(root + QStringLiteral("/etc/cupsd.conf"), cupsd) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), files)) {
        m_error = QStringLiteral("cannot write the scheduler's configuration");
        return;
    }
    if (!setUpPrograms(root + QStringLiteral("/bin")) ||
        !writePdfPrinterPpd(root + QStringLiteral("/pdf-printer.ppd"))) {
        m_error = QStringLiteral("cannot set up the scheduler's programs and the PDF printer "
                                 "(install cups and printer-driver-cups-pdf with scripts/setup)");
        return;
    }
    // cupsd's error output goes straight to the test's stderr instead of collecting unread.
    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground as this QProcess's child, so the destructor can stop it.
    m_cupsd.start(QStringLiteral("cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/etc/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd does not start (install cups with scripts/setup): ") +
                  m_cupsd.errorString();
        return;
    }
    // cupsd creates the socket once it listens; the loop polls every 50 ms for up to 15 s and goes
    // on either way, so a socket that never appears surfaces as the lpadmin error below.
    QDeadlineTimer deadline(15000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired())
        QThread::msleep(50);
    // Set after the socket exists, so programs started by run() and the code under test in this
    // process reach this scheduler.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // Qt may already hold libcups with the server it found earlier.
    pointLibcupsAt(socket.toLocal8Bit());
    // -E enables the queue and makes it accept jobs; the "cups-pdf:/" device uses the cups-pdf
    // backend linked from the system directory.
    m_error = run(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-v"),
                   QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                   QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")});
    if (!m_error.isEmpty()) {
        m_error.prepend(QStringLiteral("cannot add the cups-pdf queue (install printer-driver-cups-pdf): "));
        return;
    }
    // The edited PPD makes the filters deliver PDF and the copies to the keep backend.
    m_error = run(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), QString::fromLatin1(PdfPrinter), QStringLiteral("-v"),
                   QStringLiteral("keep:") + root + QStringLiteral("/kept"), QStringLiteral("-P"),
                   root + QStringLiteral("/pdf-printer.ppd"), QStringLiteral("-E")});
    if (!m_error.isEmpty()) {
        m_error.prepend(QStringLiteral("cannot add the PDF printer queue: "));
        return;
    }
    // Same device and PPD as PdfPrinter; cupsreject then makes it refuse every job while it stays
    // installed.
    m_error = run(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), QString::fromLatin1(RefusingPrinter), QStringLiteral("-v"),
                   QStringLiteral("keep:") + root + QStringLiteral("/kept"), QStringLiteral("-P"),
                   root + QStringLiteral("/pdf-printer.ppd"), QStringLiteral("-E")});
    if (m_error.isEmpty())
        m_error = run(QStringLiteral("cupsreject"), {QString::fromLatin1(RefusingPrinter)});
    // Covers a failure of either lpadmin or cupsreject.
    if (!m_error.isEmpty())
        m_error.prepend(QStringLiteral("cannot add the refusing queue: "));
}

PrivateCups::~PrivateCups()
{
    // Skipped when the constructor returned before cupsd started or cupsd has already exited; kill
    // follows only if terminate has not ended it within 10 s.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    // Restores libcups too; an empty previous value reaches cupsSetServer as a null pointer.
    pointLibcupsAt(m_previousServer);
}

QString PrivateCups::run(const QString &program, const QStringList &arguments) const
{
    // Returns an empty string on success; otherwise the program name, Qt's error text and the
    // program's standard error, which the constructor stores as m_error. Failing to start, running
    // past 30 s, crashing or a non-zero exit all count as failure.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QLatin1Char(' ') + process.errorString() + QLatin1Char(' ') +
               QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

bool PrivateCups::waitIdle(int timeoutMs, const char *queue) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        // lpstat -o lists the queue's unfinished jobs, so empty output means idle. An lpstat that
        // does not finish in 10 s counts as busy, and the loop retries every 200 ms until the
        // deadline.
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), QString::fromLatin1(queue)});
        if (lpstat.waitForFinished(10000) && lpstat.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(200);
    }
    return false;
}

QStringList PrivateCups::outputFiles(const QString &titlePrefix)
{
    // cups-pdf writes blanks as underscores and ends the name with the job's number.
    QString prefix = titlePrefix;
    // A prefix "Grid test" matches files named "Grid_test*.pdf".
    prefix.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDir dir(outputDir());
    static const QRegularExpression job(QStringLiteral("job_(\\d+)\\.pdf$"));
    QStringList files;
    // ~/PDF is not cleared here, so earlier jobs with the same prefix are listed too.
    for (const QString &name : dir.entryList({prefix + QStringLiteral("*.pdf")}, QDir::Files))
        files.append(dir.filePath(name));
    return inJobOrder(files, job);
}

QStringList PrivateCups::keptFiles() const
{
    const QDir dir(m_dir.filePath(QStringLiteral("kept")));
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("job-*.pdf")}, QDir::Files))
        files.append(dir.filePath(name));
    static const QRegularExpression job(QStringLiteral("job-(\\d+)\\.pdf$"));
    return inJobOrder(files, job);
}

void PrivateCups::clearKept() const
{
    // Only job-*.pdf files are removed; a removal that fails is ignored.
    for (const QString &file : keptFiles())
        QFile::remove(file);
}
