/*
 * Main window of the desk: the build panel and case panel on the left, the Lorvane control on the
 * right. It turns panel signals into control commands and database writes. Every command runs
 * through guarded(), which counts a thrown LorvaneError, or any message the control shows during
 * the command, as failure. m_shownShape remembers the shape behind the displayed layout so
 * saveToCase can pass AutoGetRoom the right numbers. The shape comes from generation or from the
 * case, and becomes unknown after a file is opened. Before a layout is replaced or the window
 * closes, mayLeaveLayout asks about unsaved edits and may write them to the case first.
 */
#include "DeskWindow.h"

#include "CasePanel.h"
#include "DeskInteraction.h"

#include "LorvaneError.h"
#include "control/Lorvane.h"
#include "dialogs/QtUserInteraction.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

bool headless()
{
    // The offscreen platform is how a run without a display is recognised.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

// Passing no port lets the constructor below choose one from the platform.
DeskWindow::DeskWindow(const Options &options, QWidget *parent) : DeskWindow(options, nullptr, parent) {}

DeskWindow::DeskWindow(const Options &options, std::unique_ptr<UserInteraction> interaction, QWidget *parent)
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
    // Fits a 1366 × 768 desk and, at 150 %, a 1920 × 1080 one (1280 × 720 logical), frame and
    // task bar included.
    resize(1200, 660);

    // Without a display a modal box would wait forever: the control's questions get "no" and
    // its messages land in the status bar.
    std::unique_ptr<UserInteraction> inner = std::move(interaction);
    // Precedence: a port passed in, else the scripted port when offscreen, else real dialogs.
    // m_askInDialogs is set only for the last, so askAboutUnsaved uses a QMessageBox only then.
    if (!inner && headless())
        inner = std::make_unique<ScriptedUserInteraction>();
    if (!inner) {
        inner = std::make_unique<QtUserInteraction>(m_control);
        m_askInDialogs = true;
    }
    auto ui = std::make_unique<DeskInteraction>(std::move(inner), [this](const QString &text) {
        statusBar()->showMessage(text);
        if (headless())
            qWarning("%s", qPrintable(text));
    });
    // m_ui is a non-owning pointer, since the unique_ptr moves to the control on the next line. It
    // is kept to read messageCount and to ask questions.
    m_ui = ui.get();
    m_control->setUserInteraction(std::move(ui));

    connect(m_panel, &BuildPanel::generateRequested, this,
            [this](const BuildPanel::Request &r) { generate(r); });
    connect(m_cases, &CasePanel::openCaseRequested, this, [this](const CaseEntry &e) { openCase(e); });
    connect(m_cases, &CasePanel::saveCaseRequested, this, [this](const CaseEntry &e) { saveToCase(e); });
    connect(m_cases, &CasePanel::openFileRequested, this, &DeskWindow::openLayoutFile);
    connect(m_cases, &CasePanel::saveFileRequested, this, &DeskWindow::saveLayoutFile);
    // openLayoutFile compares this counter before and after to see whether a file actually
    // replaced the layout.
    connect(m_control, &Lorvane::LayoutChanged, this, [this] { ++m_layoutChanges; });
    // A command of the control's own menu is a new action too: the old news goes.
    connect(m_control->contextMenu(), &QMenu::aboutToShow, statusBar(), &QStatusBar::clearMessage);
    connect(m_control, &Lorvane::Click, this, [this](int row, int col, const QString &value) {
        statusBar()->showMessage(QStringLiteral("行 %1，列 %2：%3").arg(row).arg(col).arg(value));
    });
    connectDatabase(options);
}

void DeskWindow::connectDatabase(const Options &options)
{
    m_control->setAppPath(QFileInfo(options.databasePath).absolutePath());
    m_control->setConnString(ConnectionString::forSqliteFile(options.databasePath));
    m_control->setKeycode(options.keycode);
    const bool connected = guarded([&] {
        m_control->InitDB();
        m_control->setUserID(options.userId);
    });
    // After a failed connection the case list stays empty; guarded has already reported the error.
    if (!connected)
        return;
    reloadCases();
    // Selects the startup keycode when it is among the listed cases.
    m_cases->selectCase(options.keycode);
    statusBar()->showMessage(
        QStringLiteral("数据库：%1　用户：%2").arg(options.databasePath, options.userId));
}

void DeskWindow::reloadCases()
{
    // The selection is kept across the reload by case number. With no store the list becomes
    // empty.
    const QString current = m_cases->selectedCase().number;
    guarded([&] {
        BuildingStore *store = m_control->store();
        m_cases->setCases(store ? listCases(store->database()) : QList<CaseEntry>(), current);
    });
}

bool DeskWindow::generate(const BuildPanel::Request &r)
{
    if (!mayLeaveLayout())
        return false;
    const bool done = guarded([&] {
        m_control->CreateBuild(r.floors, r.units, r.cellInfo, r.specialFloors, r.specialRooms, r.project);
    });
    // A refused request leaves the shown layout as it was, generated or not.
    if (done) {
        // The shape is remembered only when the control accepted the request.
        m_shownShape = r;
        statusBar()->showMessage(QStringLiteral("已生成楼盘：%1 层，%2 个单元").arg(r.floors).arg(r.units));
    }
    return done;
}

bool DeskWindow::openCase(const CaseEntry &entry)
{
    if (!mayLeaveLayout())
        return false;
    m_cases->selectCase(entry.number);
    // The control gets the case number before OpenFromDB, which takes no number of its own.
    m_control->setKeycode(entry.number);
    const bool done = guarded([&] {
        m_control->OpenFromDB(entry.project);
        m_control->SetColor(entry.project);
        // Read after the control has opened the case. Any failure resets the shape to unknown.
        m_shownShape = storedShape(m_control->store()->database(), entry);
    });
    if (!done)
        m_shownShape.reset();
    else
        statusBar()->showMessage(QStringLiteral("已打开案卷 %1，按权利状态着色").arg(entry.caption()));
    return done;
}

bool DeskWindow::saveToCase(const CaseEntry &entry)
{
    // Three checks come before the store is touched, each leaving a status message and returning
    // false: a non-empty layout, a matching project flag and a connected store.
    if (m_control->Cells().isEmpty()) {
        statusBar()->showMessage(QStringLiteral("没有可以写入案卷的楼盘"));
        return false;
    }
    // A project's layout is one cell per building: it belongs in a project case, and only there.
    if (m_control->bTotalChess() != entry.project) {
        statusBar()->showMessage(entry.project ? QStringLiteral("显示的不是项目楼盘，不能写入项目案卷")
                                               : QStringLiteral("显示的是项目楼盘，不能写入楼盘案卷"));
        return false;
    }
    if (!m_control->store()) {
        statusBar()->showMessage(QStringLiteral("尚未连接数据库，不能写入案卷"));
        return false;
    }
    m_control->setKeycode(entry.number);
    const bool done = guarded([&] {
        BuildingStore &store = *m_control->store();
        // The shown shape is used when known. Otherwise, e.g. after opening a file, the case's
        // stored shape is read.
        const BuildPanel::Request r = m_shownShape ? *m_shownShape : storedShape(store.database(), entry);
        // The rooms and the text the case is reopened from land together or not at all.
        BuildingStore::Transaction t(store);
        // AutoGetRoom and storeLayoutText run inside the transaction, and an exception from either
        // leaves before commit.
        m_control->AutoGetRoom(r.floors, r.units, r.cellInfo, r.specialFloors, r.specialRooms, r.project);
        storeLayoutText(store.database(), entry, m_control->ConvertToString(r.project));
        t.commit();
        // The modified flag is cleared only after the commit, so a failed write still counts as
        // unsaved.
        m_control->setModified(false);
        m_shownShape = r;
        m_control->SetColor(r.project);
    });
    if (done) {
        m_cases->selectCase(entry.number);
        statusBar()->showMessage(QStringLiteral("楼盘已写入案卷 %1").arg(entry.caption()));
    }
    return done;
}

bool DeskWindow::mayLeaveLayout()
{
    // An unmodified layout can be left without asking.
    if (!m_control->Modified())
        return true;
    const QString keycode = m_control->Keycode();
    switch (askAboutUnsaved(keycode)) {
    case Unsaved::Stay:
        return false;
    case Unsaved::Discard:
        return true;
    case Unsaved::Save:
        break;
    }
    const CaseEntry shown = findCase(m_cases->cases(), keycode);
    // Save succeeds only when the shown keycode is a listed case and writing it works; otherwise
    // the layout stays.
    return !shown.number.isEmpty() && saveToCase(shown);
}

DeskWindow::Unsaved DeskWindow::askAboutUnsaved(const QString &keycode)
{
    const QString text =
        keycode.isEmpty()
            ? QStringLiteral("显示的楼盘尚未写入案卷，修改将丢失。")
            : QStringLiteral("显示的楼盘已修改，尚未写入案卷 %1。是否先写入案卷？").arg(keycode);
    // Without dialogs a single yes/no decides: yes with a keycode means Save, anything else means
    // Discard. Stay is never chosen this way.
    if (!m_askInDialogs)
        return m_ui->question(text, QStringLiteral("提示")) && !keycode.isEmpty() ? Unsaved::Save
                                                                                  : Unsaved::Discard;
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), text, QMessageBox::NoButton, this);
    QPushButton *save =
        keycode.isEmpty() ? nullptr : box.addButton(QStringLiteral("写入案卷"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("不写入"), QMessageBox::DestructiveRole);
    QPushButton *stay = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save ? save : stay);
    box.exec();
    if (save && box.clickedButton() == save)
        return Unsaved::Save;
    // Closing the box without a button, or pressing cancel, gives Stay.
    return box.clickedButton() == discard ? Unsaved::Discard : Unsaved::Stay;
}

void DeskWindow::closeEvent(QCloseEvent *event)
{
    if (mayLeaveLayout())
        event->accept();
    else
        event->ignore();
}

void DeskWindow::openLayoutFile()
{
    if (!mayLeaveLayout())
        return;
    const int before = m_layoutChanges;
    // The control's own menu item runs the file dialog and the reading of the file.
    guarded([&] { m_control->menuItem(QStringLiteral("mnuOpen"))->trigger(); });
    // A layout read from a file has no shape the panel knows; a refused file changed nothing.
    if (m_layoutChanges != before) {
        m_shownShape.reset();
        statusBar()->showMessage(QStringLiteral("已打开楼盘文件"));
    }
}

void DeskWindow::saveLayoutFile()
{
    guarded([&] { m_control->menuItem(QStringLiteral("mnuSave"))->trigger(); });
}

bool DeskWindow::guarded(const std::function<void()> &command)
{
    // The status bar tells what happened last: a new command starts it afresh.
    statusBar()->clearMessage();
    // A message shown during the command makes it fail even without an exception, e.g. when the
    // control refuses a request with a message.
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
    // Without a display the error goes to the log instead of a modal box.
    if (!headless())
        QMessageBox::critical(this, QStringLiteral("提示"), text);
    else
        qWarning("%s", qPrintable(text));
}
