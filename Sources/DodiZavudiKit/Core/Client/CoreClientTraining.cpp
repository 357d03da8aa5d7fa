/*
 * Sends the training home request through the client's call() with its method description, day
 * count and optional comparison.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

QCoro::Task<std::optional<TrainingHomeView>>
CoreClient::trainingHome(qint64 days, std::optional<CompareRequest> compare, TimeLimit limit) const
{
    return call(CoreMethods::trainingHome, limit, days, compare);
}

} // namespace DodiZavudiKit
