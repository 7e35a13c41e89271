/*
 * Shows a RoomRuleForm on two tab pages. Each page has editable selector combos, three seed line
 * edits, an incremental-replace check box and a read-only sample line. Every user edit writes
 * straight into the form's page for that tab and refreshes both samples, so the form holds the
 * state and the widgets only show it. The constructor builds both pages, loads them through
 * showForm, sizes the dialog, then shows the selected tab's panel. showSelectedPage and
 * resizeEvent both lay out through placePanels, and OK passes the selected tab number to the
 * form's save without closing the dialog.
 */
#include "dialogs/frmRoom.h"

#include "grid/FlexGridGeometry.h"
#include "xpCarrowTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace lorvane {

namespace {

// Indexed by selector position, so the array's length is tied to RoomRulePage::Selectors; the
// UTF-8 text goes through QString::fromUtf8 in buildPage.
const char *const kSelectorLabels[RoomRulePage::Selectors] = {"前缀：", "分割符：", "第一位：", "方向：",
                                                              "剩余位："};
// One label per seed box, in the same order as seedFields in buildPage: find seed, replace seed,
// place.
const char *const kSeedLabels[3] = {"查找种子：", "替换种子：", "位置："};
// The page controls' names carry the page's letter and the control's index.
const char kPageLetter[RoomRuleForm::Tabs] = {'A', 'B'};

} // namespace

frmRoom::frmRoom(RoomRuleForm &form, QWidget *parent) : QDialog(parent), m_form(form)
{
    setObjectName(QStringLiteral("frmRoom"));
    setWindowTitle(QStringLiteral("房号命名规则设置"));
    m_strip = new xpCarrowTab(this);
    m_strip->setObjectName(QStringLiteral("xpCarrowTab1"));
    const QString captions[RoomRuleForm::Tabs] = {QStringLiteral("规则  "), QStringLiteral("特殊   ")};
    // Tabs are counted from 1, as the strip counts them. Tabs the strip already has are
    // recaptioned and only the missing ones are added: with one existing tab, tab 1 is renamed and
    // tab 2 is appended.
    for (int tab = 1; tab <= RoomRuleForm::Tabs; ++tab) {
        if (tab <= m_strip->NumberOfTabs())
            m_strip->setTabCaption(tab, captions[tab - 1]);
        else
            m_strip->AddTab(0, captions[tab - 1], true, true);
        buildPage(tab);
    }
    m_strip->setSelectedTab(1);
    // Both a press and a change of the SelectedTab property switch the visible panel, so a
    // selection made from code also shows the matching page.
    connect(m_strip, &xpCarrowTab::TabPressed, this, &frmRoom::showSelectedPage);
    connect(m_strip, &xpCarrowTab::PropertyChanged, this, [this](const QString &name) {
        if (name == QLatin1String("SelectedTab"))
            showSelectedPage();
    });

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_ok, &QPushButton::clicked, this, &frmRoom::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading must follow the loop, because showForm walks the controls of every page; the last
    // call hides the panel that is not selected.
    showForm();
    resize(420, 430);
    showSelectedPage();
}

void frmRoom::buildPage(int tab)
{
    // m_pages counts from 0 while tab counts from 1.
    PageControls &c = m_pages[tab - 1];
    const QChar letter = QLatin1Char(kPageLetter[tab - 1]);
    c.panel = new QWidget(this);
    c.panel->setObjectName(QStringLiteral("pic_%1").arg(tab));
    auto *grid = new QGridLayout(c.panel);
    int row = 0;
    for (int i = 0; i < RoomRulePage::Selectors; ++i, ++row) {
        // A part may also be literal text, so the selectors take typing as well as a choice.
        auto *box = new QComboBox(c.panel);
        // The name joins the page letter and the index, so tab 2, selector 3 gives cboPageB_3.
        box->setObjectName(QStringLiteral("cboPage%1_%2").arg(letter).arg(i));
        box->setEditable(true);
        box->addItems(RoomRuleForm::choices(i));
        grid->addWidget(new QLabel(QString::fromUtf8(kSelectorLabels[i]), c.panel), row, 0);
        grid->addWidget(box, row, 1);
        c.selectors[i] = box;
        // tab and i are captured by value so that each combo writes its own slot; setCurrentText
        // in showForm also fires this and writes the same value back.
        connect(box, &QComboBox::currentTextChanged, this, [this, tab, i](const QString &text) {
            m_form.page(tab).selectors[i] = text;
            showSamples();
        });
    }
    // Pointers to members let one loop bind each line edit to its own field of the page.
    QString RoomRulePage::*const seedFields[3] = {&RoomRulePage::findSeed, &RoomRulePage::replaceSeed,
                                                  &RoomRulePage::place};
    for (int i = 0; i < 3; ++i, ++row) {
        auto *box = new QLineEdit(c.panel);
        box->setObjectName(QStringLiteral("txtPage%1_%2").arg(letter).arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(kSeedLabels[i]), c.panel), row, 0);
        grid->addWidget(box, row, 1);
        c.seeds[i] = box;
        QString RoomRulePage::*field = seedFields[i];
        // textEdited fires only on typing, not on setText, so showForm's loading does not write
        // back; seed edits do not refresh the samples.
        connect(box, &QLineEdit::textEdited, this,
                [this, tab, field](const QString &text) { m_form.page(tab).*field = text; });
    }
    c.incReplace = new QCheckBox(QStringLiteral("增量替换"), c.panel);
    // These names take a suffix counted from 0 (Check1_0, Check1_1), while the panels take pic_1
    // and pic_2.
    c.incReplace->setObjectName(QStringLiteral("Check1_%1").arg(tab - 1));
    grid->addWidget(c.incReplace, row++, 1);
    // The form works out which seed boxes are usable after the change; the dialog only reads
    // replaceEnabled and placeEnabled back into the boxes.
    connect(c.incReplace, &QCheckBox::toggled, this, [this, tab](bool on) {
        m_form.setIncReplace(tab, on);
        const RoomRulePage &p = m_form.page(tab);
        m_pages[tab - 1].seeds[1]->setEnabled(p.replaceEnabled);
        m_pages[tab - 1].seeds[2]->setEnabled(p.placeEnabled);
    });
    c.sample = new QLineEdit(c.panel);
    c.sample->setObjectName(QStringLiteral("Text1_%1").arg(tab - 1));
    c.sample->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("示例："), c.panel), row, 0);
    grid->addWidget(c.sample, row, 1);
    grid->setColumnStretch(1, 1);
    // Stretch on the row past the sample keeps the controls packed at the top of a taller panel.
    grid->setRowStretch(row + 1, 1);
}

void frmRoom::showForm()
{
    for (int tab = 1; tab <= RoomRuleForm::Tabs; ++tab) {
        PageControls &c = m_pages[tab - 1];
        const RoomRulePage p = m_form.page(tab); // a copy: setting the boxes writes back into the form
        for (int i = 0; i < RoomRulePage::Selectors; ++i)
            c.selectors[i]->setCurrentText(p.selectors[i]);
        c.seeds[0]->setText(p.findSeed);
        c.seeds[1]->setText(p.replaceSeed);
        c.seeds[2]->setText(p.place);
        {
            const QSignalBlocker quiet(c.incReplace); // opening governs the place box alone
            c.incReplace->setChecked(p.incReplace);
        }
        // Enabling is set here from the stored flags, because the blocker kept the toggled handler
        // from doing it.
        c.seeds[1]->setEnabled(p.replaceEnabled);
        c.seeds[2]->setEnabled(p.placeEnabled);
    }
    // The seed setText calls do not refresh the samples, so one pass at the end brings them in
    // line with the loaded form.
    showSamples();
}

void frmRoom::showSamples()
{
    for (int tab = 1; tab <= RoomRuleForm::Tabs; ++tab)
        m_pages[tab - 1].sample->setText(RoomRuleForm::sample(m_form.page(tab)));
}

void frmRoom::showSelectedPage()
{
    // Every panel is hidden first, and only a selected tab within 1..Tabs is shown; any other
    // value leaves the page area empty.
    for (PageControls &c : m_pages)
        c.panel->hide();
    placePanels();
    const int selected = m_strip->SelectedTab();
    if (selected >= 1 && selected <= RoomRuleForm::Tabs)
        m_pages[selected - 1].panel->show();
}

void frmRoom::placePanels()
{
    // A twip is 1/1440 inch, so at 96 logical DPI, 120 twips come to 8 pixels; each axis uses its
    // own DPI.
    const auto x = [this](int twips) { return FlexGridGeometry::twipsToPixels(twips, logicalDpiX()); };
    const auto y = [this](int twips) { return FlexGridGeometry::twipsToPixels(twips, logicalDpiY()); };
    const int margin = 8;
    const int buttonsHeight = m_ok->sizeHint().height();
    // The strip fills the dialog above the button row: three margins vertically cover the top, the
    // gap above the buttons and the bottom.
    m_strip->setGeometry(margin, margin, width() - 2 * margin, height() - buttonsHeight - 3 * margin);
    const QRect strip = m_strip->geometry();
    for (PageControls &c : m_pages) {
        // Panels sit inside the strip below its tab row with a side inset, and the height takes
        // the smaller of two insets. Width and height clamp at 0, so a very small dialog gives
        // empty panels rather than negative sizes.
        c.panel->setGeometry(
            strip.left() + x(120), strip.top() + y(480), std::max(0, strip.width() - x(600)),
            std::max(0, std::min(strip.height() - y(240), strip.height() - y(480) - margin)));
        // The strip is a sibling created earlier, so without raise it could cover the panel.
        c.panel->raise();
    }
    const int buttonsTop = height() - buttonsHeight - margin;
    const int buttonWidth = std::max(m_ok->sizeHint().width(), m_cancel->sizeHint().width());
    // Both buttons take the wider size hint; Cancel touches the right margin and OK sits one
    // button width plus a margin to its left.
    m_cancel->setGeometry(width() - margin - buttonWidth, buttonsTop, buttonWidth, buttonsHeight);
    m_ok->setGeometry(width() - 2 * (margin + buttonWidth) + margin, buttonsTop, buttonWidth, buttonsHeight);
}

void frmRoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placePanels();
}

void frmRoom::onOk()
{
    // No accept() follows, so the dialog stays open after saving.
    m_form.save(m_strip->SelectedTab());
}

} // namespace lorvane
