#include "DodiZavudiKit/Chart/ChartMotion.h"

namespace DodiZavudiKit {

bool ChartMotion::shouldReveal(const std::optional<QString>& previousTab, const QString& currentTab, bool reduceMotion)
{
    return !reduceMotion && previousTab != currentTab;
}

double ChartMotion::revealProgress(const std::optional<QString>& revealedTab, const QString& currentTab,
                                   bool reduceMotion)
{
    return reduceMotion || revealedTab == currentTab ? 1 : 0;
}

} // namespace DodiZavudiKit
