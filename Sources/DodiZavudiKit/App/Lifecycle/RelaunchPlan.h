#pragma once

#include <QList>

namespace DodiZavudiKit {

// The fixed order of a relaunch, and what happens when the new instance cannot be opened.
struct RelaunchPlan {
    enum class Step { stopCore, openNewInstance, terminate, showCoreStopped };

    static QList<Step> steps() { return {Step::stopCore, Step::openNewInstance, Step::terminate}; }
    static constexpr Step afterOpenFailed = Step::showCoreStopped;
};

} // namespace DodiZavudiKit
