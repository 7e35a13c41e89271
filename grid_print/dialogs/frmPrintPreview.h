#pragma once

#include "pagemont_export.h"

#include "dialogs/PrintParameters.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QProgressBar;
class QDialog;
class QToolBar;

namespace pagemont {

class BuildAdmin;
class PreviewSurface;

/**
 * The preview window: one per process, modeless. It shows BuildAdmin1's pages on a
 * PreviewSurface under a toolbar (band "toolshow") of zoom, page navigation, arrangements,
 * the settings dialogs, printing, layout files and closing. Every command first leaves pan
 * mode and sets ReSetLeftTop. Modal dialogs run through runModal, which tests replace.
 */
class PAGEMONT_INTERNAL_EXPORT frmPrintPreview : public QMainWindow
{
    Q_OBJECT
public:
    enum class Command {
        Appearance,
        Refresh,
        ZoomOut,
        ZoomIn,
        FirstPage,
        PreviousPage,
        NextPage,
        LastPage,
        OnePage,
        WholePage,
        TwoPages,
        FourPages,
        AllPages,
        Pan,
        PageSetup,
        Print,
        ExportPdf,
        Open,
        Save,
        Clear,
        Largest,
        Smallest,
        Close,
        Band
    };
    Q_ENUM(Command)

    /// The window of the process, made on first use over admin (kept by the caller).
    static frmPrintPreview *instance(BuildAdmin *admin);
    /// The window of the process when one is open, else null.
    static frmPrintPreview *existing();
    ~frmPrintPreview() override;

    BuildAdmin *BuildAdmin1() const { return m_admin; }
    PreviewSurface *surface() const { return m_surface; }
    QComboBox *cmbScala() const { return m_zoom; }
    QComboBox *pageBox() const { return m_pages; }
    QToolBar *toolshow() const { return m_band; }
    /// The bar that shows how far a long layout has got; hidden between layouts.
    QProgressBar *progressBar() const { return m_progress; }
    QAction *action(Command command) const { return m_actions.value(command); }

    /// Records source and its kind, lays it out and refreshes the toolbar.
    void preview(QObject *source);
    /// Lays the recorded source out again with the settings as they are now.
    void rebuild();
    void redrawZoom();
    void print(const QString &printer, const PrintParameters::Job &job);
    /// Writes the laid-out pages to a PDF file the clerk names, for a desk without a printer.
    void exportPdf();
    /// Shows in the zoom box the scale the surface draws at now.
    void showScale();
    /// Shows @p count pages side by side from the current one, never more than the job has.
    void showArrangement(int count);
    void run(Command command);

    /// Shows a modal dialog; exec() unless replaced (tests answer without a window).
    std::function<int(QDialog &)> runModal;
    /// Makes the settings dialogs of Page setup and Appearance; each may be left unset.
    std::function<QDialog *(QWidget *parent)> makePageSetup;
    std::function<QDialog *(QWidget *parent)> makeAppearance;

private:
    explicit frmPrintPreview(BuildAdmin *admin);
    void buildToolbar();
    void refreshPages();
    void showWindow(int first, int count);
    void chooseZoom(int index);
    void choosePage(int index);
    void showSettingsDialog(const std::function<QDialog *(QWidget *)> &make);

    BuildAdmin *m_admin;
    PreviewSurface *m_surface;
    QToolBar *m_band;
    QComboBox *m_zoom;
    QComboBox *m_pages;
    QProgressBar *m_progress;
    QHash<Command, QAction *> m_actions;
    QPointer<QObject> m_source;
    bool m_updating = false;
};

} // namespace pagemont
