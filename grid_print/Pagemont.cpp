#include "Pagemont.h"

Pagemont::Pagemont(QWidget *parent) : QWidget(parent) {}

void Pagemont::AddHeader(const QString &text, int alignment)
{
    m_headers.append({text, alignment});
}

void Pagemont::AddFooter(const QString &text, int alignment)
{
    m_footers.append({text, alignment});
}
