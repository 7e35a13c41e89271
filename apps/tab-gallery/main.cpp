// tab-gallery: the tab strip in its four alignments. With --screenshot it renders its window
// to a PNG and exits, which is how it runs where there is no display.

#include "TabGallery.h"

#include "xpCarrowTab.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

// The libraries' classes by their short names.
using namespace Wendle;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tab-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The xpCarrowTab tab strip in its four alignments."));
    parser.addHelpOption();
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the window to this PNG file and exit."),
                                        QStringLiteral("png"));
    parser.addOption(shotOption);
    parser.process(app);

    TabGallery gallery;
    gallery.show();
    // Show the strips mid-use: scrolled on, another tab selected, one strip with the focus.
    gallery.strip(Wendle::tTop)->setFirstShownTab(2);
    gallery.strip(Wendle::tTop)->setSelectedTab(3);
    gallery.strip(Wendle::tLeft)->setSelectedTab(2);
    gallery.strip(Wendle::tBottom)->setSelectedTab(2);
    gallery.strip(Wendle::tRight)->setFirstShownTab(3);
    gallery.activateWindow();
    gallery.strip(Wendle::tTop)->setFocus();

    if (!parser.isSet(shotOption))
        return app.exec();

    const QString shot = QFileInfo(parser.value(shotOption)).absoluteFilePath();
    QApplication::processEvents();
    if (!gallery.grab().save(shot, "PNG")) {
        std::fprintf(stderr, "tab-gallery: cannot write %s\n", qPrintable(shot));
        return 1;
    }
    std::printf("screenshot: %s\n", qPrintable(shot));
    return 0;
}
