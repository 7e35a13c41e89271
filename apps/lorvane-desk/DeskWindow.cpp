#include "DeskWindow.h"

#include "CasePanel.h"
#include "DeskInteraction.h"

#include "LorvaneError.h"
#include "control/Lorvane.h"
#include "store/BuildingStore.h"
#include "ui/QtUserInteraction.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

DeskWindow::DeskWindow(const Options &options, QWidget *parent)
    : QMainWindow(parent), m_control(new Lorvane(this)), m_panel(new BuildPanel(this)),
      m_cases(new CasePanel(this))
{
    setWindowTitle(QStringLiteral("楼盘表 — lorvane-desk"));
    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(m_panel);
    sideLayout->addWidget(m_cases);
    sideLayout->addStretch();
    auto *splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_control);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 1000});
    setCentralWidget(splitter);
    resize(1280, 760);

    // Without a display a modal box would wait forever: the control's questions get "no" and
    // its messages land in the status bar.
    std::unique_ptr<UserInteraction> inner;
    if (headless())
        inner = std::make_unique<ScriptedUserInteraction>();
    else
        inner = std::make_unique<QtUserInteraction>(m_control);
    auto ui = std::make_unique<DeskInteraction>(std::move(inner), [this](const QString &text) {
        statusBar()->showMessage(text);
        if (headless())
            qWarning("%s", qPrintable(text));
    });
    m_ui = ui.get();
    m_control->setUserInteraction(std::move(ui));

    connect(m_panel, &BuildPanel::generateRequested, this,
            [this](const BuildPanel::Request &r) { generate(r); });
    connect(m_cases, &CasePanel::openCaseRequested, this, [this](const CaseEntry &e) { openCase(e); });
    connect(m_cases, &CasePanel::saveCaseRequested, this, [this](const CaseEntry &e) { saveToCase(e); });
    connect(m_cases, &CasePanel::openFileRequested, this, &DeskWindow::openLayoutFile);
    connect(m_cases, &CasePanel::saveFileRequested, this, &DeskWindow::saveLayoutFile);
    connect(m_control, &Lorvane::Click, this, [this](int row, int col, const QString &value) {
        statusBar()->showMessage(QStringLiteral("行 %1，列 %2：%3").arg(row).arg(col).arg(value));
    });
    connectDatabase(options);
}

void DeskWindow::connectDatabase(const Options &options)
{
    m_control->setAppPath(QFileInfo(options.databasePath).absolutePath());
    m_control->setConnString(QStringLiteral("Driver=QSQLITE;Database=\"%1\"").arg(options.databasePath));
    m_control->setKeycode(options.keycode);
    const bool connected = guarded([&] {
        m_control->InitDB();
        m_control->setUserID(options.userId);
    });
    if (!connected)
        return;
    reloadCases();
    m_cases->selectCase(options.keycode);
    statusBar()->showMessage(
        QStringLiteral("数据库：%1　用户：%2").arg(options.databasePath, options.userId));
}

void DeskWindow::reloadCases()
{
    const QString current = m_cases->selectedCase().number;
    guarded([&] {
        BuildingStore *store = m_control->store();
        m_cases->setCases(store ? listCases(store->database()) : QList<CaseEntry>(), current);
    });
}

bool DeskWindow::generate(const BuildPanel::Request &r)
{
    const bool done = guarded([&] {
        m_control->CreateBuild(r.floors, r.units, r.cellInfo, r.specialFloors, r.specialRooms, r.project);
    });
    // A refused request leaves the shown layout as it was, generated or not.
    if (done)
        m_generated = r;
    return done;
}

bool DeskWindow::openCase(const CaseEntry &entry)
{
    m_cases->selectCase(entry.number);
    m_control->setKeycode(entry.number);
    const bool done = guarded([&] {
        m_control->OpenFromDB(entry.project);
        m_control->SetColor(entry.project);
    });
    m_generated.reset(); // whatever is shown now came from the registry, not from the panel
    if (done)
        statusBar()->showMessage(QStringLiteral("已打开案卷 %1，按权利状态着色").arg(entry.caption()));
    return done;
}

bool DeskWindow::saveToCase(const CaseEntry &entry)
{
    // AutoGetRoom writes the shape it is given beside the shown layout: the two must agree.
    if (!m_generated || m_generated->project != entry.project) {
        statusBar()->showMessage(entry.project ? QStringLiteral("请先生成项目楼盘，再写入项目案卷")
                                               : QStringLiteral("请先生成楼盘，再写入案卷"));
        return false;
    }
    const BuildPanel::Request r = *m_generated;
    m_control->setKeycode(entry.number);
    const bool done = guarded([&] {
        m_control->AutoGetRoom(r.floors, r.units, r.cellInfo, r.specialFloors, r.specialRooms, r.project);
        m_control->SetColor(r.project);
    });
    if (done)
        statusBar()->showMessage(QStringLiteral("楼盘已写入案卷 %1").arg(entry.caption()));
    return done;
}

void DeskWindow::openLayoutFile()
{
    const int before = m_ui->messageCount();
    guarded([&] { m_control->menuItem(QStringLiteral("mnuOpen"))->trigger(); });
    // A layout read from a file has no shape the panel knows; a refused file changed nothing.
    if (m_ui->messageCount() == before)
        m_generated.reset();
}

void DeskWindow::saveLayoutFile()
{
    guarded([&] { m_control->menuItem(QStringLiteral("mnuSave"))->trigger(); });
}

bool DeskWindow::guarded(const std::function<void()> &command)
{
    const int before = m_ui->messageCount();
    try {
        command();
    } catch (const LorvaneError &error) {
        reportError(QString::fromStdString(error.what()));
        return false;
    }
    return m_ui->messageCount() == before;
}

void DeskWindow::reportError(const QString &text)
{
    statusBar()->showMessage(text);
    if (!headless())
        QMessageBox::critical(this, QStringLiteral("提示"), text);
    else
        qWarning("%s", qPrintable(text));
}
