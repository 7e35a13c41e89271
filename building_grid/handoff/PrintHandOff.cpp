/*
 * Builds the fixed list of dispatch calls for a print preview and sends them to the printer object
 * one by one through its invoke method, with the preview call appended last, stopping at the first
 * call that fails.
 */
#include "handoff/PrintHandOff.h"

#include "Pagemont.h"

namespace lorvane {

namespace {

// AlignmentType of the printing control.
constexpr int LocLeft = 0;
constexpr int LocCenter = 1;
constexpr int LocRight = 2;

} // namespace

QList<PrintHandOff::Call> PrintHandOff::calls(const QString &location, const QString &landNo)
{
    QList<Call> list;
    // All three header positions are blanked before any text is set, so the location and land
    // number overwrite clean slots.
    for (int position : {LocLeft, LocCenter, LocRight})
        list.append(Call{Pagemont::DispIdAddHeader, QVariantList{QString(), position}});
    if (!location.isEmpty())
        list.append(Call{Pagemont::DispIdAddHeader, QVariantList{location, LocCenter}});
    if (!landNo.isEmpty())
        list.append(Call{Pagemont::DispIdAddHeader, QVariantList{landNo, LocRight}});
    // The fallback title appears only when both are empty; with one given, the other position
    // stays blank.
    if (location.isEmpty() && landNo.isEmpty())
        list.append(Call{Pagemont::DispIdAddHeader, QVariantList{QStringLiteral("楼盘展示"), LocCenter}});
    list.append(Call{Pagemont::DispIdMergeGrid, QVariantList{true}});
    list.append(Call{Pagemont::DispIdShowHeader, QVariantList{false}});
    list.append(Call{Pagemont::DispIdPrnGridStartRow, QVariantList{0}});
    return list;
}

quint32 PrintHandOff::run(QObject &printer, QObject *grid, const QString &location, const QString &landNo)
{
    QList<Call> all = calls(location, landNo);
    // The preview goes last so every setting reaches the control first; grid travels as a QObject
    // pointer inside a QVariant.
    all.append(Call{Pagemont::DispIdDoPreview, QVariantList{QVariant::fromValue(grid)}});
    for (const Call &call : all) {
        bool ok = false;
        QVariant result;
        // invoked is false when printer has no matching invokable method, and ok reports the
        // call's own outcome; either failure returns that call's identifier.
        const bool invoked = QMetaObject::invokeMethod(&printer, "invoke", Q_RETURN_ARG(QVariant, result),
                                                       Q_ARG(quint32, call.dispId),
                                                       Q_ARG(QVariantList, call.args), Q_ARG(bool *, &ok));
        if (!invoked || !ok)
            return call.dispId;
    }
    return 0;
}

} // namespace lorvane
