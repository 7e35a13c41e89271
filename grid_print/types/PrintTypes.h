#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QTypeInfo>
#include <QtGlobal>

namespace pagemont {

/**
 * The records of a laid-out page, in the field order of the control's public type library.
 * Coordinates and sizes are twips (1/1440 inch) from the top-left corner of the paper;
 * colours are 32-bit 0x00BBGGRR values.
 */

struct PAGEMONT_EXPORT Tpoint
{
    qint32 x = 0;
    qint32 y = 0;
    bool operator==(const Tpoint &) const = default;
};

/// A line from pt1 to pt2, or, when FillStyle is not 1, a rectangle with those corners.
struct PAGEMONT_EXPORT Lineobj
{
    Tpoint pt1;
    Tpoint pt2;
    qint16 LineStyle = 0; ///< 0 solid; further values as the platform's pen styles
    quint32 LineColor = 0;
    qint16 LineWidth = 1; ///< pixels
    qint16 FillStyle = 1; ///< 1 transparent (a plain line), 0 solid
    quint32 FillColor = 0;
    bool operator==(const Lineobj &) const = default;
};

/// The font a text item is drawn with (the item's own copy).
struct PAGEMONT_EXPORT PrintFont
{
    QString Name;
    double Size = 11; ///< points
    bool Bold = false;
    bool Italic = false;
    bool operator==(const PrintFont &) const = default;
};

/// One line of text; pt is its top-left corner. Str never holds a line break.
struct PAGEMONT_EXPORT Textobj
{
    Tpoint pt;
    QString Str;
    PrintFont prnFont;
    quint32 ForeColor = 0;
    bool operator==(const Textobj &) const = default;
};

/// A range of captured columns printed side by side; 1-based, inclusive.
struct PAGEMONT_EXPORT ColPos
{
    qint16 StartCol = 1;
    qint16 EndCol = 1;
    bool operator==(const ColPos &) const = default;
};

/// The pages shown at once by the preview.
struct PAGEMONT_EXPORT MuliPageType
{
    qint16 nPages = 0;
    qint16 MinPage = 0;
    qint16 MaxPage = 0;
};

/// Declared by the public interface for callers; no layout step fills it.
struct PAGEMONT_EXPORT MapLocation
{
    qint16 nLeft = 0;
    qint16 nTop = 0;
    qint16 nWidth = 0;
    qint16 nHeight = 0;
    QString nFJBH;
    QString strFilePath;
};

enum class OrderStyle { Whole = 0, One = 1, Two = 2, Four = 3, Multiple = 4, UserCustom = 5, Six = 6 };

/// The kind of source control a capture reads.
enum class PrintObjKind { MSHFlexGrid = 0, MSFlexGrid = 1, ListView = 2, datagrid = 3 };

/// Where a header or footer text stands; any other value counts as LocRight.
enum AlignmentType { LocLeft = 0, LocCenter = 1, LocRight = 2 };

} // namespace pagemont

// Pages hold these by the hundred thousand: let the containers move them as raw memory.
Q_DECLARE_TYPEINFO(pagemont::Tpoint, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(pagemont::Lineobj, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(pagemont::PrintFont, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pagemont::Textobj, Q_RELOCATABLE_TYPE);

// Hosts name these as they did before the library had a namespace.
using pagemont::AlignmentType;
using pagemont::ColPos;
using pagemont::Lineobj;
using pagemont::LocCenter;
using pagemont::LocLeft;
using pagemont::LocRight;
using pagemont::MapLocation;
using pagemont::MuliPageType;
using pagemont::OrderStyle;
using pagemont::PrintFont;
using pagemont::PrintObjKind;
using pagemont::Textobj;
using pagemont::Tpoint;
