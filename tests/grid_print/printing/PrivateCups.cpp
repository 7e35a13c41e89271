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
    if (!libcups)
        return; // not loaded yet: it will read CUPS_SERVER
    using SetServer = void (*)(const char *);
    if (auto set = reinterpret_cast<SetServer>(dlsym(libcups, "cupsSetServer")))
        set(server.isEmpty() ? nullptr : server.constData());
    dlclose(libcups);
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

QString outputDir()
{
    const passwd *user = getpwuid(getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF");
}

} // namespace

PrivateCups::PrivateCups()
{
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    const QString root = m_dir.path();
    for (const char *sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The scheduler's filters run as lp and must reach the spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    run(QStringLiteral("chown"),
        {QStringLiteral("root:lp"), root + QStringLiteral("/spool"), root + QStringLiteral("/spool/tmp")});
    run(QStringLiteral("chmod"), {QStringLiteral("1770"), root + QStringLiteral("/spool/tmp")});
    run(QStringLiteral("chmod"), {QStringLiteral("0710"), root + QStringLiteral("/spool")});
    const QString socket = root + QStringLiteral("/cups.sock");
    const QString cupsd = QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                         "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                         "<Policy default>\n <Limit All>\n  Order deny,allow\n </Limit>\n"
                                         "</Policy>\n")
                              .arg(socket);
    const QString files = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                         "SystemGroup root lpadmin\n")
                              .arg(root);
    if (!writeFile(root + QStringLiteral("/etc/cupsd.conf"), cupsd) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), files)) {
        m_error = QStringLiteral("cannot write the scheduler's configuration");
        return;
    }
    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_cupsd.start(QStringLiteral("cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/etc/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd does not start (install cups with scripts/setup): ") +
                  m_cupsd.errorString();
        return;
    }
    QDeadlineTimer deadline(15000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired())
        QThread::msleep(50);
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    pointLibcupsAt(socket.toLocal8Bit());
    m_error = run(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-v"),
                   QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                   QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")});
    if (!m_error.isEmpty())
        m_error.prepend(QStringLiteral("cannot add the cups-pdf queue (install printer-driver-cups-pdf): "));
}

PrivateCups::~PrivateCups()
{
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
    pointLibcupsAt(m_previousServer);
}

QString PrivateCups::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QLatin1Char(' ') + process.errorString() + QLatin1Char(' ') +
               QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

bool PrivateCups::waitIdle(int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), QString::fromLatin1(Queue)});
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
    prefix.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDir dir(outputDir());
    static const QRegularExpression job(QStringLiteral("job_(\\d+)\\.pdf$"));
    QStringList files;
    for (const QString &name : dir.entryList({prefix + QStringLiteral("*.pdf")}, QDir::Files))
        files.append(dir.filePath(name));
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return job.match(a).captured(1).toInt() < job.match(b).captured(1).toInt();
    });
    return files;
}
