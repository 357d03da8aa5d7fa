/*
 * Turns the store's import flags into plain values, and those into rows and a bar position,
 * without touching a widget.
 */
#include "DodiZavudiApp/SourceSettings/ImportStatePlan.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <cmath>

namespace DodiZavudiApp {

ImportStateInputs ImportStateInputs::of(const DodiZavudiKit::SettingsStore& store)
{
    // Filled by position, so the order must match the struct's fields; two swapped flags would
    // still compile.
    return {store.dataFixRunning(),     store.isImportRunning(), store.importFraction(),
            store.showsLargeFileNote(), store.importCancelled(), store.showsImportDiagnostic()};
}

// The flags are tested independently, so several rows can stand together. The fraction and
// largeFile add no row.
QList<ImportStateRow> ImportStatePlan::rows(const ImportStateInputs& inputs)
{
    QList<ImportStateRow> rows;
    if (inputs.dataFixRunning)
        rows.append(ImportStateRow::dataFixNote);
    if (inputs.importRunning)
        rows.append(ImportStateRow::running);
    if (inputs.cancelled)
        rows.append(ImportStateRow::cancelledNote);
    if (inputs.diagnostic)
        rows.append(ImportStateRow::diagnostic);
    return rows;
}

// 0.4567 gives 456, -0.1 is held at 0 and 1.2 at 1000. NaN and infinity are turned away before the
// conversion to int, which is undefined for them.
std::optional<int> ImportStatePlan::barValue(std::optional<double> fraction)
{
    if (!fraction || !std::isfinite(*fraction))
        return std::nullopt;
    // Rounded down, so a fraction just below 1 does not draw a full bar.
    return std::clamp(int(std::floor(*fraction * barSteps)), 0, barSteps);
}

} // namespace DodiZavudiApp
