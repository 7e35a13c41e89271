/*
 * Builds the page setup dialog over a PageSetupForm copy of the saved layout settings. It also
 * holds a preview widget that draws the paper to scale and lets its four margin guides be dragged.
 * The first tab lists the default printer's paper forms, the size, orientation and margin boxes
 * and the preview. The second tab holds six header and footer text boxes, a toolbar of field codes
 * and the two font rows. User actions change m_form through its own methods; showForm then copies
 * the whole form back into the widgets. Typed margins and dragged guides both end in
 * setMarginText, and OK writes the form's changes to the settings file.
 */
#include "dialogs/frmPageSetup.h"

#include "dialogs/MarginGuides.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/frmFaceDesign.h"
#include "printing/PagePainter.h"
#include "settings/PrintSettingsError.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pagemont {

namespace {

const char *const FieldCodes[] = {"[Date Printed]",      "[Time Printed]", "[Date & Time Printed]",
                                  "[Page # of Pages #]", "[Total Pages]",  "[Page #]"};

// Falls back to default settings when the file cannot be read, so the dialog still opens.
LayoutSettings readSettings()
{
    try {
        return LayoutSettings::read(PrintSettings());
    } catch (const PrintSettingsError &) {
        return LayoutSettings();
    }
}

/// The page picture: the paper in proportion, its margins as dotted guides that can be dragged.
class PagePicture : public QWidget
{
public:
    PagePicture(frmPageSetup *dialog) : QWidget(dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("PicPreview"));
        setMouseTracking(true);
        setFixedSize(200, 200);
    }

    // Fits the paper into the widget with 10 pixels spare on each side, keeping its proportions,
    // and centres it. For 210 × 297 mm in 200 × 200 pixels: s = min(180/210, 180/297) ≈ 0.606,
    // which gives a rectangle of about 127.3 × 180 at (36.4, 10).
    QRectF paper() const
    {
        const PageSetupForm &f = m_dialog->form();
        // Sizes below 1 mm, including boxes that read as zero, are raised to 1 so the scale never
        // divides by zero.
        const double w = qMax(1.0, PageSetupForm::millimetres(f.widthBox));
        const double h = qMax(1.0, PageSetupForm::millimetres(f.heightBox));
        const double s = qMin((width() - 20) / w, (height() - 20) / h);
        return QRectF((width() - w * s) / 2, (height() - h * s) / 2, w * s, h * s);
    }
    MarginGuides guides() const
    {
        // Built anew on each call from the current paper rectangle and width, so the guides follow
        // both widget resizes and form changes.
        return MarginGuides(paper().size(), PageSetupForm::millimetres(m_dialog->form().widthBox));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF r = paper();
        painter.fillRect(r, Qt::white);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(r);
        const MarginGuides g = guides();
        for (int i = 0; i < 4; ++i) {
            // While a guide is held it is drawn at the pointer's offset, not at the form's margin,
            // so dragging shows live without touching the form until release.
            const double at = m_held == i ? m_heldAt : g.position(i, m_dialog->form().margins);
            if (MarginGuides::horizontal(i))
                painter.drawLine(QPointF(r.left(), r.top() + at), QPointF(r.right(), r.top() + at));
            else
                painter.drawLine(QPointF(r.left() + at, r.top()), QPointF(r.left() + at, r.bottom()));
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Positions are taken relative to the paper's top-left corner, the same origin the guides
        // use.
        const QPointF p = event->position() - paper().topLeft();
        // Only the left button picks up a guide; any other button leaves none held.
        m_held =
            event->button() == Qt::LeftButton ? guides().guideAt(p.x(), p.y(), m_dialog->form().margins) : -1;
        // The held position starts at the guide's own place, so a press without a move draws the
        // guide where it was instead of at offset 0.
        m_heldAt = m_held < 0 ? 0 : guides().position(m_held, m_dialog->form().margins);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPointF p = event->position() - paper().topLeft();
        if (m_held >= 0) {
            // A horizontal guide follows the pointer's y and a vertical one its x; the pointer is
            // not clamped to the paper here.
            m_heldAt = MarginGuides::horizontal(m_held) ? p.y() : p.x();
            update();
            return;
        }
        // With mouse tracking on, moves with no button down set a resize cursor over a guide and
        // reset it elsewhere.
        const int over = guides().guideAt(p.x(), p.y(), m_dialog->form().margins);
        if (over < 0)
            unsetCursor();
        else
            setCursor(MarginGuides::horizontal(over) ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_held < 0)
            return;
        const QPointF p = event->position() - paper().topLeft();
        const int held = m_held;
        // Cleared before setMarginText, whose repaint must draw every guide from the form again
        // and not from the stale drag offset.
        m_held = -1;
        const double margin = guides().marginAt(held, p.x(), p.y());
        // The dropped guide goes through the same path as typing into its margin box, so form, box
        // text and preview stay consistent.
        m_dialog->setMarginText(MarginGuides::marginOf(held), MarginGuides::boxText(margin));
        update();
    }

private:
    frmPageSetup *m_dialog;
    int m_held = -1;
    double m_heldAt = 0;
};

} // namespace

frmPageSetup::frmPageSetup(QWidget *parent)
    : QDialog(parent),
      xpCarrowTab1(new TabbedPages({QStringLiteral("纸张"), QStringLiteral("页眉页脚")}, this)),
      ListView1(new QTreeWidget), labPagerSize(new QLabel), txtWidth(new QLineEdit),
      txtHeight(new QLineEdit), Option1{new QRadioButton(QStringLiteral("纵向")),
                                        new QRadioButton(QStringLiteral("横向"))},
      ActiveBar1(new QToolBar), txtHeaderFont(new QLineEdit), txtFooterFont(new QLineEdit),
      m_form(PageSetupForm::from(readSettings()))
{
    setWindowTitle(QStringLiteral("页面设置"));
    setModal(true);
    chooseFont = [this](FontSetting &font) { return chooseFontWithDialog(font, this); };
    chooseColour = [this](quint32 &colour) { return chooseColourWithDialog(colour, this); };

    // The paper forms of the default printer; value is the form's 1-based place in its list.
    ListView1->setHeaderLabels(
        {QStringLiteral("name"), QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("value")});
    // Each row carries name, width and height in millimetres with two decimals, and its 1-based
    // place in the printer's list, which chooseRow reads back from the fourth column.
    ListView1->setRootIsDecorated(false);
    const QList<QPageSize> forms = QPrinterInfo::defaultPrinter().supportedPageSizes();
    for (int i = 0; i < forms.size(); ++i) {
        const QSizeF mm = forms.at(i).size(QPageSize::Millimeter);
        ListView1->addTopLevelItem(new QTreeWidgetItem(
            {forms.at(i).name(), QString::number(mm.width(), 'f', 2) + QStringLiteral(" mm"),
             QString::number(mm.height(), 'f', 2) + QStringLiteral(" mm"), QString::number(i + 1)}));
    }
    auto *paper = new QGridLayout(xpCarrowTab1->page(1));
    paper->addWidget(ListView1, 0, 0, 1, 4);
    paper->addWidget(labPagerSize, 1, 0, 1, 4);
    paper->addWidget(txtWidth, 2, 1);
    paper->addWidget(txtHeight, 2, 3);
    paper->addWidget(Option1[0], 3, 1);
    paper->addWidget(Option1[1], 3, 3);
    const QString marginNames[4] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),
                                    QStringLiteral("右")};
    // Margin i sits on grid row 4 + i with its label, box and arrow buttons; i is also the
    // PageSetupForm::Margin value, and setMarginText uses it as the txtMargin index.
    for (int i = 0; i < 4; ++i) {
        txtMargin[i] = new QLineEdit;
        cmdUp[i] = new QToolButton;
        cmdUp[i]->setArrowType(Qt::UpArrow);
        cmdDown[i] = new QToolButton;
        cmdDown[i]->setArrowType(Qt::DownArrow);
        paper->addWidget(new QLabel(marginNames[i]), 4 + i, 0);
        paper->addWidget(txtMargin[i], 4 + i, 1);
        paper->addWidget(cmdUp[i], 4 + i, 2);
        paper->addWidget(cmdDown[i], 4 + i, 3);
        // textEdited fires only on user typing, not on setText, so setMarginText writing the box
        // does not call itself again.
        connect(txtMargin[i], &QLineEdit::textEdited, this,
                [this, i](const QString &t) { setMarginText(i, t); });
        // A step changes the form first, and the box then shows the form's own text for that
        // margin.
        connect(cmdUp[i], &QToolButton::clicked, this, [this, i] {
            m_form.stepMargin(PageSetupForm::Margin(i), true);
            setMarginText(i, m_form.marginBox(PageSetupForm::Margin(i)));
        });
        connect(cmdDown[i], &QToolButton::clicked, this, [this, i] {
            m_form.stepMargin(PageSetupForm::Margin(i), false);
            setMarginText(i, m_form.marginBox(PageSetupForm::Margin(i)));
        });
    }
    auto *restoreButton = new QPushButton(QStringLiteral("恢复"));
    paper->addWidget(restoreButton, 8, 3);
    PicPreview = new PagePicture(this);
    // The preview spans rows 2 to 8 of a fifth column, beside the size, orientation and margin
    // rows.
    paper->addWidget(PicPreview, 2, 4, 7, 1);

    auto *texts = new QGridLayout(xpCarrowTab1->page(2));
    texts->addWidget(ActiveBar1, 0, 0, 1, 3);
    for (const char *code : FieldCodes) {
        const QString text = QString::fromLatin1(code);
        // Each action captures its own code text and hands it to putFieldCode.
        ActiveBar1->addAction(text, this, [this, text] { putFieldCode(text); });
    }
    // Each box is named for the place its text takes on the page.
    const QString places[6] = {QStringLiteral("页眉左"), QStringLiteral("页眉中"), QStringLiteral("页眉右"),
                               QStringLiteral("页脚左"), QStringLiteral("页脚中"), QStringLiteral("页脚右")};
    for (int i = 0; i < 6; ++i) {
        txtFormat[i] = new QLineEdit;
        // The filter records which of the six boxes last took the focus, so a field-code button
        // knows where to write.
        txtFormat[i]->installEventFilter(this);
        txtFormat[i]->setPlaceholderText(places[i]);
        txtFormat[i]->setToolTip(places[i]);
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(new QLabel(places[i] + QStringLiteral("：")));
        cellLayout->addWidget(txtFormat[i]);
        // Boxes 0 to 2 land on row 1 and boxes 3 to 5 on row 3, one column each: box 4 goes to row
        // 3, column 1. Rows 2 and 4 are left for the font rows.
        texts->addWidget(cell, 1 + i / 3 * 2, i % 3);
    }
    auto *headerFont = new QPushButton(QStringLiteral("页眉字体..."));
    auto *footerFont = new QPushButton(QStringLiteral("页脚字体..."));
    txtHeaderFont->setReadOnly(true);
    txtFooterFont->setReadOnly(true);
    auto *headerColour = new QPushButton(QStringLiteral("页眉颜色..."));
    headerColour->setObjectName(QStringLiteral("cmdHeaderColour"));
    auto *footerColour = new QPushButton(QStringLiteral("页脚颜色..."));
    footerColour->setObjectName(QStringLiteral("cmdFooterColour"));
    const auto fontRow = [](QPushButton *font, QPushButton *colour) {
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(font);
        rowLayout->addWidget(colour);
        return row;
    };
    texts->addWidget(txtHeaderFont, 2, 0, 1, 2);
    texts->addWidget(fontRow(headerFont, headerColour), 2, 2);
    texts->addWidget(txtFooterFont, 4, 0, 1, 2);
    texts->addWidget(fontRow(footerFont, footerColour), 4, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(xpCarrowTab1, 1);
    layout->addWidget(buttons);
    // The widgets are filled from the form before the signals below are connected.
    showForm();

    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { chooseRow(ListView1->indexOfTopLevelItem(item)); });
    connect(Option1[0], &QRadioButton::clicked, this, [this] {
        // Orientation 1 is portrait and 2 landscape; showForm checks the landscape button for any
        // value other than 1.
        m_form.setOrientation(1);
        showForm();
    });
    connect(Option1[1], &QRadioButton::clicked, this, [this] {
        m_form.setOrientation(2);
        showForm();
    });
    connect(restoreButton, &QPushButton::clicked, this, &frmPageSetup::restore);
    connect(headerFont, &QPushButton::clicked, this, [this] {
        if (chooseFont(m_form.header))
            showForm();
    });
    connect(footerFont, &QPushButton::clicked, this, [this] {
        if (chooseFont(m_form.footer))
            showForm();
    });
    connect(headerColour, &QPushButton::clicked, this, [this] {
        if (chooseColour(m_form.header.colour))
            showForm();
    });
    connect(footerColour, &QPushButton::clicked, this, [this] {
        if (chooseColour(m_form.footer.colour))
            showForm();
    });
    // Header and footer texts are stored in the form as typed, with no reformatting.
    for (int i = 0; i < 6; ++i)
        connect(txtFormat[i], &QLineEdit::textEdited, this,
                [this, i](const QString &t) { m_form.texts[i] = t; });
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPageSetup::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Copies the whole form into the widgets and repaints the preview; every form change ends here,
// except typed margins, which setMarginText shows itself.
void frmPageSetup::showForm()
{
    labPagerSize->setText(QStringLiteral("PagerSize: ") + m_form.pagerSize);
    txtWidth->setText(m_form.widthBox);
    txtHeight->setText(m_form.heightBox);
    Option1[m_form.orientation == 1 ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        txtMargin[i]->setText(m_form.marginBox(PageSetupForm::Margin(i)));
    for (int i = 0; i < 6; ++i)
        txtFormat[i]->setText(m_form.texts[i]);
    txtHeaderFont->setText(fontSummary(m_form.header));
    txtFooterFont->setText(fontSummary(m_form.footer));
    // The summaries are written in their fonts' colours, which they do not name.
    for (const auto &[box, font] :
         {std::pair{txtHeaderFont, &m_form.header}, std::pair{txtFooterFont, &m_form.footer}}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, PagePainter::colour(font->colour));
        box->setPalette(palette);
    }
    PicPreview->update();
}

void frmPageSetup::setMarginText(int margin, const QString &typed)
{
    QLineEdit *box = txtMargin[margin];
    // Taken before setText, which would move the cursor to the end.
    const int cursor = box->cursorPosition();
    const QString shown = m_form.typeMargin(PageSetupForm::Margin(margin), typed);
    box->setText(shown);
    // The unit follows the digits: the cursor stays among them, so the next key typed adds a
    // digit instead of landing after " mm".
    const qsizetype unit = shown.indexOf(QStringLiteral(" mm"));
    // With shown "12.5 mm" and the cursor at 7, the unit starts at 4, so the cursor goes to 4.
    // Text without " mm" only clamps the cursor to its length.
    box->setCursorPosition(int(std::min<qsizetype>(cursor, unit >= 0 ? unit : shown.size())));
    PicPreview->update();
}

void frmPageSetup::chooseRow(int row)
{
    // A row outside the list gives no item and is ignored.
    QTreeWidgetItem *item = ListView1->topLevelItem(row);
    if (!item)
        return;
    // Width and height are read back from their "210.00 mm" style columns; the fourth column holds
    // the form's 1-based place.
    m_form.chooseForm(item->text(0), item->text(3).toInt(), PageSetupForm::millimetres(item->text(1)),
                      PageSetupForm::millimetres(item->text(2)));
    showForm();
}

void frmPageSetup::restore()
{
    m_form.restore();
    showForm();
}

void frmPageSetup::putFieldCode(const QString &code)
{
    // The whole box is replaced by the code, not inserted at the cursor. The form is set by hand
    // because setText raises no textEdited. Before any box has had the focus, box 0 is the target.
    m_form.texts[m_lastBox] = code;
    txtFormat[m_lastBox]->setText(code);
}

bool frmPageSetup::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus arriving in one of the six text boxes moves m_lastBox.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 6; ++i) {
            if (watched == txtFormat[i])
                m_lastBox = i;
        }
    }
    // Every event is still passed on to the base class, so the boxes behave as usual.
    return QDialog::eventFilter(watched, event);
}

void frmPageSetup::ok()
{
    // Cancel reaches reject and writes nothing.
    PrintSettings().write(m_form.changes()); // a failed write is not reported
    accept();
}

} // namespace pagemont
