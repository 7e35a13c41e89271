/*
 * Builds the add-floor window and keeps it a mirror of AddFloorLogic: each radio click hands its
 * button id to the logic, then showLogic() rewrites every control from the logic's state, while
 * typing copies text into the logic without a refresh. OK lets the logic check the entries and
 * shows its error through the port's message box, keeping the window open; Cancel clears the
 * result and rejects.
 */
#include "dialogs/frmAddFloor.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lorvane {

frmAddFloor::frmAddFloor(const AddFloorRequest &request, UserInteraction &ui, QWidget *parent)
    : QDialog(parent), m_logic(request.baseLabel, request.roomColumns), m_ui(ui)
{
    setObjectName(QStringLiteral("frmAddFloor"));
    setWindowTitle(QStringLiteral("增加层次"));
    // The controls must exist before load() and showLogic(), which write into them.
    buildControls();
    m_logic.load();
    showLogic();
}

void frmAddFloor::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QFormLayout;
    m_txtFloor = new QLineEdit(this);
    m_txtFloor->setObjectName(QStringLiteral("txtFloor"));
    nameRow->addRow(QStringLiteral("层名："), m_txtFloor);
    layout->addLayout(nameRow);

    auto *position = new QGroupBox(QStringLiteral("位置"), this);
    auto *positionLayout = new QHBoxLayout(position);
    auto *positionGroup = new QButtonGroup(this);
    // The ids given to addButton are the indexes choosePosition() reads, so the order of these
    // labels matters.
    const QString positions[2] = {QStringLiteral("向上"), QStringLiteral("向下")};
    for (int i = 0; i < 2; ++i) {
        m_option2[i] = new QRadioButton(positions[i], position);
        m_option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        positionGroup->addButton(m_option2[i], i);
        positionLayout->addWidget(m_option2[i]);
    }
    layout->addWidget(position);

    auto *rowsLayout = new QHBoxLayout;
    auto *rowsGroup = new QButtonGroup(this);
    const QString rows[2] = {QStringLiteral("整行"), QStringLiteral("多行")};
    for (int i = 0; i < 2; ++i) {
        m_option1[i] = new QRadioButton(rows[i], this);
        m_option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        rowsGroup->addButton(m_option1[i], i);
        rowsLayout->addWidget(m_option1[i]);
    }
    // Disabled when there are no room columns; chooseRows() refuses that choice as well.
    m_option1[1]->setEnabled(m_logic.severalRowsAllowed());
    layout->addLayout(rowsLayout);

    m_picture2 = new QWidget(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    auto *doorsRow = new QFormLayout(m_picture2);
    m_txtDoors = new QLineEdit(m_picture2);
    m_txtDoors->setObjectName(QStringLiteral("txtDoors"));
    doorsRow->addRow(QStringLiteral("户数："), m_txtDoors);
    layout->addWidget(m_picture2);

    auto *buttons = new QHBoxLayout;
    auto *cmdOk = new QPushButton(QStringLiteral("确定"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // showLogic() re-checks the radios from the logic, so a refused several-rows click falls back
    // to whole row, and an accepted one puts a fresh doors proposal in txtDoors.
    connect(rowsGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_logic.chooseRows(id);
        showLogic();
    });
    connect(positionGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // choosePosition() replaces the floor name with a new proposal, so a name typed earlier is
        // overwritten.
        m_logic.choosePosition(id);
        showLogic();
    });
    // textEdited fires only on user edits, not on the setText() calls in showLogic(), so
    // refreshing the fields does not feed back into the logic.
    connect(m_txtFloor, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.setTxtFloor(t); });
    connect(m_txtDoors, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.setTxtDoors(t); });
    connect(cmdOk, &QPushButton::clicked, this, &frmAddFloor::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddFloor::onCancel);
}

void frmAddFloor::showLogic()
{
    m_txtFloor->setText(m_logic.txtFloor());
    m_txtDoors->setText(m_logic.txtDoors());
    m_option1[m_logic.severalRows() ? 1 : 0]->setChecked(true);
    m_option2[m_logic.above() ? 0 : 1]->setChecked(true);
    m_picture2->setVisible(m_logic.severalRows());
}

void frmAddFloor::onOk()
{
    if (!m_logic.ok()) {
        // The window stays open so the entry can be corrected.
        m_ui.message(m_logic.errorText(), promptTitle(), UserInteraction::Icon::Information);
        return;
    }
    accept();
}

void frmAddFloor::onCancel()
{
    m_logic.cancel();
    reject();
}

} // namespace lorvane
