#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;

/// The five numbers of a new building (or the building count of a project) and a button.
class BuildPanel : public QWidget
{
    Q_OBJECT
public:
    struct Request
    {
        int floors = 0;
        int units = 0;
        QString cellInfo;
        QString specialFloors;
        QString specialRooms;
        bool project = false;
    };

    explicit BuildPanel(QWidget *parent = nullptr);
    Request request() const;
    void setRequest(const Request &request);

signals:
    void generateRequested(const BuildPanel::Request &request);

private:
    void updateEnabled();

    QSpinBox *m_floors;
    QSpinBox *m_units;
    QLineEdit *m_cellInfo;
    QLineEdit *m_special;
    QLineEdit *m_specialRooms;
    QCheckBox *m_project;
};
