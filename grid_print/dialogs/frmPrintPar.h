#pragma once

#include "pagemont_export.h"

#include "dialogs/PrintParameters.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace pagemont {

class PrintInteraction;

/**
 * The print-parameters dialog: printer, all pages or a range, copies. OK asks
 * PrintParameters, whose messages go through the interaction port; a job it accepts is
 * emitted as printRequested with the chosen printer, and the dialog closes.
 */
class PAGEMONT_INTERNAL_EXPORT frmPrintPar : public QDialog
{
    Q_OBJECT
public:
    /// ui is kept by the caller.
    explicit frmPrintPar(PrintInteraction *ui, QWidget *parent = nullptr);

    QComboBox *cboPrinter;
    QRadioButton *Option1; ///< all pages
    QRadioButton *Option2; ///< a range
    QLineEdit *Text1;      ///< the range
    QLineEdit *Text2;      ///< copies
    QToolButton *UpDown1Up;
    QToolButton *UpDown1Down;

    /// Fills cboPrinter with these printers and selects current (the system's when empty).
    void setPrinters(const QStringList &printers, const QString &current);

public slots:
    void ok();

signals:
    void printRequested(const QString &printer, const PrintParameters::Job &job);

private:
    PrintInteraction *m_ui;
};

} // namespace pagemont
