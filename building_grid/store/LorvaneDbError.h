#pragma once

#include <QString>
#include <stdexcept>

/**
 * The one exception the building table throws to its host for database failures:
 * the driver's text and the label of the statement (or step) that failed.
 * Never thrown through the Qt event loop: menu, button and key commands catch it at their edge.
 */
class LorvaneDbError : public std::runtime_error
{
public:
    LorvaneDbError(const QString &label, const QString &driverText)
        : std::runtime_error((label + QStringLiteral(": ") + driverText).toStdString()), m_label(label),
          m_driverText(driverText)
    {}

    QString label() const { return m_label; }
    QString driverText() const { return m_driverText; }

private:
    QString m_label;
    QString m_driverText;
};
