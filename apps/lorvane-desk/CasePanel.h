#pragma once

#include "CaseList.h"

#include <QWidget>

class QComboBox;

/// The registry's cases in a list, with the commands that open, write and file a layout.
class CasePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CasePanel(QWidget *parent = nullptr);

    /// Fills the list and selects @p current when it is among the cases.
    void setCases(const QList<CaseEntry> &cases, const QString &current);
    /// The selected case; an empty entry when the list is empty.
    CaseEntry selectedCase() const;
    bool selectCase(const QString &number);
    const QList<CaseEntry> &cases() const { return m_entries; }

signals:
    void openCaseRequested(const CaseEntry &entry);
    void saveCaseRequested(const CaseEntry &entry);
    void openFileRequested();
    void saveFileRequested();

private:
    QComboBox *m_cases;
    QList<CaseEntry> m_entries;
};
