// Runs the README's embedding example in a host window that is never shown, and checks that the
// building it lays out has columns a clerk can read.

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "readme_example.inc"

#include <grid/FlexGrid.h>

namespace {

int fail(const char *what)
{
    std::fprintf(stderr, "embedding-host: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.db"));
    {
        Lorvane maker; // a new registry is made only when asked for
        maker.setConnString(QStringLiteral("Database=%1;Create=yes").arg(registry));
        maker.InitDB();
    }

    QWidget window;
    try {
        Lorvane *table = showBuilding(&window, registry);
        if (window.isVisible() || table->isVisible())
            return fail("the host window was shown");
        FlexGrid *grid = table->grid();
        if (grid->rows() != 18 + 2 + 2 || grid->cols() != 8)
            return fail("the building was not laid out");
        if (grid->textMatrix(2, 1).trimmed().isEmpty())
            return fail("rooms carry no numbers");
        for (int c = 0; c < grid->cols(); ++c) {
            const int pixels = grid->twipsToPixelsX(grid->colWidth(c));
            if (pixels < 60) {
                std::fprintf(stderr, "embedding-host: column %d is %d pixels wide\n", c, pixels);
                return 1;
            }
        }
        std::printf("embedding-host: %d x %d grid, columns %d pixels wide\n", grid->rows(), grid->cols(),
                    grid->twipsToPixelsX(grid->colWidth(1)));
    } catch (const LorvaneError &error) {
        return fail(error.what());
    }
    return 0;
}
