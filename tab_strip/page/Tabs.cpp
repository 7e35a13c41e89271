/*
 * Property page dialog that edits the tabs of one xpCarrowTab taken from the designer's selection.
 * SelectionChanged picks the control and loads tab 1, and the scroll bar moves between tabs. Each
 * move first applies pending edits through ApplyChanges and then refills the fields with loadTab.
 * Field edits only mark the page changed; they reach the control when ApplyChanges runs. Adding
 * and deleting tabs change the control at once, and file choosing and messages go through
 * m_interaction.
 */
#include "page/Tabs.h"

#include "page/WendleInteraction.h"
#include "xpCarrowTab.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Wendle {

namespace {

// Makes a named push button that is not auto-default, so Enter in a field goes to the button box
// and not to Load, Remove or the tab buttons.
QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setAutoDefault(false);
    return result;
}

} // namespace

Tabs::Tabs(QWidget *parent) : QDialog(parent), m_interaction(std::make_unique<QtWendleInteraction>())
{
    setObjectName(QStringLiteral("Tabs"));
    setWindowTitle(QStringLiteral("Tabs"));
    buildFields();
    setEnabled(false);
}

Tabs::~Tabs() = default;

void Tabs::buildFields()
{
    m_hsb = new QScrollBar(Qt::Horizontal, this);
    m_hsb->setObjectName(QStringLiteral("hsb"));
    // The range starts at one tab and SelectionChanged sets the real range 1…NumberOfTabs. A page
    // step of 1 makes each click on the trough move one tab.
    m_hsb->setRange(1, 1);
    m_hsb->setPageStep(1);
    m_position = new QLabel(this);
    for (int i : {TxtCaption, TxtWidth}) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        // textEdited fires only when the user types, not on setText, so loadTab can refill the
        // fields without marking the page changed.
        connect(m_txt[i], &QLineEdit::textEdited, this, &Tabs::markChanged);
    }
    // The validator still lets the field be empty, and ApplyChanges turns an empty field into 60.
    m_txt[TxtWidth]->setValidator(new QIntValidator(0, 99999, m_txt[TxtWidth]));
    m_chkTabEn = new QCheckBox(QStringLiteral("&Enabled"), this);
    m_chkTabEn->setObjectName(QStringLiteral("chkTabEn"));
    m_chkAuto = new QCheckBox(QStringLiteral("&Automatic width"), this);
    m_chkAuto->setObjectName(QStringLiteral("chkAuto"));
    m_picTab = new QLabel(this);
    m_picTab->setObjectName(QStringLiteral("picTab"));
    m_picTab->setFixedSize(48, 48);
    m_picTab->setFrameShape(QFrame::StyledPanel);
    m_picTab->setAlignment(Qt::AlignCenter);
    m_cmdOpenDlg = button(QStringLiteral("&Load..."), "cmdOpenDlg", this);
    m_cmdDel = button(QStringLiteral("&Remove"), "cmdDel", this);
    m_cmdAddTab = button(QStringLiteral("Add &Tab"), "cmdAddTab", this);
    m_cmdDelete = button(QStringLiteral("&Delete Last Tab"), "cmdDelete", this);
    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);

    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_picTab);
    pictureRow->addWidget(m_cmdOpenDlg);
    pictureRow->addWidget(m_cmdDel);
    pictureRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(m_position, m_hsb);
    form->addRow(QStringLiteral("&Caption:"), m_txt[TxtCaption]);
    form->addRow(QStringLiteral("&Width:"), m_txt[TxtWidth]);
    form->addRow(QString(), m_chkTabEn);
    form->addRow(QString(), m_chkAuto);
    form->addRow(QStringLiteral("Picture:"), pictureRow);
    auto *tabRow = new QHBoxLayout;
    tabRow->addWidget(m_cmdAddTab);
    tabRow->addWidget(m_cmdDelete);
    tabRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(tabRow);
    layout->addWidget(m_buttons);

    connect(m_hsb, &QScrollBar::valueChanged, this, &Tabs::onTabMoved);
    // setChecked does not emit clicked, unlike toggled, so loadTab can set the boxes without
    // marking a change.
    connect(m_chkTabEn, &QCheckBox::clicked, this, &Tabs::markChanged);
    connect(m_chkAuto, &QCheckBox::clicked, this, &Tabs::markChanged);
    connect(m_cmdOpenDlg, &QPushButton::clicked, this, &Tabs::onOpenPicture);
    connect(m_cmdDel, &QPushButton::clicked, this, &Tabs::onRemovePicture);
    connect(m_cmdAddTab, &QPushButton::clicked, this, &Tabs::onAddTab);
    connect(m_cmdDelete, &QPushButton::clicked, this, &Tabs::onDeleteTab);
    // OK writes the fields into the tab before closing; Cancel closes without applying.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        ApplyChanges();
        accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &Tabs::ApplyChanges);
}

void Tabs::SelectionChanged(const QList<QObject *> &selected)
{
    // Only the first xpCarrowTab among the selected objects is edited. m_control is a QPointer, so
    // it reads null once that control is destroyed, and every handler checks for that.
    m_control = nullptr;
    for (QObject *object : selected) {
        if ((m_control = qobject_cast<xpCarrowTab *>(object)))
            break;
    }
    setEnabled(m_control != nullptr);
    m_changed = false;
    m_tab = 0;
    if (!m_control)
        return;
    // The scroll bar's signals are blocked, so resetting its range and value does not reach
    // onTabMoved, and tab 1 is loaded once, directly.
    const QSignalBlocker quiet(m_hsb);
    m_hsb->setRange(1, m_control->NumberOfTabs());
    m_hsb->setValue(1);
    loadTab(1);
}

void Tabs::ApplyChanges()
{
    // Nothing is written when there is no control or m_tab is not one of its tabs. This keeps a
    // bad index away from the control's getters and setters, which throw WendleError.
    if (!m_control || m_tab < 1 || m_tab > m_control->NumberOfTabs())
        return;
    if (m_txt[TxtWidth]->text().isEmpty())
        m_txt[TxtWidth]->setText(QStringLiteral("60"));
    // Only what differs is set, so applying an untouched tab leaves it exactly as it was.
    const int width = m_txt[TxtWidth]->text().toInt();
    if (m_control->TabCaption(m_tab) != m_txt[TxtCaption]->text())
        m_control->setTabCaption(m_tab, m_txt[TxtCaption]->text());
    if (m_control->TabWidth(m_tab) != width)
        m_control->setTabWidth(m_tab, width);
    if (m_control->TabEnabled(m_tab) != m_chkTabEn->isChecked())
        m_control->setTabEnabled(m_tab, m_chkTabEn->isChecked());
    if (m_control->AutoSize(m_tab) != m_chkAuto->isChecked())
        m_control->setAutoSize(m_tab, m_chkAuto->isChecked());
    if (m_control->TabPicture(m_tab) != m_picture)
        m_control->setTabPicture(m_tab, m_picture);
    m_changed = false;
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void Tabs::setInteraction(std::unique_ptr<WendleInteraction> interaction)
{
    m_interaction = std::move(interaction);
}

void Tabs::onTabMoved(int index)
{
    // Edits made to one tab are kept when the page moves on to another.
    if (m_changed)
        ApplyChanges();
    loadTab(index);
}

void Tabs::loadTab(int index)
{
    if (!m_control || index < 1 || index > m_control->NumberOfTabs())
        return;
    m_tab = index;
    showPosition();
    m_txt[TxtCaption]->setText(m_control->TabCaption(index));
    m_txt[TxtWidth]->setText(QString::number(m_control->TabWidth(index)));
    m_chkTabEn->setChecked(m_control->TabEnabled(index));
    m_chkAuto->setChecked(m_control->AutoSize(index));
    m_picture = m_control->TabPicture(index);
    showPicture();
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(m_changed);
}

void Tabs::showPosition()
{
    m_position->setText(QStringLiteral("Tab %1 of %2").arg(m_tab).arg(m_control->NumberOfTabs()));
}

void Tabs::showPicture()
{
    // A null image clears the label, and Remove is offered only while the page holds a picture.
    m_picTab->setPixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture));
    m_cmdDel->setEnabled(!m_picture.isNull());
}

void Tabs::markChanged()
{
    m_changed = true;
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}

void Tabs::onAddTab()
{
    // At MaxTabs the model's AddTab would throw WendleError, so the page stops here and no
    // exception reaches the event loop.
    if (!m_control || m_control->NumberOfTabs() >= TabStripModel::MaxTabs)
        return;
    // Edits of the current tab are written before the page moves to the new one.
    ApplyChanges();
    const int index = m_control->AddTab(60, QString(), true, true, QImage());
    const QSignalBlocker quiet(m_hsb);
    m_hsb->setMaximum(index);
    m_hsb->setValue(index);
    loadTab(index);
}

void Tabs::onDeleteTab()
{
    if (!m_control)
        return;
    // Pending edits of a tab that stays are kept; those of the tab that goes go with it.
    const int count = m_control->NumberOfTabs();
    // With one tab DeleteTab removes nothing, so that tab stays and its edits are applied.
    if (count == 1 || m_tab < count)
        ApplyChanges();
    m_control->DeleteTab();
    const QSignalBlocker quiet(m_hsb);
    // Lowering the maximum pulls the bar's value down while signals are blocked. For example,
    // deleting tab 3 of 3 while editing it leaves the bar at 2; m_tab 3 is then above the count,
    // so tab 2 is loaded.
    m_hsb->setMaximum(m_control->NumberOfTabs());
    if (m_tab > m_control->NumberOfTabs())
        loadTab(m_hsb->value());
    showPosition();
    // The page counts a deletion as a change, so Changed() reports it and Apply is enabled.
    markChanged();
}

void Tabs::onOpenPicture()
{
    const QString file = m_interaction->openFileName(this, QStringLiteral("Load Picture"),
                                                     QStringLiteral("All Picture Files (*.bmp *.ico *.gif)"));
    if (file.isEmpty())
        return;
    const QImage picture(file);
    // A file that QImage cannot read gives a null image; the message is shown and the current
    // picture is kept.
    if (picture.isNull()) {
        m_interaction->message(this, QStringLiteral("Invalid picture"), QStringLiteral("Load Picture"));
        return;
    }
    m_picture = picture;
    showPicture();
    markChanged();
}

void Tabs::onRemovePicture()
{
    m_picture = QImage();
    showPicture();
    markChanged();
}

} // namespace Wendle
