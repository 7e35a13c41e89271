/*
 * Builds the print-parameters dialog: printer choice, all pages or a page range, and a copies box
 * with up and down buttons whose text PageRange filters and steps. Nothing is printed here. On OK
 * the typed values and whether the chosen printer is usable go to PrintParameters::accept, which
 * reports problems through the interaction port. Only an accepted job is emitted with the printer
 * name before the dialog closes.
 */
#include "dialogs/frmPrintPar.h"

#include "printing/PageRange.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QToolButton>

namespace pagemont {

frmPrintPar::frmPrintPar(PrintInteraction *ui, QWidget *parent)
    : QDialog(parent), cboPrinter(new QComboBox(this)),
      Option1(new QRadioButton(QStringLiteral("全部"), this)),
      Option2(new QRadioButton(QStringLiteral("页码范围"), this)), Text1(new QLineEdit(this)),
      Text2(new QLineEdit(QStringLiteral("1"), this)), UpDown1Up(new QToolButton(this)),
      UpDown1Down(new QToolButton(this)), m_ui(ui)
{
    setWindowTitle(QStringLiteral("打印"));
    setModal(true);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down->setArrowType(Qt::DownArrow);
    // The two radio buttons share a parent, so checking one clears the other.
    Option1->setChecked(true);
    Text1->setEnabled(false);

    auto *copies = new QHBoxLayout;
    copies->addWidget(Text2);
    copies->addWidget(UpDown1Up);
    copies->addWidget(UpDown1Down);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("打印机"), cboPrinter);
    form->addRow(Option1);
    form->addRow(Option2, Text1);
    form->addRow(QStringLiteral("份数"), copies);
    form->addRow(buttons);

    // The range box is enabled only while a range is chosen.
    connect(Option2, &QRadioButton::toggled, Text1, &QLineEdit::setEnabled);
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString kept = PageRange::filterCopies(typed);
        // The text is rewritten only when the filter dropped characters, so valid typing keeps its
        // cursor place.
        if (kept != typed)
            Text2->setText(kept);
    });
    connect(UpDown1Up, &QToolButton::clicked, this,
            [this] { Text2->setText(PageRange::stepCopies(Text2->text(), true)); });
    connect(UpDown1Down, &QToolButton::clicked, this,
            [this] { Text2->setText(PageRange::stepCopies(Text2->text(), false)); });
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPrintPar::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the list with the installed printers and selects the system default.
    setPrinters(QPrinterInfo::availablePrinterNames(), QString());
}

void frmPrintPar::setPrinters(const QStringList &printers, const QString &current)
{
    cboPrinter->clear();
    cboPrinter->addItems(printers);
    // Passing an empty current selects the system's default printer; a name not in the list leaves
    // the combo's selection as it was.
    const QString chosen = current.isEmpty() ? QPrinterInfo::defaultPrinterName() : current;
    const int at = cboPrinter->findText(chosen);
    if (at >= 0)
        cboPrinter->setCurrentIndex(at);
}

void frmPrintPar::ok()
{
    const QString printer = cboPrinter->currentText();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    // A printer unknown to the system or in an error state counts as not working; accept decides
    // what to do with that.
    const bool works = !info.isNull() && info.state() != QPrinter::Error;
    const auto job =
        PrintParameters::accept(printer, works, Option1->isChecked(), Text1->text(), Text2->text(), *m_ui);
    // A refused job keeps the dialog open so the entries can be corrected.
    if (!job)
        return;
    // Emitted before accept, so a directly connected receiver prints while the dialog is still
    // open.
    emit printRequested(printer, *job);
    accept();
}

} // namespace pagemont
