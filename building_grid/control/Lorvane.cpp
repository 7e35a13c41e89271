#include "Lorvane.h"

#include "Pagemont.h"
#include "control/BackgroundPicture.h"
#include "control/ProgressPanel.h"
#include "grid/FlexGrid.h"
#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "numbering/MapRoomRuleSource.h"
#include "numbering/StoreRoomRuleSource.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/CjkFonts.h"
#include "ui/QtUserInteraction.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <optional>

namespace {
constexpr quint32 SelectionClearedColor = 0xFFFFFF;
}

Lorvane::Lorvane(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<QtUserInteraction>(this))
{
    registerCjkFontSubstitutions();
    setFont(QFont(QStringLiteral("宋体"), 9));
    buildChildren();
    buildMenu();
    m_txtEdit->hide();
    showGridView(false);
    m_picProgress->hide();
}

Lorvane::~Lorvane() = default;

void Lorvane::buildChildren()
{
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    connect(m_grid, &FlexGrid::mousePressed, this, &Lorvane::onGridMousePressed);
    connect(m_grid, &FlexGrid::cellClicked, this, &Lorvane::onGridClicked);
    connect(m_grid, &FlexGrid::cellDoubleClicked, this, &Lorvane::onGridDoubleClicked);

    m_picBack = new BackgroundPicture(this);
    m_picBack->setObjectName(QStringLiteral("picBack"));

    m_picProgress = new QFrame(this);
    m_picProgress->setObjectName(QStringLiteral("PicProgress"));
    static_cast<QFrame *>(m_picProgress)->setFrameShape(QFrame::StyledPanel);
    m_picProgress->setAutoFillBackground(true);
    m_progressBar = new QProgressBar(m_picProgress);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    auto *progressLayout = new QVBoxLayout(m_picProgress);
    progressLayout->addWidget(m_progressBar);
    m_picProgress->resize(320, 48);

    m_txtEdit = new QLineEdit(m_grid->viewport());
    m_txtEdit->setObjectName(QStringLiteral("txtEdit"));

    m_pagemont = new Pagemont(this);
    m_pagemont->setObjectName(QStringLiteral("Pagemont1"));
    m_pagemont->hide();
}

void Lorvane::buildMenu()
{
    m_mnuFile = new QMenu(this);
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto add = [this](const char *name, const QString &caption) {
        QAction *action = m_mnuFile->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    add("mnuRoomSetup", QStringLiteral("房号命名规则设置"));
    QAction *update = add("mnuUpdate", QStringLiteral("编辑房号"));
    update->setCheckable(true);
    connect(update, &QAction::triggered, this, &Lorvane::toggleEditMode);
    m_mnuFile->addSeparator();
    add("mnuDivide", QStringLiteral("分割"));
    add("mnuUnite", QStringLiteral("合并"));
    m_mnuFile->addSeparator();
    add("mnuInsert", QStringLiteral("插入行"));
    add("mnuDelete", QStringLiteral("删除行"));
    m_mnuFile->addSeparator();
    add("mnuSave", QStringLiteral("另存为..."));
    add("mnuOpen", QStringLiteral("打开"));
    m_mnuFile->addSeparator();
    add("mnuBig", QStringLiteral("最大化"));
    add("mnuPrint", QStringLiteral("打印预览"));

    // Commands whose work is not built yet are offered greyed, never as if they ran.
    for (QAction *action : m_mnuFile->actions()) {
        if (!action->isSeparator() && action != update)
            action->setEnabled(false);
    }
}

QAction *Lorvane::menuItem(const QString &name) const
{
    return m_mnuFile->findChild<QAction *>(name);
}

void Lorvane::setUserInteraction(std::unique_ptr<UserInteraction> ui)
{
    if (ui)
        m_ui = std::move(ui);
}

void Lorvane::showGridView(bool show)
{
    m_grid->setVisible(show);
    m_picBack->setVisible(!show);
}

void Lorvane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect area = rect();
    m_grid->setGeometry(area);
    m_picBack->setGeometry(area);
    QRect progress = m_picProgress->geometry();
    progress.moveCenter(area.center());
    m_picProgress->setGeometry(progress);
}

// --- configuration and database -------------------------------------------------------

BuildingStore &Lorvane::openStore()
{
    if (!m_store || !m_store->isOpen())
        throw LorvaneDbError(QStringLiteral("InitDB"), tr("The database connection is not open."));
    return *m_store;
}

void Lorvane::InitDB()
{
    // The new connection replaces the old one only once it is fully set up: a failure leaves
    // the control exactly as it was, on its previous connection.
    auto store = std::make_unique<BuildingStore>();
    store->open(m_connString);
    // A host that named the user before the connection existed still gets the user's rules.
    if (!m_userId.isEmpty())
        store->SeedRoomRules(m_userId);
    m_store = std::move(store);
    m_editMode = false;
}

void Lorvane::setUserID(const QString &userId)
{
    m_userId = userId;
    // Hosts may set the user before InitDB; the rules are seeded once a connection exists.
    if (m_store && m_store->isOpen())
        m_store->SeedRoomRules(userId);
}

QString Lorvane::GetBuildID()
{
    if (!m_store || !m_store->isOpen())
        return QString();
    const QList<QVariantMap> rows =
        m_store->query(QStringLiteral("SelCaseLayout"), {{QStringLiteral("k"), m_keycode}});
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("幢编号")).toString();
}

// --- grid display ------------------------------------------------------------------------

void Lorvane::ClearGrid()
{
    FlexGridModel *model = m_grid->model();
    model->beginUpdate();
    model->clear();
    model->clearStructure();
    model->setRows(3);
    model->setCols(2);
    model->endUpdate();
    showGridView(false);
    m_txtEdit->hide();
}

void Lorvane::CreateBuild(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                          const QString &strSpes, bool bTotal)
{
    showGridView(true);
    m_txtEdit->hide();
    m_handChess = false;
    m_totalChess = bTotal;
    m_grid->applyPendingResize(); // columns take their width from the control's current size

    // Arguments first (they need no database), then the rules, and only then the grid: a
    // rejected call or a database failure leaves the shown layout as it was.
    MapRoomRuleSource noRules; // a project numbers its buildings without rules
    LayoutGenerator generator(*m_grid->model(), m_headers, m_floors, m_cells, *m_ui, noRules);
    if (!generator.checkArguments(nFloors, nCells, strCellInfo, strSpe, strSpes, bTotal))
        return;
    std::optional<StoreRoomRuleSource> rules;
    if (!bTotal) {
        if (!m_store || !m_store->isOpen()) {
            m_ui->message(QStringLiteral("尚未连接数据库，无法读取房号命名规则，请先连接数据库"),
                          promptTitle(), UserInteraction::Icon::Information);
            return;
        }
        rules.emplace(*m_store, m_userId);
        rules->load();
        generator.setRuleSource(*rules);
    }
    ProgressPanel progress(m_picProgress, m_progressBar);
    generator.setProgress(&progress);
    generator.createBuild(nFloors, nCells, strCellInfo, strSpe, strSpes, bTotal);
}

// Not built yet. Each says so rather than return as if it had worked: an empty layout text
// would let a host overwrite a stored layout with nothing.
QString Lorvane::ConvertToString(bool)
{
    throw LorvaneNotAvailable(QStringLiteral("ConvertToString"));
}

void Lorvane::OpenFromDB(bool)
{
    throw LorvaneNotAvailable(QStringLiteral("OpenFromDB"));
}

void Lorvane::AutoGetRoom(int, int, const QString &, const QString &, const QString &, bool)
{
    throw LorvaneNotAvailable(QStringLiteral("AutoGetRoom"));
}

void Lorvane::SetColor(bool)
{
    throw LorvaneNotAvailable(QStringLiteral("SetColor"));
}

QString Lorvane::ChangeChess(QString, QString, QString)
{
    throw LorvaneNotAvailable(QStringLiteral("ChangeChess"));
}

void Lorvane::SetCellColor()
{
    throw LorvaneNotAvailable(QStringLiteral("SetCellColor"));
}

// --- mouse and menu ----------------------------------------------------------------------

void Lorvane::onGridMousePressed(Qt::MouseButton button, const QPoint &pos)
{
    if (button == Qt::RightButton)
        showContextMenu(pos);
    else
        clearMergeSelection();
}

void Lorvane::showContextMenu(const QPoint &pos)
{
    if (m_connString.isEmpty())
        return;
    menuItem(QStringLiteral("mnuUpdate"))->setChecked(m_editMode);
    const bool buildingLayout = !m_totalChess;
    for (const char *name : {"mnuRoomSetup", "mnuUpdate", "mnuDivide", "mnuUnite"})
        menuItem(QLatin1String(name))->setVisible(m_rightMouseEdit);
    for (const char *name : {"mnuInsert", "mnuDelete"})
        menuItem(QLatin1String(name))->setVisible(m_rightMouseEdit && buildingLayout);
    // popup() rather than exec(): the menu must never block the host's event loop.
    m_mnuFile->popup(m_grid->viewport()->mapToGlobal(pos));
}

void Lorvane::clearMergeSelection()
{
    FlexGridModel *model = m_grid->model();
    model->beginUpdate();
    for (const cCell &cell : std::as_const(m_cellSelNodes)) {
        // A host may hand over cells the grid does not hold; painting "the current cell"
        // for them would whiten a cell nobody selected.
        if (cell.row < 0 || cell.row >= model->rows() || cell.col < 0 || cell.col >= model->cols())
            continue;
        model->setRow(cell.row);
        model->setCol(cell.col);
        model->setCellBackColor(SelectionClearedColor);
    }
    model->endUpdate();
    m_cellSelNodes = cCellList();
}

void Lorvane::toggleEditMode()
{
    m_editMode = !m_editMode;
    if (!m_editMode)
        m_txtEdit->hide();
}

void Lorvane::onGridClicked(int row, int col)
{
    m_lastRow = row;
    m_lastCol = col;
    try {
        m_lastValue = clickValue(row, col);
    } catch (const LorvaneDbError &error) {
        m_lastValue.clear();
        m_ui->message(QString::fromStdString(error.what()), promptTitle(), UserInteraction::Icon::Critical);
    }
    emit Click(m_lastRow, m_lastCol, m_lastValue);
}

QString Lorvane::clickValue(int row, int col)
{
    const QString caption = m_grid->model()->textMatrix(row, col).trimmed();
    if (!m_handChess)
        return caption;
    for (const cCell &cell : m_cells) {
        if (cell.row == row && cell.col == col && !cell.RoomId.isEmpty())
            return cell.RoomId;
    }
    if (!m_store || !m_store->isOpen())
        return QString();
    const QList<QVariantMap> rows =
        m_store->query(QStringLiteral("SelRoomInBuilding"),
                       {{QStringLiteral("b"), GetBuildID()}, {QStringLiteral("r"), caption}});
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("房间编号")).toString();
}

void Lorvane::onGridDoubleClicked()
{
    emit DblClick(m_lastRow, m_lastCol, m_lastValue);
}
