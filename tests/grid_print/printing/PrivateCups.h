#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/**
 * A CUPS scheduler of the tests' own: its configuration, spool and socket in a temporary
 * directory, CUPS_SERVER pointing at it while it lives. It never touches a scheduler the
 * machine may run. Two queues:
 * - Queue prints through cups-pdf, which turns each job into PostScript and back into PDF with
 *   ghostscript, and writes it to ~/PDF of the user who printed it;
 * - PdfPrinter is a printer that takes PDF, as driverless printers do: the scheduler's filters
 *   make the copies and pick the pages, and each job's document is kept as the printer got it.
 * A third queue, RefusingPrinter, is installed but refuses every job.
 */
class PrivateCups
{
public:
    static constexpr const char *Queue = "PagemontTestPDF";
    static constexpr const char *PdfPrinter = "PagemontTestPdfPrinter";
    /// Installed, but not accepting jobs (cupsreject): every job sent to it is refused.
    static constexpr const char *RefusingPrinter = "PagemontTestRefusing";

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    /// Empty when the scheduler and the queue are up; otherwise why not.
    QString error() const { return m_error; }
    /// Waits until the queue has no job left; false after timeoutMs.
    bool waitIdle(int timeoutMs, const char *queue = Queue) const;
    /// The documents the PDF printer got, in job order.
    QStringList keptFiles() const;
    void clearKept() const;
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
