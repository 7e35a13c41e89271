#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/**
 * A CUPS scheduler of the tests' own: its configuration, spool and socket in a temporary
 * directory, one queue printing through cups-pdf, CUPS_SERVER pointing at it while it lives.
 * It never touches a scheduler the machine may run. cups-pdf writes each job to ~/PDF of the
 * user who printed it.
 */
class PrivateCups
{
public:
    static constexpr const char *Queue = "PagemontTestPDF";

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    /// Empty when the scheduler and the queue are up; otherwise why not.
    QString error() const { return m_error; }
    /// Waits until the queue has no job left; false after timeoutMs.
    bool waitIdle(int timeoutMs) const;
    /// The PDF files cups-pdf wrote for jobs whose title starts with titlePrefix, in job order.
    static QStringList outputFiles(const QString &titlePrefix);

private:
    QString run(const QString &program, const QStringList &arguments) const;

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QByteArray m_previousServer;
    bool m_hadServer = false;
    QString m_error;
};
