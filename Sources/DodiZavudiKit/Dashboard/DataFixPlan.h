#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QSet>

namespace DodiZavudiKit {

struct DataFixStep {
    enum class Kind { refetchAll, rereadInbox };

    Kind kind = Kind::rereadInbox;
    SourceID source = SourceID::apple_health; // for refetchAll

    static DataFixStep refetchAll(SourceID source) { return {Kind::refetchAll, source}; }
    static DataFixStep rereadInbox() { return {}; }
    bool operator==(const DataFixStep&) const = default;
};

// `failed`: every step ran but at least one did not succeed, so the repair is due again.
enum class DataFixOutcome { notReady, done, failed, busy, interrupted };

// The one-time repair after an update, by the repair version last run.
struct DataFixPlan {
    static constexpr qint64 current = 5;

    static QList<DataFixStep> steps(qint64 from, bool inboxSet, const QSet<SourceID>& connected, bool demo);
};

} // namespace DodiZavudiKit
