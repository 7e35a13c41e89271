#pragma once

#include <QWidget>

class QLabel;
namespace Wendle {
class xpCarrowTab;
}
using Wendle::xpCarrowTab;

/// The tab strip in its four alignments, each with more tabs than fit, pictures and a disabled
/// tab; each strip shows the page of its selected tab in its body, as a host dialog would.
class TabGallery : public QWidget
{
    Q_OBJECT

public:
    explicit TabGallery(QWidget *parent = nullptr);

    xpCarrowTab *strip(int alignment) const { return m_strips[alignment]; }

private:
    QWidget *buildCell(int alignment);

    xpCarrowTab *m_strips[4] = {};
};
