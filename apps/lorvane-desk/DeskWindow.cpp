#include "DeskWindow.h"

#include "control/Lorvane.h"
#include "store/LorvaneDbError.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>

DeskWindow::DeskWindow(const Options &options, QWidget *parent)
    : QMainWindow(parent), m_control(new Lorvane(this)), m_panel(new BuildPanel(this))
{
    setWindowTitle(QStringLiteral("楼盘表 — lorvane-desk"));
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(m_control);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 1000});
    setCentralWidget(splitter);
    resize(1280, 760);

    connect(m_panel, &BuildPanel::generateRequested, this,
            [this](const BuildPanel::Request &r) { generate(r); });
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
    try {
        m_control->InitDB();
        m_control->setUserID(options.userId);
        statusBar()->showMessage(
            QStringLiteral("数据库：%1　用户：%2").arg(options.databasePath, options.userId));
    } catch (const LorvaneDbError &error) {
        reportError(QString::fromStdString(error.what()));
    }
}

bool DeskWindow::generate(const BuildPanel::Request &r)
{
    try {
        m_control->CreateBuild(r.floors, r.units, r.cellInfo, r.specialFloors, r.specialRooms, r.project);
        return true;
    } catch (const LorvaneDbError &error) {
        reportError(QString::fromStdString(error.what()));
        return false;
    }
}

void DeskWindow::reportError(const QString &text)
{
    statusBar()->showMessage(text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(this, QStringLiteral("提示"), text);
    else
        qWarning("%s", qPrintable(text));
}
