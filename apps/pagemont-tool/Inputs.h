#pragma once

#include "capture/TextGrid.h"

#include <QString>

#include <optional>

// The libraries' classes by their short names.
using namespace pagemont;

namespace pagemont {
struct LayoutSettings;
}
using pagemont::LayoutSettings;

/**
 * The kinds of file pagemont-tool lays out, each read into a grid whose row 0 holds the column
 * titles. A kind is chosen by the file's suffix; adding one means adding a reader to the table
 * in Inputs.cpp.
 */
class Inputs
{
public:
    /// The grid of the file at path, or nothing with the reason in error.
    static std::optional<TextGrid> read(const QString &path, const LayoutSettings &settings, QString &error);
    /// The suffixes that have a reader, for the usage text.
    static QStringList suffixes();
};
