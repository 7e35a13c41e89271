#include "Pagemont.h"

Pagemont::Pagemont(QWidget *parent) : QWidget(parent) {}

void Pagemont::AddHeader(const QString &text, int alignment)
{
    m_headers.append(QString::number(alignment) + QLatin1Char('|') + text);
}

void Pagemont::AddFooter(const QString &text, int alignment)
{
    m_footers.append(QString::number(alignment) + QLatin1Char('|') + text);
}
