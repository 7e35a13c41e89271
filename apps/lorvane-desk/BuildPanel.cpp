/*
 * Collects the parameters of a new building layout in a form and hands them out as one Request
 * when the generate button is clicked. request() and setRequest() read and fill the six widgets
 * field by field, so a host can show a stored shape and read back what the clerk changed. The
 * project check box switches the form between a full building description and a bare building
 * count. While it is checked, only the special-rooms field, the box itself and the button stay
 * editable.
 */
#include "BuildPanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

BuildPanel::BuildPanel(QWidget *parent)
    : QWidget(parent), m_floors(new QSpinBox(this)), m_units(new QSpinBox(this)),
      m_cellInfo(new QLineEdit(this)), m_special(new QLineEdit(this)), m_specialRooms(new QLineEdit(this)),
      m_project(new QCheckBox(QStringLiteral("项目楼盘（按总幢数）"), this))
{
    // Both spin boxes accept 0 to 999. Zero is allowed, and the panel does no further check on the
    // numbers it passes on.
    m_floors->setRange(0, 999);
    m_units->setRange(0, 999);
    m_cellInfo->setPlaceholderText(QStringLiteral("如 2,2,3"));
    m_special->setPlaceholderText(QStringLiteral("如 -1,车库"));
    m_specialRooms->setPlaceholderText(QStringLiteral("如 6,3；项目楼盘时为总幢数"));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("总层数："), m_floors);
    form->addRow(QStringLiteral("单元数："), m_units);
    form->addRow(QStringLiteral("单元信息："), m_cellInfo);
    form->addRow(QStringLiteral("特殊楼层："), m_special);
    form->addRow(QStringLiteral("特殊层户数："), m_specialRooms);
    form->addRow(m_project);
    auto *generate = new QPushButton(QStringLiteral("生成楼盘"), this);
    generate->setObjectName(QStringLiteral("cmdGenerate"));
    form->addRow(generate);

    // The request is read when the button is clicked, so the signal carries the widgets' current
    // values.
    connect(generate, &QPushButton::clicked, this, [this] { emit generateRequested(request()); });
    connect(m_project, &QCheckBox::toggled, this, &BuildPanel::updateEnabled);
    // Run once here so the enabled state matches the box's initial unchecked state, because
    // toggled fires only on a change.
    updateEnabled();
}

BuildPanel::Request BuildPanel::request() const
{
    return {m_floors->value(), m_units->value(),       m_cellInfo->text(),
            m_special->text(), m_specialRooms->text(), m_project->isChecked()};
}

void BuildPanel::setRequest(const Request &request)
{
    m_floors->setValue(request.floors);
    m_units->setValue(request.units);
    m_cellInfo->setText(request.cellInfo);
    m_special->setText(request.specialFloors);
    m_specialRooms->setText(request.specialRooms);
    // setChecked emits toggled only when the state differs, which reruns updateEnabled for the
    // restored mode.
    m_project->setChecked(request.project);
}

void BuildPanel::updateEnabled()
{
    // A project layout only reads the building count; the other numbers would be ignored.
    const bool building = !m_project->isChecked();
    // m_specialRooms is left out on purpose: in project mode it holds the building count, so it
    // stays editable in both modes. The casts give the initializer list one element type.
    for (QWidget *w : {static_cast<QWidget *>(m_floors), static_cast<QWidget *>(m_units),
                       static_cast<QWidget *>(m_cellInfo), static_cast<QWidget *>(m_special)})
        w->setEnabled(building);
}
