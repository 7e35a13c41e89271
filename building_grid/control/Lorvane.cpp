/*
 * Hosts the building table: a grid view over m_document, a background picture shown while no
 * building is displayed, a centred progress panel, an in-place line editor on the grid's viewport,
 * a print control and a context menu. Each host call builds its own helper for that one call, such
 * as a generator, loader, saver or colorer. The helper works over the document, the store and the
 * user interaction port, and reports through a local ProgressPanel. Methods that need the database
 * go through openStore, which throws. Menu and key commands go through runEdit, which turns
 * database errors into messages. Mouse presses pass the event filter first, then settle any open
 * edit before they select, clear or open the menu. m_modified records whether the shown layout
 * differs from the registry.
 */
#include "Lorvane.h"

#include "GridOperationsSource.h"
#include "Pagemont.h"
#include "control/BackgroundPicture.h"
#include "control/ProgressPanel.h"
#include "dialogs/QtUserInteraction.h"
#include "editing/EditCommands.h"
#include "editing/InPlaceEdit.h"
#include "fonts/CjkFonts.h"
#include "grid/FlexGrid.h"
#include "grid/FlexGridModel.h"
#include "handoff/PrintHandOff.h"
#include "layout/LayoutGenerator.h"
#include "layouttext/GridRescan.h"
#include "layouttext/LayoutDrawer.h"
#include "layouttext/LayoutFile.h"
#include "layouttext/LayoutText.h"
#include "layouttext/LayoutTextCheck.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"
#include "loading/CaseLoader.h"
#include "loading/StatusColorer.h"
#include "model/BuildingShape.h"
#include "numbering/MapRoomRuleSource.h"
#include "numbering/RoomRuleForm.h"
#include "numbering/StoreRoomRuleSource.h"
#include "saving/BuildingSaver.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace lorvane {

Lorvane::Lorvane(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<QtUserInteraction>(this)),
      m_edit(std::make_unique<InPlaceEdit>())
{
    lorvanecommon::registerCjkFontSubstitutions();
    // Printing reads the grid through its plain operations; once per process is enough.
    static const bool gridReadable =
        (Pagemont::registerGridReader(FlexGrid::staticMetaObject,
                                      [](QObject *grid) -> std::unique_ptr<GridSource> {
                                          // The source holds the passed grid by reference, so it
                                          // may only be used while that grid exists.
                                          return std::make_unique<GridOperationsSource<FlexGrid>>(
                                              *static_cast<FlexGrid *>(grid));
                                      }),
         true);
    // The variable exists only so the registration runs once; Q_UNUSED silences the warning for
    // it.
    Q_UNUSED(gridReadable);
    setFont(QFont(QStringLiteral("宋体"), 9));
    // The children come before the menu, because buildMenu installs filters on the grid's viewport
    // and on the line editor.
    buildChildren();
    buildMenu();
    m_txtEdit->hide();
    // The control starts on the background picture with no progress panel shown.
    showGridView(false);
    m_picProgress->hide();
}

Lorvane::~Lorvane()
{
    // The view goes before the document whose grid it shows, and it goes while this control is
    // still whole: its viewport would otherwise report its own destruction to a filter that
    // asks the half-destroyed view for that viewport.
    FlexGrid *grid = std::exchange(m_grid, nullptr);
    // m_grid is already null here, so eventFilter's null check ignores any event the viewport
    // sends while it is deleted.
    grid->viewport()->removeEventFilter(this);
    m_txtEdit->removeEventFilter(this);
    delete grid;
}

void Lorvane::markLayoutChanged()
{
    // The flag is set before the signal, so a slot that reads Modified sees true.
    m_modified = true;
    emit LayoutChanged();
}

void Lorvane::buildChildren()
{
    // The view shows the document's own model. This is why m_document must outlive it and the
    // destructor deletes the view first.
    m_grid = new FlexGrid(&m_document.grid(), this);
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
    // The panel keeps this fixed size; resizeEvent only moves it to the centre.
    m_picProgress->resize(320, 48);

    // The editor is a child of the viewport, so startInPlaceEdit places it in viewport
    // coordinates.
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
    // Each action gets an object name so that menuItem, and through it showContextMenu, can find
    // it.
    const auto add = [this](const char *name, const QString &caption) {
        QAction *action = m_mnuFile->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction *roomSetup = add("mnuRoomSetup", QStringLiteral("房号命名规则设置"));
    connect(roomSetup, &QAction::triggered, this, &Lorvane::editRoomRules);
    QAction *update = add("mnuUpdate", QStringLiteral("编辑房号"));
    update->setCheckable(true);
    connect(update, &QAction::triggered, this, &Lorvane::toggleEditMode);
    m_mnuFile->addSeparator();
    QAction *divide = add("mnuDivide", QStringLiteral("分割"));
    connect(divide, &QAction::triggered, this, [this] {
        // Hiding the editor drops any typed text uncommitted. Commit and settle treat a hidden
        // editor as closed.
        m_txtEdit->hide();
        // This uses the cell of the right press that opened the menu.
        runEdit([this](EditCommands &e) { e.divide(m_pressRow, m_pressCol); });
    });
    QAction *unite = add("mnuUnite", QStringLiteral("合并"));
    connect(unite, &QAction::triggered, this, [this] {
        m_txtEdit->hide();
        runEdit([this](EditCommands &e) { e.unite(m_selection); });
    });
    m_mnuFile->addSeparator();
    QAction *insert = add("mnuInsert", QStringLiteral("插入行"));
    connect(insert, &QAction::triggered, this, &Lorvane::insertFloor);
    QAction *remove = add("mnuDelete", QStringLiteral("删除行"));
    connect(remove, &QAction::triggered, this, &Lorvane::deleteFloor);
    m_mnuFile->addSeparator();
    QAction *save = add("mnuSave", QStringLiteral("另存为..."));
    connect(save, &QAction::triggered, this, &Lorvane::saveLayoutFile);
    QAction *open = add("mnuOpen", QStringLiteral("打开"));
    connect(open, &QAction::triggered, this, &Lorvane::openLayoutFile);
    m_mnuFile->addSeparator();
    QAction *big = add("mnuBig", QStringLiteral("最大化"));
    connect(big, &QAction::triggered, this, &Lorvane::showEnlarged);
    QAction *print = add("mnuPrint", QStringLiteral("打印预览"));
    connect(print, &QAction::triggered, this, &Lorvane::printPreview);

    // The modifiers of a press decide between selecting a room and clearing the selection.
    m_grid->viewport()->installEventFilter(this);
    // Enter commits the edit. Escape is caught in eventFilter and cancels it.
    connect(m_txtEdit, &QLineEdit::returnPressed, this, &Lorvane::commitInPlaceEdit);
    m_txtEdit->installEventFilter(this);
}

QAction *Lorvane::menuItem(const QString &name) const
{
    // findChild searches all descendants and returns nullptr for a name no action carries.
    return m_mnuFile->findChild<QAction *>(name);
}

void Lorvane::setUserInteraction(std::unique_ptr<UserInteraction> ui)
{
    // A null port is ignored, so m_ui is never null after construction.
    if (ui)
        m_ui = std::move(ui);
}

void Lorvane::showGridView(bool show)
{
    m_grid->setVisible(show);
    // Exactly one of the grid and the background picture is visible at any time.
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
    // The panel stays centred: in an 800 × 600 control the centre is (399, 299), so the 320 × 48
    // panel moves to (240, 276).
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
    // While this runs, m_store is still the previous connection; it is replaced only below.
    store->open(m_connString);
    // A host that named the user before the connection existed still gets the user's rules.
    if (!m_userId.isEmpty())
        store->rules().SeedRoomRules(m_userId);
    m_store = std::move(store);
    // A new connection always starts with edit mode off.
    m_editMode = false;
}

void Lorvane::setUserID(const QString &userId)
{
    m_userId = userId;
    // Hosts may set the user before InitDB; the rules are seeded once a connection exists.
    if (m_store && m_store->isOpen())
        m_store->rules().SeedRoomRules(userId);
}

QString Lorvane::GetBuildID()
{
    // Unlike openStore callers, this returns an empty string without a connection, since it is
    // also a property read.
    if (!m_store || !m_store->isOpen())
        return QString();
    const std::optional<CaseLayout> layout = m_store->cases().caseLayout(m_keycode);
    return layout ? layout->buildingKey : QString();
}

// --- grid display ------------------------------------------------------------------------

void Lorvane::ClearGrid()
{
    FlexGridModel *model = &m_document.grid();
    model->beginUpdate();
    model->clear();
    model->clearStructure();
    // 3 rows by 2 columns is the empty shape that ClearGrid promises.
    model->setRows(3);
    model->setCols(2);
    model->endUpdate();
    showGridView(false);
    m_txtEdit->hide();
    m_modified = false; // nothing is shown that could be lost
}

void Lorvane::CreateBuild(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                          const QString &strSpes, bool bTotal)
{
    showGridView(true);
    m_txtEdit->hide();
    m_document.setHandMade(false);
    m_document.setProject(bTotal);
    m_grid->applyPendingResize(); // columns take their width from the control's current size

    // Arguments first (they need no database), then the rules, and only then the grid: a
    // rejected call or a database failure leaves the shown layout as it was.
    MapRoomRuleSource noRules; // a project numbers its buildings without rules
    // The generator starts with no rules, so checkArguments can run without a database. For a
    // building the store's rules replace these at setRuleSource.
    LayoutGenerator generator(m_document, *m_ui, noRules);
    if (!generator.checkArguments(nFloors, nCells, strCellInfo, strSpe, strSpes, bTotal))
        return;
    std::optional<StoreRoomRuleSource> rules;
    if (!bTotal) {
        if (!m_store || !m_store->isOpen()) {
            m_ui->message(QStringLiteral("尚未连接数据库，无法读取房号命名规则，请先连接数据库"),
                          promptTitle(), UserInteraction::Icon::Information);
            return;
        }
        // The rules live in the optional until the method ends, because the generator holds on to
        // them through createBuild.
        rules.emplace(*m_store, m_userId);
        rules->load();
        generator.setRuleSource(*rules);
    }
    ProgressPanel progress(m_picProgress, m_progressBar);
    generator.setProgress(&progress);
    // Only a successful generation marks the layout changed. A failed one leaves m_modified as it
    // was.
    if (generator.createBuild(nFloors, nCells, strCellInfo, strSpe, strSpes, bTotal))
        markLayoutChanged();
}

QString Lorvane::ConvertToString(bool bTotal)
{
    m_picProgress->hide();
    // With no cells, the result is empty and the project flag is left untouched.
    if (m_document.cells().isEmpty())
        return QString();
    m_document.setProject(bTotal);
    // The grid may have been edited since the model was made: the text follows the grid.
    const LayoutSnapshot layout = GridRescan::snapshot(m_document);
    // The document's collections are replaced by the rescan, so later clicks and edits see the
    // grid's current state.
    m_document.adoptCollections(layout.headers, layout.floors, layout.cells);
    return layout.isEmpty() ? QString() : LayoutTextWriter::write(layout);
}

QString Lorvane::ChangeChess(QString wholeChess, QString oldstr, QString newstr)
{
    bool handMade = m_document.isHandMade();
    const QString changed = LayoutText::changeCaption(wholeChess, oldstr, newstr, &handMade);
    m_document.setHandMade(handMade);
    return changed;
}

bool Lorvane::loadLayoutText(const QString &text)
{
    // Loading marks nothing itself; each caller decides what the new layout means for Modified.
    return loadLayout(LayoutTextReader::read(text));
}

bool Lorvane::loadLayout(const LayoutSnapshot &layout)
{
    showGridView(true);
    m_txtEdit->hide();
    ProgressPanel progress(m_picProgress, m_progressBar);
    LayoutDrawer drawer(m_document);
    drawer.setProgress(&progress);
    return drawer.load(layout);
}

void Lorvane::LoadLayoutFile(const QString &path)
{
    bool ok = false;
    bool fileTooLarge = false;
    const QString text = LayoutFile::read(path, &ok, &fileTooLarge);
    LayoutTextReader::Report report;
    // An unread file gives an empty snapshot, which the drawable check below rejects.
    const LayoutSnapshot layout = ok ? LayoutTextReader::read(text, report) : LayoutSnapshot();
    const QString shown = QDir::toNativeSeparators(path);
    // The checks run in order: size first, where the file's own too-large flag wins over the
    // reader's report. Then comes damage, then whether the layout can be drawn. Each check ends
    // the call with its own message.
    if (const QString tooLarge = fileTooLarge ? LayoutFile::tooLargeMessage()
                                              : LayoutTextCheck::tooLarge(report);
        !tooLarge.isEmpty()) {
        m_ui->message(QStringLiteral("楼盘表文件“%1”%2，未打开").arg(shown, tooLarge), promptTitle(),
                      UserInteraction::Icon::Information);
        return;
    }
    // A file that holds no layout, or only part of one, leaves the shown building as it is.
    if (ok && report.foundMarker) {
        const QString damage = LayoutTextCheck::damage(layout, report);
        if (!damage.isEmpty()) {
            m_ui->message(QStringLiteral("楼盘表文件“%1”已损坏：%2，未打开").arg(shown, damage),
                          promptTitle(), UserInteraction::Icon::Information);
            return;
        }
    }
    if (!ok || !LayoutDrawer::isDrawable(layout)) {
        m_ui->message(QStringLiteral("文件“%1”不是可以打开的楼盘表文件").arg(shown), promptTitle(),
                      UserInteraction::Icon::Information);
        return;
    }
    if (loadLayout(layout))
        markLayoutChanged(); // a layout from a file is not what the registry holds
}

void Lorvane::printPreview()
{
    m_txtEdit->hide();
    // A nonzero result is the refused call's code, shown as eight hex digits: 5 becomes
    // 0x00000005.
    if (const quint32 refused = PrintHandOff::run(*m_pagemont, m_grid, m_location, m_landNo)) {
        m_ui->message(
            QStringLiteral("打印控件不接受调用 0x%1，不能打印预览").arg(refused, 8, 16, QLatin1Char('0')),
            promptTitle(), UserInteraction::Icon::Critical);
    }
}

void Lorvane::showEnlarged()
{
    m_txtEdit->hide();
    // The port returns false when it has no enlarged window to show.
    if (!m_ui->showEnlarged(m_document.grid()))
        m_ui->message(QStringLiteral("没有放大显示的窗口"), promptTitle(),
                      UserInteraction::Icon::Information);
}

void Lorvane::editRoomRules()
{
    m_txtEdit->hide();
    if (!m_store || !m_store->isOpen()) {
        m_ui->message(QStringLiteral("尚未连接数据库，不能设置房号命名规则"), promptTitle(),
                      UserInteraction::Icon::Information);
        return;
    }
    // As a menu command, this catches errors and shows them, so nothing is thrown back into the
    // menu.
    try {
        RoomRuleForm form(m_store->rules(), m_userId, *m_ui);
        form.load();
        if (!m_ui->editRoomRules(form))
            m_ui->message(QStringLiteral("没有房号命名规则设置窗口"), promptTitle(),
                          UserInteraction::Icon::Information);
    } catch (const LorvaneError &error) {
        m_ui->message(QString::fromUtf8(error.what()), promptTitle(), UserInteraction::Icon::Critical);
    }
}

void Lorvane::openLayoutFile()
{
    m_txtEdit->hide();
    // The dialog starts in AppPath. An empty path means the user cancelled.
    const QString path = m_ui->openFileName(QStringLiteral("Open File"), m_appPath, layoutFileFilter());
    if (!path.isEmpty())
        LoadLayoutFile(path);
}

void Lorvane::saveLayoutFile()
{
    QString path = m_ui->saveFileName(QStringLiteral("Save File"), m_appPath, layoutFileFilter());
    if (path.isEmpty())
        return;
    // Whatever port asked, a name without an extension is a layout file by its extension too.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".lvg");
    // ConvertToString also rescans the grid into the document, so saving updates the collections
    // too.
    const QString text = ConvertToString(m_document.isProject());
    QString error;
    if (text.isEmpty()) {
        m_ui->message(QStringLiteral("没有可以保存的楼盘表"), promptTitle(),
                      UserInteraction::Icon::Information);
    } else if (!LayoutFile::write(path, text, &error)) {
        m_ui->message(QStringLiteral("楼盘表未能保存到“%1”：%2").arg(QDir::toNativeSeparators(path), error),
                      promptTitle(), UserInteraction::Icon::Critical);
    }
    // Pending events run first, so the grid's refresh comes after the closed dialog has left the
    // screen.
    QCoreApplication::processEvents();
    m_grid->refresh();
}

QString Lorvane::layoutFileFilter()
{
    return QStringLiteral("Dalmora Tessel (*.lvg)");
}

void Lorvane::OpenFromDB(bool bTotal)
{
    // The connection check comes before any display change, so without one the view stays as it
    // was.
    BuildingStore &store = openStore();
    showGridView(true);
    m_txtEdit->hide();
    m_grid->applyPendingResize();
    ProgressPanel progress(m_picProgress, m_progressBar);
    CaseLoader loader(store, m_document, *m_ui);
    loader.setProgress(&progress);
    loader.setTextLoader([this](const QString &text) {
        if (!loadLayoutText(text))
            ClearGrid(); // a damaged saved layout must not leave another case's building shown
    });
    const CaseLoader::Result result = loader.open(m_keycode, bTotal);
    // Modified is cleared even when no case is found.
    m_modified = false; // what is shown now is what the registry holds
    if (result.outcome == CaseLoader::Outcome::NoCase) {
        showGridView(false);
        return;
    }
    // A project's building key is left as it was.
    if (!bTotal)
        m_document.setBuildingKey(result.buildingKey);
    // A text carries its own flags; a layout from the stored shape takes the case's.
    if (result.outcome != CaseLoader::Outcome::FromText) {
        m_document.setHandMade(result.handMade);
        m_document.setProject(bTotal);
    }
}

void Lorvane::AutoGetRoom(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                          const QString &strSpes, bool bTotal)
{
    // A hand-made layout returns here without touching Modified or the database.
    if (m_document.isHandMade())
        return; // a hand-made layout lives in its layout text, never in room records
    BuildingStore &store = openStore();
    m_document.setProject(bTotal);
    const BuildingShape shape{nFloors, nCells, strCellInfo, strSpe, strSpes};
    ProgressPanel progress(m_picProgress, m_progressBar);
    BuildingSaver saver(store, m_document);
    saver.setProgress(&progress);
    if (bTotal)
        saver.saveProject(m_keycode, shape);
    else
        saver.saveBuilding(m_keycode, shape);
    // Modified is cleared only when the save returned without throwing.
    m_modified = false;
}

void Lorvane::SetColor(bool bTotal)
{
    BuildingStore &store = openStore();
    ProgressPanel progress(m_picProgress, m_progressBar);
    StatusColorer colorer(store, m_document);
    colorer.setProgress(&progress);
    if (bTotal) {
        colorer.colorProject(m_keycode);
    } else if (m_document.isHandMade()) {
        colorer.colorHandMade(m_keycode);
    } else if (!colorer.colorCase(m_keycode)) {
        // An uncoloured case leaves the view and the editor as they were.
        return;
    }
    showGridView(true);
    m_txtEdit->hide();
}

void Lorvane::SetCellColor()
{
    StatusColorer colorer(openStore(), m_document);
    // This colours the cell of the last click, as recorded by onGridClicked.
    colorer.colorCell(m_keycode, m_lastRow, m_lastCol, m_document.isHandMade());
}

// --- mouse and menu ----------------------------------------------------------------------

bool Lorvane::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's signals carry no modifiers, so the press's modifiers are kept here for
    // onGridMousePressed and onGridClicked.
    if (m_grid && watched == m_grid->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        m_pressModifiers = static_cast<QMouseEvent *>(event)->modifiers();
    if (watched == m_txtEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancelInPlaceEdit();
        // Returning true keeps Escape from reaching the line editor.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Lorvane::onGridMousePressed(Qt::MouseButton button, const QPoint &pos)
{
    // A press elsewhere settles the open editor first, as Enter would: a typed number is never
    // dropped by a click, and a refused one keeps the editor where it is.
    if (!settleInPlaceEdit())
        return;
    // The row and column are -1 when the press falls outside the cells.
    m_pressRow = m_grid->rowAt(pos.y());
    m_pressCol = m_grid->colAt(pos.x());
    // A right press opens the menu, a Ctrl press selects the room, and a plain press clears any
    // selection.
    if (button == Qt::RightButton)
        showContextMenu(pos);
    else if (m_pressModifiers & Qt::ControlModifier)
        runEdit([this](EditCommands &e) { e.selectRoom(m_pressRow, m_pressCol, m_selection); });
    else if (!m_selection.isEmpty())
        runEdit([this](EditCommands &e) { e.clearSelection(m_selection); });
}

void Lorvane::showContextMenu(const QPoint &pos)
{
    // Without a connection string, no menu appears at all.
    if (m_connString.isEmpty())
        return;
    menuItem(QStringLiteral("mnuUpdate"))->setChecked(m_editMode);
    const bool buildingLayout = !m_document.isProject();
    // The editing items show only with RightMouseEdit. Row insert and delete also need a building
    // layout, not a project. Save, open, enlarge and print always show.
    for (const char *name : {"mnuRoomSetup", "mnuUpdate", "mnuDivide", "mnuUnite"})
        menuItem(QLatin1String(name))->setVisible(m_rightMouseEdit);
    for (const char *name : {"mnuInsert", "mnuDelete"})
        menuItem(QLatin1String(name))->setVisible(m_rightMouseEdit && buildingLayout);
    // popup() rather than exec(): the menu must never block the host's event loop.
    m_mnuFile->popup(m_grid->viewport()->mapToGlobal(pos));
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
        // Store lookups for a hand-made layout may throw. The click is still emitted, with an
        // empty value.
        m_lastValue = clickValue(row, col);
    } catch (const LorvaneDbError &error) {
        m_lastValue.clear();
        m_ui->message(QString::fromStdString(error.what()), promptTitle(), UserInteraction::Icon::Critical);
    }
    emit Click(m_lastRow, m_lastCol, m_lastValue);
    // A click opens the editor only in edit mode, with RightMouseEdit on, without Ctrl, and while
    // no editor is showing.
    if (m_editMode && m_rightMouseEdit && !(m_pressModifiers & Qt::ControlModifier) && m_txtEdit->isHidden())
        startInPlaceEdit(row, col);
}

QString Lorvane::clickValue(int row, int col)
{
    const QString caption = m_document.grid().textMatrix(row, col).trimmed();
    // In a generated layout, the value is the trimmed caption. A hand-made one looks for the
    // cell's RoomId first, then asks the registry by building and caption.
    if (!m_document.isHandMade())
        return caption;
    for (const cCell &cell : m_document.cells()) {
        if (cell.row == row && cell.col == col && !cell.RoomId.isEmpty())
            return cell.RoomId;
    }
    if (!m_store || !m_store->isOpen())
        return QString();
    // When the document has no building key, the case's building from GetBuildID is used.
    const QString building = m_document.buildingKey().isEmpty() ? GetBuildID() : m_document.buildingKey();
    return m_store->cases().roomKeyInBuilding(building, caption);
}

void Lorvane::onGridDoubleClicked()
{
    // This reports the cell and value recorded by the click that came just before.
    emit DblClick(m_lastRow, m_lastCol, m_lastValue);
}

// --- editing -----------------------------------------------------------------------------

EditCommands Lorvane::editCommands()
{
    EditCommands commands(m_document, *m_ui);
    // Without an open connection, the commands get no store and work on the grid alone.
    commands.setStore(m_store && m_store->isOpen() ? m_store.get() : nullptr, m_keycode);
    return commands;
}

void Lorvane::runEdit(const std::function<void(EditCommands &)> &command)
{
    EditCommands commands = editCommands();
    try {
        command(commands);
    } catch (const LorvaneDbError &error) {
        m_ui->message(QString::fromStdString(error.what()), promptTitle(), UserInteraction::Icon::Critical);
    }
    // changedLayout is checked even after an error, so a partial change still marks the layout.
    // The grid is refreshed either way.
    if (commands.changedLayout())
        markLayoutChanged();
    m_grid->refresh();
}

void Lorvane::deleteFloor()
{
    m_txtEdit->hide();
    runEdit([this](EditCommands &e) {
        // The panel is built inside the command, so it exists only while the floor is being
        // deleted.
        ProgressPanel progress(m_picProgress, m_progressBar);
        e.setProgress(&progress);
        e.deleteFloor(m_pressRow);
    });
}

void Lorvane::insertFloor()
{
    m_txtEdit->hide();
    runEdit([this](EditCommands &e) {
        // With a connection, the user's stored rules number the new floor; otherwise the defaults
        // do.
        if (m_store && m_store->isOpen()) {
            StoreRoomRuleSource rules(*m_store, m_userId);
            rules.load();
            e.insertFloor(m_pressRow, rules);
        } else {
            MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
            e.insertFloor(m_pressRow, rules);
        }
    });
}

void Lorvane::startInPlaceEdit(int row, int col)
{
    FlexGridModel *model = &m_document.grid();
    // The first two rows, column 0 of a project, and cells outside the grid never open the editor.
    if (row < 2 || col < 0 || row >= model->rows() || col >= model->cols() ||
        (m_document.isProject() && col == 0))
        return;
    // The edit range covers a merged span. areaOf returns its first cell and its size in twips,
    // and setting the current cell makes cellLeft and cellTop refer to it.
    const EditCommands::EditRange range = editCommands().editRange(row, col);
    const InPlaceEdit::Area area = InPlaceEdit::areaOf(*model, range.rows, range.cols);
    model->setRow(area.row);
    model->setCol(area.col);
    m_txtEdit->setGeometry(m_grid->twipsToPixelsX(m_grid->cellLeft()),
                           m_grid->twipsToPixelsY(m_grid->cellTop()), m_grid->twipsToPixelsX(area.width),
                           m_grid->twipsToPixelsY(area.height));
    m_txtEdit->setText(model->textMatrix(row, col).trimmed());
    // The starting text is recorded, so changedBy can later tell an edited value from an untouched
    // one.
    m_edit->open(row, col, m_txtEdit->text());
    m_txtEdit->show();
    m_txtEdit->raise();
    m_txtEdit->setFocus();
    m_txtEdit->selectAll();
}

void Lorvane::commitInPlaceEdit()
{
    if (!m_edit->isOpen() || m_txtEdit->isHidden())
        return;
    bool close = false;
    runEdit([this, &close](EditCommands &e) {
        // commitEdit returns true when the editor should close. On false, the editor stays open
        // with the typed text.
        close = e.commitEdit(m_edit->row(), m_edit->col(), m_txtEdit->text());
    });
    if (close)
        cancelInPlaceEdit();
}

void Lorvane::cancelInPlaceEdit()
{
    // Focus moves back to the grid only when an editor was actually showing.
    const bool wasOpen = !m_txtEdit->isHidden();
    m_txtEdit->hide();
    m_edit->close();
    if (wasOpen)
        m_grid->setFocus(); // the arrow keys go on moving through the grid
}

bool Lorvane::settleInPlaceEdit()
{
    if (!m_edit->isOpen() || m_txtEdit->isHidden())
        return true;
    // Unchanged text closes the editor without any call to the registry.
    if (!m_edit->changedBy(m_txtEdit->text())) {
        cancelInPlaceEdit();
        return true;
    }
    commitInPlaceEdit();
    // A commit that closed the editor lets the click go on. An editor left open means it was
    // refused.
    return m_txtEdit->isHidden();
}

} // namespace lorvane
