/*
 * Shows a grid in a resizable window and fills it in slices: startCopy() asks m_makeCopy for a
 * copy job over the window's grid model, a zero-interval timer calls copySlice(), each slice steps
 * the job by kCellsPerSlice cells and moves the bar, and finishCopy() stops the timer, drops the
 * job and hides the panel. The stop button ends through the same finish path, and copyAll() runs
 * all slices without the event loop.
 */
#include "dialogs/frmBig.h"

#include "grid/FlexGrid.h"
#include "grid/FlexGridGeometry.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace lorvane {

namespace {

// Cells copied between two looks at the event loop: small enough that the progress bar moves
// and the stop button answers on a building of thousands of rooms.
constexpr int kCellsPerSlice = 2000;

} // namespace

frmBig::frmBig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBig"));
    setWindowTitle(QStringLiteral("楼盘表/Dalmora 1.1.1"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(960, 640);

    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    // The building table's own face, so that the enlarged rooms read as they do in the control.
    m_grid->setFont(QFont(QStringLiteral("宋体"), 9));

    m_picProgress = new QFrame(this);
    m_picProgress->setObjectName(QStringLiteral("PicProgress"));
    m_picProgress->setFrameShape(QFrame::StyledPanel);
    m_picProgress->setAutoFillBackground(true);
    m_progress = new QProgressBar(m_picProgress);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_cancel = new QPushButton(QStringLiteral("停止"), m_picProgress);
    m_cancel->setObjectName(QStringLiteral("cmdStop"));
    auto *row = new QHBoxLayout(m_picProgress);
    row->addWidget(m_progress, 1);
    row->addWidget(m_cancel);
    m_picProgress->resize(360, 48);
    m_picProgress->hide();
    connect(m_cancel, &QPushButton::clicked, this, &frmBig::cancelCopy);

    m_timer = new QTimer(this);
    // Interval 0 fires whenever the event loop is idle, so painting and clicks run between slices.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &frmBig::copySlice);
}

frmBig::~frmBig() = default;

int frmBig::twipsX(int twips) const
{
    return FlexGridGeometry::twipsToPixels(twips, logicalDpiX());
}

int frmBig::twipsY(int twips) const
{
    return FlexGridGeometry::twipsToPixels(twips, logicalDpiY());
}

void frmBig::place()
{
    const QRect inner = contentsRect();
    // Margins in twips: 10 from the top-left corner, 150 off the width and 400 off the height,
    // converted at the logical DPI; std::max keeps a small window from giving a negative size.
    m_grid->setGeometry(twipsX(10), twipsY(10), std::max(0, inner.width() - twipsX(150)),
                        std::max(0, inner.height() - twipsY(400)));
    m_picProgress->move((inner.width() - m_picProgress->width()) / 2,
                        (inner.height() - m_picProgress->height()) / 2);
}

void frmBig::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    place();
}

void frmBig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for restart the copy; spontaneous ones from the window system,
    // such as restoring a minimised window, leave the grid as it is.
    if (!event->spontaneous())
        startCopy();
}

void frmBig::startCopy()
{
    // Any running job is dropped first, so reopening starts from zero instead of resuming.
    m_timer->stop();
    m_job.reset();
    if (!m_makeCopy)
        return;
    m_job = m_makeCopy(*m_grid->model());
    m_progress->setRange(0, m_job->total());
    m_progress->setValue(0);
    m_picProgress->show();
    m_picProgress->raise();
    m_timer->start();
}

void frmBig::copySlice()
{
    // A timeout already queued when finishCopy() ran can still arrive; the null check ignores it.
    if (!m_job)
        return;
    const bool more = m_job->step(kCellsPerSlice);
    m_progress->setValue(m_job->done());
    if (!more)
        finishCopy();
}

void frmBig::finishCopy()
{
    m_timer->stop();
    m_job.reset(); // puts the source's current cell back
    m_picProgress->hide();
}

void frmBig::copyAll()
{
    startCopy();
    while (m_job)
        copySlice();
}

bool frmBig::isCopying() const
{
    return m_job != nullptr;
}

void frmBig::cancelCopy()
{
    finishCopy();
}

} // namespace lorvane
