#pragma once

#include "pagemont_export.h"

#include "capture/CapturedTable.h"
#include "layoutfile/PrintLayoutFile.h"
#include "pages/PageGeometry.h"
#include "pages/PageStore.h"
#include "settings/LayoutSettings.h"
#include "types/PrintTypes.h"

#include <QDateTime>
#include <QObject>
#include <QVector>

#include <memory>

class QPainter;
class QPrinter;

namespace pagemont {

class GridSource;
class PrintInteraction;
class TextMeasurer;

/**
 * The printing engine: captures a source control into a table, lays it out into pages with
 * the current print settings, keeps the pages, and saves and opens them as print layout files.
 * The preview window holds one; the preview surface and the printer only replay its pages.
 *
 * Geometry members are twips. Pages count from 1 (Currentpage, Totalpages).
 * Messages go through the interaction port: a QtPrintInteraction unless setInteraction()
 * installs another, which the caller keeps alive.
 */
class PAGEMONT_INTERNAL_EXPORT BuildAdmin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int intTop READ intTop WRITE setIntTop)
    Q_PROPERTY(int intButtom READ intButtom WRITE setIntButtom)
    Q_PROPERTY(int intLeft READ intLeft WRITE setIntLeft)
    Q_PROPERTY(int intRight READ intRight WRITE setIntRight)
    Q_PROPERTY(int myWidth READ myWidth WRITE setMyWidth)
    Q_PROPERTY(int myHeight READ myHeight WRITE setMyHeight)
    Q_PROPERTY(int Totalpages READ Totalpages)
    Q_PROPERTY(int Currentpage READ Currentpage WRITE setCurrentpage)
    Q_PROPERTY(int m_PrintObj READ printObjValue WRITE setPrintObjValue)
    Q_PROPERTY(bool bGetText MEMBER m_bGetText)
    Q_PROPERTY(QString strSCliectRect MEMBER m_strSCliectRect)
    Q_PROPERTY(QString PageHeader MEMBER m_pageHeader)
public:
    /// Dispatch identifier of doPreview for hosts that call by number.
    static constexpr quint32 DispIdDoPreview = 0x60030049;

    explicit BuildAdmin(QObject *parent = nullptr);
    ~BuildAdmin() override;

    void setInteraction(PrintInteraction *interaction);
    PrintInteraction *interaction() const { return m_interaction; }

    /**
     * Reads the print settings, captures PrintObj as printObj() says (widths measured anew)
     * and lays it out; page 1 becomes current. Returns false, keeping the previous pages, when
     * the source has no printable column or the settings cannot be read (then with a message).
     */
    Q_INVOKABLE bool doPreview(QObject *PrintObj);
    /// The same for a flex grid given as its operations (tools, tests, benchmarks).
    bool doPreview(GridSource &grid);
    /// Captures PrintObj again keeping the stored column widths and lays it out without
    /// reading the settings again.
    Q_INVOKABLE bool ReDrawZoom(QObject *PrintObj);

    /// Every captured column width and the body font size times factor; the next ReDrawZoom
    /// lays out with them.
    void scaleTable(double factor);

    /// Writes the pages to FilePath (GBK, CR LF, replaced atomically); at most 131 pages, and
    /// the user is told how many were left out. False when the file could not be written, and
    /// when it would pass a limit of the file (PrintLayoutFile): then nothing is written.
    Q_INVOKABLE bool SaveFile(const QString &FilePath);
    /// Replaces the pages with those of FilePath; a file that is not a layout file is refused
    /// with "文件格式不正确，打开失败" and leaves no pages but one empty one. Pages and items
    /// beyond the file's limits are not read, and the user is told how many.
    Q_INVOKABLE bool OpenFile(const QString &FilePath);

    /**
     * Paints page (1-based) onto painter, whose coordinates are page twips from the paper's
     * top-left corner. The preview, printing and PDF export all paint through it.
     */
    void paintPage(int page, QPainter &painter) const;

    /**
     * Prints all pages, or those of the comma-separated list strPrintRange (see
     * PageRange::pagesToPrint), nPrintPageNum times over, each page a print job of its own, on
     * printer() with the paper and orientation of the settings read at the last layout. PDF
     * output is one file, so there the whole sequence is one document. The printer's own paper
     * and orientation are restored afterwards. Returns the pages that failed to go out (0 when
     * all went out). A page counts as sent only once its destination took it: the file was
     * written, or the spooler accepted the job.
     */
    Q_INVOKABLE int doPrint(bool bAllPrint, const QString &strPrintRange, int nPrintPageNum);
    /// Dispatch identifier of doPrint for hosts that call by number.
    static constexpr quint32 DispIdDoPrint = 0x6003003f;
    /// The printer jobs go to: the system's default printer until setPrinter names another.
    QPrinter &printer();
    /**
     * Makes printerName the destination of later jobs; an empty name means PDF output to
     * pdfPath. Each call decides the destination alone: nothing of an earlier one (a file, a
     * printer) carries over but the document name. A printer that is not installed takes no
     * job: doPrint then reports every page as not sent.
     */
    void setPrinter(const QString &printerName, const QString &pdfPath = QString());
    /// Why pages of the last doPrint did not go out; empty when all went out.
    QString lastPrintError() const { return m_lastPrintError; }

    /// The first flex-grid row captured as a record; one value for the whole process, 1 until
    /// a front end sets it.
    static int PrnGridStartRow();
    static void setPrnGridStartRow(int row);

    int intTop() const { return m_geometry.intTop; }
    void setIntTop(int twips) { m_geometry.intTop = qint16(twips); }
    int intButtom() const { return m_geometry.intButtom; }
    void setIntButtom(int twips) { m_geometry.intButtom = qint16(twips); }
    int intLeft() const { return m_geometry.intLeft; }
    void setIntLeft(int twips) { m_geometry.intLeft = qint16(twips); }
    int intRight() const { return m_geometry.intRight; }
    void setIntRight(int twips) { m_geometry.intRight = qint16(twips); }
    int myWidth() const { return m_geometry.myWidth; }
    void setMyWidth(int twips) { m_geometry.myWidth = twips; }
    int myHeight() const { return m_geometry.myHeight; }
    void setMyHeight(int twips) { m_geometry.myHeight = twips; }
    const PageGeometry &geometry() const { return m_geometry; }

    PrintObjKind printObj() const { return m_printObj; }
    void setPrintObj(PrintObjKind kind) { m_printObj = kind; }

    int Totalpages() const { return m_store.Totalpages(); }
    int Currentpage() const { return m_store.Currentpage(); }
    void setCurrentpage(int page) { m_store.setCurrentpage(page); }

    const PageStore &pages() const { return m_store; }
    /// Discards the pages, leaving one empty page.
    Q_INVOKABLE void clear()
    {
        m_store.clear();
        emit pagesChanged();
    }
    const CapturedTable &table() const { return m_table; }
    const QVector<ColPos> &columnRanges() const { return m_ranges; }
    const LayoutSettings &layoutSettings() const { return m_settings; }

    /// Fixes the date and time the date codes show (tests); the current time when invalid.
    void setPrintTime(const QDateTime &now) { m_printTime = now; }

signals:
    /// Layout or saving advanced; value counts up to maximum.
    void progress(int value, int maximum);
    /// The pages were replaced by a layout or a file.
    void pagesChanged();

private:
    int printObjValue() const { return int(m_printObj); }
    void setPrintObjValue(int kind);
    bool readSettings();
    bool layOut(CapturedTable table, bool measure);
    void reportProgress(int value, int maximum);
    void tellWhatWasCut(const PrintLayoutFile::ReadReport &report);

    void applyJobPaper(QPrinter &printer) const;

    std::unique_ptr<TextMeasurer> m_measurer;
    std::unique_ptr<QPrinter> m_printer;
    QString m_destinationError; ///< why the destination setPrinter chose cannot take jobs
    QString m_lastPrintError;
    std::unique_ptr<PrintInteraction> m_ownInteraction;
    PrintInteraction *m_interaction = nullptr;
    PageStore m_store;
    PageGeometry m_geometry;
    LayoutSettings m_settings;
    CapturedTable m_table;
    QVector<ColPos> m_ranges;
    PrintObjKind m_printObj = PrintObjKind::MSHFlexGrid;
    bool m_bGetText = false;
    QString m_strSCliectRect = QStringLiteral("small");
    QString m_pageHeader;
    QDateTime m_printTime;
    qint64 m_lastEvents = 0;
};

} // namespace pagemont
