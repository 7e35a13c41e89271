#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

// Tests never need a display and never open a modal window; the Fusion style keeps
// pixel checks independent of the desktop's theme.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
