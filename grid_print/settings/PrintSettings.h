#pragma once

#include "pagemont_export.h"

#include <QList>
#include <QString>

#include <utility>

namespace pagemont {

/**
 * The print settings file "QvConfig.ini", shared by every program on the machine that prints
 * through the control.
 *
 * Location: the directory named by the environment variable PAGEMONT_SETTINGS_DIR when it is
 * set (tests and the demo use their own), otherwise the shared directory chosen when the
 * library was installed. A missing file is created with the defaults of SettingsDefaults.
 *
 * Nothing is cached: each read opens the file, so a change written by one program is seen by
 * every other at its next read. Writes are read-modify-write under a lock file beside the
 * settings file and replace the file atomically, so concurrent writers never lose each
 * other's keys or leave a half-written file.
 */
class PAGEMONT_INTERNAL_EXPORT PrintSettings
{
public:
    using Change = std::pair<QString, QString>;

    static constexpr char DirectoryVariable[] = "PAGEMONT_SETTINGS_DIR";
    /// A settings file is a few kilobytes; a larger one is refused unread (PrintSettingsError)
    /// and never written, so that a header of megabytes cannot reach every page of every job.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    /// The settings in the shared location.
    PrintSettings();
    /// The settings in the given file (tools and tests).
    explicit PrintSettings(const QString &filePath);

    static QString directory();
    static QString defaultFilePath();
    QString filePath() const { return m_path; }

    /// One setting, trimmed; empty when no line holds the key. Throws PrintSettingsError.
    QString value(const QString &key) const;
    /// The file's decoded text as it stands; the defaults when the file is missing and cannot
    /// be created. Throws PrintSettingsError when the file exists but cannot be read.
    QString fileText() const;
    /// The settings lines with empty and quote lines dropped (SettingsText::normalise).
    QString readAll() const;

    /**
     * Rewrites the line of each key in changes; keys the file lacks are not added. Line breaks
     * in values become blanks, since a value has to stay on its key's line. Returns false when
     * the file could not be locked, read or replaced, or would pass MaxFileBytes; it then keeps
     * its old contents.
     */
    bool write(const QList<Change> &changes) const;
    bool write(const QString &key, const QString &value) const { return write({{key, value}}); }

    /// Creates the file with the defaults when it does not exist; false when that failed.
    bool ensureExists() const;

    /// A flag's value text: "1" or "0".
    static QString flag(bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); }

private:
    bool createLocked() const;

    QString m_path;
};

} // namespace pagemont
