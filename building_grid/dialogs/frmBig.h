#pragma once

#include "lorvane_export.h"

#include "handoff/GridCopy.h"

#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lorvane {

class FlexGrid;

/**
 * "楼盘表/Dalmora 1.1.1": the building table enlarged in a window of its own. Each time the
 * window is shown it copies its source grid again, a slice at a time, with a progress bar and a
 * button that stops the copy; the source is only read.
 */
class LORVANE_INTERNAL_EXPORT frmBig : public QDialog
{
    Q_OBJECT
public:
    explicit frmBig(QWidget *parent = nullptr);
    ~frmBig() override;

    /// The grid to show; any grid with the grid operations serves. It must outlive the window.
    template <typename Source> void setSource(Source &source)
    {
        m_makeCopy = [&source](FlexGridModel &target) { return makeGridCopy(source, target); };
    }

    FlexGrid *grid() const { return m_grid; }
    QProgressBar *progressBar() const { return m_progress; }
    /// Copies the whole source now, without the event loop (what showing the window starts).
    void copyAll();
    /// Whether a copy started by showing the window is still running.
    bool isCopying() const;
    /// Stops a running copy; the cells copied so far stay.
    void cancelCopy();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startCopy();
    void copySlice();
    void finishCopy();
    void place();
    int twipsX(int twips) const;
    int twipsY(int twips) const;

    FlexGrid *m_grid = nullptr;
    QFrame *m_picProgress = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_timer = nullptr;
    std::function<std::unique_ptr<GridCopyJob>(FlexGridModel &)> m_makeCopy;
    std::unique_ptr<GridCopyJob> m_job;
};

} // namespace lorvane
