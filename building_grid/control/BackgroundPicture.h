#pragma once

#include "lorvane_export.h"

#include <QWidget>

namespace lorvane {

/// The calm picture shown in place of the grid while no building is displayed.
class LORVANE_INTERNAL_EXPORT BackgroundPicture : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lorvane
