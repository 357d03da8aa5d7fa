#pragma once

#include <QList>

#include <optional>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// What the Apple Health page's import block shows, read from the store's import flags.
struct ImportStateInputs {
    bool dataFixRunning = false;
    bool importRunning = false;
    std::optional<double> fraction;
    bool largeFile = false;
    bool cancelled = false;
    bool diagnostic = false;

    static ImportStateInputs of(const DodiZavudiKit::SettingsStore& store);
    bool operator==(const ImportStateInputs&) const = default;
};

enum class ImportStateRow { dataFixNote, running, cancelledNote, diagnostic };

struct ImportStatePlan {
    // In the block's order; empty when the block is not drawn at all.
    static QList<ImportStateRow> rows(const ImportStateInputs& inputs);
    // Steps of the determinate bar.
    static constexpr int barSteps = 1000;
    // The bar's value out of barSteps; none for the moving (indeterminate) bar. Never full while running.
    static std::optional<int> barValue(std::optional<double> fraction);
};

} // namespace DodiZavudiApp
