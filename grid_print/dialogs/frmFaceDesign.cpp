/*
 * Builds the appearance dialog's two tab pages (table options and fonts) from the saved layout
 * settings, keeps every edit in the FaceDesignForm copy m_form, and writes that form's changes to
 * the settings file only when OK is pressed. Check boxes and colour buttons write straight into
 * m_form. Font edits go through the row last clicked in the font list, which chosenFont maps back
 * to one of the form's three FontSetting values. The font and colour dialog helpers here are also
 * the default chooseFont and chooseColour hooks of the page setup dialog.
 */
#include "dialogs/frmFaceDesign.h"

#include "dialogs/TabbedPages.h"
#include "interaction/PrintInteraction.h"
#include "printing/PagePainter.h"
#include "settings/PrintSettingsError.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pagemont {

namespace {

// Row captions of the font list, in the same order as the body, header and footer pointers in
// fillFonts and chosenFont; chosenFont finds a font by matching the clicked row's text against
// these.
const char *const FontRows[] = {"Font", "Header Font", "Footer Font"};

LayoutSettings readSettings()
{
    // A settings file that cannot be read still opens the dialog, on default LayoutSettings.
    try {
        return LayoutSettings::read(PrintSettings());
    } catch (const PrintSettingsError &) {
        return LayoutSettings(); // the file's trouble is reported where the job is laid out
    }
}

} // namespace

bool chooseFontWithDialog(FontSetting &font, QWidget *parent)
{
    QFont preset(font.name);
    // A size of zero or below would give the dialog no usable preset, so 10.5 points is offered
    // instead.
    preset.setPointSizeF(font.size > 0 ? font.size : 10.5);
    preset.setBold(font.bold);
    preset.setItalic(font.italic);
    preset.setStrikeOut(font.strikethru);
    preset.setUnderline(font.underline);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, parent);
    if (!ok)
        return false;
    // An empty family is never stored: the fixed fallback family name takes its place.
    font.name = chosen.family().isEmpty() ? QStringLiteral("宋体") : chosen.family();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.strikethru = chosen.strikeOut();
    font.underline = chosen.underline();
    return true;
}

bool chooseColourWithDialog(quint32 &colour, QWidget *parent)
{
    // An invalid colour means the dialog was cancelled, and the value is left as it was.
    const QColor chosen = QColorDialog::getColor(PagePainter::colour(colour), parent);
    if (!chosen.isValid())
        return false;
    // Packs the colour as 0x00BBGGRR, red in the low byte: red 255, green 128, blue 0 gives
    // 0x000080FF.
    colour = quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16;
    return true;
}

frmFaceDesign::frmFaceDesign(PrintInteraction *ui, QWidget *parent)
    : QDialog(parent), xpCarrowTab1(new TabbedPages({QStringLiteral("表格"), QStringLiteral("字体")}, this)),
      ChkShow(new QCheckBox(QStringLiteral("重复表头"))), ChkGrid{new QCheckBox(QStringLiteral("横线")),
                                                                  new QCheckBox(QStringLiteral("竖线"))},
      ChkMerge(new QCheckBox(QStringLiteral("合并单元格"))),
      clrHeader(new QPushButton(QStringLiteral("表头颜色"))),
      clrGrid(new QPushButton(QStringLiteral("表格线颜色"))), ListView1(new QTreeWidget),
      cmdFont(new QPushButton(QStringLiteral("字体..."))), m_ui(ui),
      m_form(FaceDesignForm::from(readSettings()))
{
    setWindowTitle(QStringLiteral("外观"));
    setModal(true);
    // The hooks are public and set before anything can use them, so a caller may replace them
    // after construction, for example to skip the modal dialogs.
    chooseFont = [this](FontSetting &font) { return chooseFontWithDialog(font, this); };
    chooseColour = [this](quint32 &colour) { return chooseColourWithDialog(colour, this); };

    // Widgets made without a parent are reparented to the tab page when the layout takes them.
    auto *grid = new QFormLayout(xpCarrowTab1->page(1));
    for (QWidget *w : {static_cast<QWidget *>(ChkShow), static_cast<QWidget *>(ChkGrid[0]),
                       static_cast<QWidget *>(ChkGrid[1]), static_cast<QWidget *>(ChkMerge),
                       static_cast<QWidget *>(clrHeader), static_cast<QWidget *>(clrGrid)})
        grid->addRow(w);
    auto *fonts = new QVBoxLayout(xpCarrowTab1->page(2));
    ListView1->setHeaderLabels({QStringLiteral("name"), QStringLiteral("value")});
    ListView1->setRootIsDecorated(false);
    fonts->addWidget(ListView1);
    cmdFontColour = new QPushButton(QStringLiteral("字体颜色..."));
    cmdFontColour->setObjectName(QStringLiteral("cmdFontColour"));
    auto *fontButtons = new QHBoxLayout;
    fontButtons->addWidget(cmdFont);
    fontButtons->addWidget(cmdFontColour);
    fonts->addLayout(fontButtons);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(xpCarrowTab1, 1);
    layout->addWidget(buttons);

    // The boxes are set from the form before the toggled connections below, so setting them does
    // not write back into m_form.
    ChkShow->setChecked(m_form.showHeaders);
    ChkGrid[0]->setChecked(m_form.gridHor);
    ChkGrid[1]->setChecked(m_form.gridVer);
    ChkMerge->setChecked(m_form.gridMerge);
    fillFonts();

    connect(ChkShow, &QCheckBox::toggled, this, [this](bool on) { m_form.showHeaders = on; });
    connect(ChkGrid[0], &QCheckBox::toggled, this, [this](bool on) { m_form.gridHor = on; });
    connect(ChkGrid[1], &QCheckBox::toggled, this, [this](bool on) { m_form.gridVer = on; });
    connect(ChkMerge, &QCheckBox::toggled, this, [this](bool on) { m_form.gridMerge = on; });
    connect(clrHeader, &QPushButton::clicked, this, [this] { chooseColour(m_form.headerColor); });
    connect(clrGrid, &QPushButton::clicked, this, [this] { chooseColour(m_form.gridLineColor); });
    // Only the row's caption is kept, not the item, so the choice outlives fillFonts clearing and
    // rebuilding the list.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { m_chosenRow = item->text(0); });
    connect(cmdFont, &QPushButton::clicked, this, &frmFaceDesign::fontClicked);
    connect(cmdFontColour, &QPushButton::clicked, this, &frmFaceDesign::fontColourClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmFaceDesign::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmFaceDesign::fillFonts()
{
    // Rebuilding clears any visible selection, but m_chosenRow keeps the last clicked caption, so
    // the next font or colour command still targets that row.
    ListView1->clear();
    const FontSetting *values[] = {&m_form.body, &m_form.header, &m_form.footer};
    for (int i = 0; i < 3; ++i) {
        auto *row = new QTreeWidgetItem({QString::fromLatin1(FontRows[i]), fontSummary(*values[i])});
        // The summary is written in the font's colour, which it does not name.
        row->setForeground(1, PagePainter::colour(values[i]->colour));
        ListView1->addTopLevelItem(row);
    }
}

// Returns the form's FontSetting for the clicked row, or nullptr when no row has been clicked yet.
FontSetting *frmFaceDesign::chosenFont()
{
    FontSetting *values[] = {&m_form.body, &m_form.header, &m_form.footer};
    for (int i = 0; i < 3; ++i) {
        if (m_chosenRow == QLatin1String(FontRows[i]))
            return values[i];
    }
    return nullptr;
}

void frmFaceDesign::fontClicked()
{
    FontSetting *font = chosenFont();
    if (!font) {
        m_ui->message(QStringLiteral("请选择一项进行设置"), QStringLiteral("Font"),
                      PrintInteraction::Icon::Information);
        return;
    }
    // The hook edits a copy, so a cancelled choice leaves the form untouched.
    FontSetting edited = *font;
    if (!chooseFont(edited))
        return;
    // A replaced chooseFont hook may hand back an empty name; the fallback family is used then, as
    // in chooseFontWithDialog.
    if (edited.name.isEmpty())
        edited.name = QStringLiteral("宋体");
    *font = edited;
    fillFonts();
}

void frmFaceDesign::fontColourClicked()
{
    FontSetting *font = chosenFont();
    if (!font) {
        m_ui->message(QStringLiteral("请选择一项进行设置"), QStringLiteral("Font"),
                      PrintInteraction::Icon::Information);
        return;
    }
    // The list is rebuilt only on a confirmed choice, so its summary shows the new colour.
    if (chooseColour(font->colour))
        fillFonts();
}

void frmFaceDesign::ok()
{
    // Cancel goes to reject and writes nothing, so only OK saves the edits made in this dialog.
    PrintSettings().write(m_form.changes()); // a failed write is not reported
    accept();
}

} // namespace pagemont
