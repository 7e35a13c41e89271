/*
 * A fixed-size QWidget with no content of its own that takes print requests and passes them to one
 * shared BuildAdmin engine. The flag setters and AddHeader/AddFooter keep their value in the
 * widget and also write it through PrintSettings. doPreview shows the preview window when a
 * QApplication runs and otherwise previews directly. invoke() routes dispatch ids to these
 * methods, or to the Qt property that memberName() names.
 */
#include "Pagemont.h"

#include "capture/GridSourceRegistry.h"
#include "capture/SourceCapture.h"
#include "dialogs/frmPrintPreview.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"
#include "types/PrintTypes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace pagemont {

namespace {

/// Run-time size of the control, twips: it has no visible content of its own.
constexpr int WidthTwips = 780;
constexpr int HeightTwips = 765;

// Any location other than LocLeft or LocCenter counts as right; ("Header", LocCenter) gives
// "HeaderCenter".
QString positionKey(const char *prefix, int location)
{
    const char *side = location == LocLeft ? "Left" : location == LocCenter ? "Center" : "Right";
    return QLatin1String(prefix) + QLatin1String(side);
}

} // namespace

Pagemont::Pagemont(QWidget *parent) : QWidget(parent)
{
    // The start row is held by BuildAdmin, not by this widget, so constructing a control sets it
    // back to 1.
    setPrnGridStartRow(1);
    // A twip is 1/1440 inch; at 96 dpi, 780 twips becomes qRound(52.0) = 52 pixels and 765 twips
    // becomes 51.
    setFixedSize(qRound(WidthTwips * logicalDpiX() / 1440.0), qRound(HeightTwips * logicalDpiY() / 1440.0));
}

void Pagemont::setShowHeader(bool show)
{
    m_showHeader = show;
    PrintSettings().write(QStringLiteral("ShowHeaders"), PrintSettings::flag(show));
}

int Pagemont::PrnGridStartRow()
{
    return BuildAdmin::PrnGridStartRow();
}

void Pagemont::setPrnGridStartRow(int row)
{
    BuildAdmin::setPrnGridStartRow(row);
}

void Pagemont::setMergeGrid(bool merge)
{
    m_mergeGrid = merge;
    PrintSettings().write(QStringLiteral("GridMerge"), PrintSettings::flag(merge));
}

void Pagemont::doPreview(QObject *PrintObj)
{
    BuildAdmin &admin = engine();
    // Without a QApplication no window can be shown, so the engine is told which kind of source
    // PrintObj is and previews directly.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        frmPrintPreview *window = frmPrintPreview::instance(&admin);
        window->show();
        // Lets the shown window process its pending events before the preview work starts.
        QCoreApplication::processEvents();
        window->preview(PrintObj);
        return;
    }
    admin.setPrintObj(SourceCapture::kindOf(PrintObj));
    admin.doPreview(PrintObj);
}

void Pagemont::AddHeader(const QString &strHeader, int Location)
{
    // Headers accumulate in m_headers, but the settings key holds only the latest text for each
    // location.
    m_headers.append({strHeader, Location});
    PrintSettings().write(positionKey("Header", Location), strHeader);
}

void Pagemont::AddFooter(const QString &strFooter, int Location)
{
    m_footers.append({strFooter, Location});
    PrintSettings().write(positionKey("Footer", Location), strFooter);
}

QByteArray Pagemont::memberName(quint32 dispId)
{
    switch (dispId) {
    case DispIdMergeGrid:
        return "MergeGrid";
    case DispIdPrnGridStartRow:
        return "PrnGridStartRow";
    case DispIdShowHeader:
        return "ShowHeader";
    case DispIdDoPreview:
        return "doPreview";
    case DispIdAddHeader:
        return "AddHeader";
    case DispIdAddFooter:
        return "AddFooter";
    }
    return QByteArray();
}

// ok turns false only for an unknown id. Missing arguments become an empty string and 0 through
// QList::value. For the three property ids, no argument reads the property, and an argument sets
// it from the first value.
QVariant Pagemont::invoke(quint32 dispId, const QVariantList &args, bool *ok)
{
    if (ok)
        *ok = true;
    switch (dispId) {
    case DispIdDoPreview:
        doPreview(args.value(0).value<QObject *>());
        return QVariant();
    case DispIdAddHeader:
        AddHeader(args.value(0).toString(), args.value(1).toInt());
        return QVariant();
    case DispIdAddFooter:
        AddFooter(args.value(0).toString(), args.value(1).toInt());
        return QVariant();
    case DispIdMergeGrid:
    case DispIdPrnGridStartRow:
    case DispIdShowHeader: {
        const QByteArray name = memberName(dispId);
        if (args.isEmpty())
            return property(name.constData());
        setProperty(name.constData(), args.first());
        return QVariant();
    }
    }
    if (ok)
        *ok = false;
    return QVariant();
}

void Pagemont::registerGridReader(const QMetaObject &type, GridReader reader)
{
    GridSourceRegistry::add(type, std::move(reader));
}

BuildAdmin &Pagemont::engine()
{
    // QPointer becomes null if the engine is destroyed, so the next call creates a new one
    // parented to the application.
    static QPointer<BuildAdmin> admin;
    if (!admin)
        admin = new BuildAdmin(QCoreApplication::instance());
    return *admin;
}

} // namespace pagemont
