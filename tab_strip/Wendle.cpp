#include "Wendle.h"

QString Wendle::version()
{
    return QStringLiteral("0.1.0");
}
