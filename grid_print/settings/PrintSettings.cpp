/*
 * Reads and rewrites the shared print settings file. Its directory comes from an environment
 * variable or, when that is unset, from beside the loaded library. Reading creates the file from
 * the defaults when it is missing, falls back to the default text when it cannot be created, and
 * throws PrintSettingsError when an existing file cannot be read. Creating and writing both run
 * under a lock file next to the settings file and recheck under that lock, so read-modify-write
 * cycles from several programs run one after another. Every write goes through a size-bounded file
 * write.
 */
#include "settings/PrintSettings.h"

#include "encoding/TextFileCodec.h"
#include "files/BoundedFile.h"
#include "settings/PrintSettingsError.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <dlfcn.h>

namespace pagemont {

#ifndef PAGEMONT_SETTINGS_INSTALL_DIR
#define PAGEMONT_SETTINGS_INSTALL_DIR "/etc/pagemont"
#endif
#ifndef PAGEMONT_SETTINGS_FROM_LIBDIR
#define PAGEMONT_SETTINGS_FROM_LIBDIR "../etc/pagemont"
#endif

namespace {

const QString FileName = QStringLiteral("QvConfig.ini");

/**
 * Holds the settings file's lock for one read-modify-write. QLockFile::tryLock(timeout) backs
 * off from 100 ms upwards, far too coarse for a file rewritten in a millisecond, so this polls
 * with short sleeps instead.
 */
class SettingsLock
{
public:
    explicit SettingsLock(const QString &settingsPath) : m_lock(settingsPath + QStringLiteral(".lock"))
    {
        // A lock older than 10 s may be taken as stale and broken. The loop gives up after 10 s,
        // or at once when the lock file cannot be made for lack of permission, and then leaves
        // isLocked false.
        m_lock.setStaleLockTime(10000);
        QDeadlineTimer deadline(10000);
        while (!(m_locked = m_lock.tryLock(0))) {
            if (m_lock.error() == QLockFile::PermissionError || deadline.hasExpired())
                return;
            // Waits 0.5 ms between tries.
            QThread::usleep(500);
        }
    }
    bool isLocked() const { return m_locked; }

private:
    QLockFile m_lock;
    bool m_locked = false;
};

bool replaceFile(const QString &path, const QString &text)
{
    // Only a Done outcome counts as success; every other outcome gives false.
    return lorvanecommon::BoundedFile::writeText(path, text, PrintSettings::MaxFileBytes) ==
           lorvanecommon::BoundedFile::Outcome::Done;
}

/// The installed directory, found from where this library is: an installation under any prefix
/// uses its own copy. The configured path when the library's location is unknown.
QString installedDirectory()
{
    Dl_info info{};
    // dladdr on a function of this library gives the loaded library's path. For a library in
    // "<prefix>/lib/", the default relative path yields "<prefix>/etc/pagemont". A relative or
    // unknown path falls back to the configured directory.
    if (dladdr(reinterpret_cast<void *>(&installedDirectory), &info) && info.dli_fname) {
        const QFileInfo library(QString::fromLocal8Bit(info.dli_fname));
        if (library.isAbsolute())
            return QDir::cleanPath(library.absolutePath() + QLatin1Char('/') +
                                   QStringLiteral(PAGEMONT_SETTINGS_FROM_LIBDIR));
    }
    return QStringLiteral(PAGEMONT_SETTINGS_INSTALL_DIR);
}

QString readExisting(const QString &path)
{
    using lorvanecommon::BoundedFile::Outcome;
    Outcome outcome = Outcome::Done;
    QString reason;
    const std::optional<QByteArray> bytes =
        lorvanecommon::BoundedFile::read(path, PrintSettings::MaxFileBytes, &outcome, &reason);
    // A file over the limit gets a reason that names the limit, in place of the one the read gave.
    if (outcome == Outcome::TooLarge)
        reason = QStringLiteral("it is larger than %1")
                     .arg(lorvanecommon::BoundedFile::sizeText(PrintSettings::MaxFileBytes));
    if (!bytes)
        throw PrintSettingsError(QStringLiteral("Cannot read the print settings file %1: %2")
                                     .arg(QDir::toNativeSeparators(path), reason),
                                 path);
    return lorvanecommon::TextFileCodec::decode(*bytes);
}

QString oneLine(QString value)
{
    // The CR LF pair is replaced first so that it becomes one space, not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

PrintSettings::PrintSettings() : m_path(defaultFilePath()) {}

PrintSettings::PrintSettings(const QString &filePath) : m_path(filePath) {}

QString PrintSettings::directory()
{
    // The variable is read on every call, so a change to it takes effect at once; the installed
    // directory is worked out only on the first call.
    const QString fromEnvironment = qEnvironmentVariable(DirectoryVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    static const QString installed = installedDirectory();
    return installed;
}

QString PrintSettings::defaultFilePath()
{
    return QDir(directory()).filePath(FileName);
}

QString PrintSettings::value(const QString &key) const
{
    return SettingsText::lookup(fileText(), key);
}

QString PrintSettings::fileText() const
{
    // A missing file that cannot be created gives the default text instead of an error; a file
    // that exists but cannot be read throws.
    if (!QFileInfo::exists(m_path) && !ensureExists())
        return SettingsDefaults::fileText();
    return readExisting(m_path);
}

QString PrintSettings::readAll() const
{
    return SettingsText::normalise(fileText());
}

bool PrintSettings::ensureExists() const
{
    if (QFileInfo::exists(m_path))
        return true;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    SettingsLock lock(m_path);
    if (!lock.isLocked())
        return false;
    return createLocked();
}

bool PrintSettings::createLocked() const
{
    // Another program may have created it while this one waited for the lock.
    if (QFileInfo::exists(m_path))
        return true;
    return replaceFile(m_path, SettingsDefaults::fileText());
}

bool PrintSettings::write(const QList<Change> &changes) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    SettingsLock lock(m_path);
    // createLocked runs under the same lock as the rewrite, so the file exists before it is read.
    if (!lock.isLocked() || !createLocked())
        return false;
    QString text;
    // A read failure here is reported as false instead of being thrown.
    try {
        text = SettingsText::normalise(readExisting(m_path));
    } catch (const PrintSettingsError &) {
        return false;
    }
    // Changes are applied in list order to the normalised text, and each value is flattened to one
    // line first.
    for (const Change &change : changes)
        text = SettingsText::replaceKey(text, change.first, oneLine(change.second));
    return replaceFile(m_path, SettingsText::fileText(text));
}

} // namespace pagemont
