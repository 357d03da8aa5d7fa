#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/Client/DecodedOffGuiThread.h"

#include "DodiZavudiKit/Backends/DashboardParams.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// About 0.8 MB for a long period: decoded on a worker thread.
QCoro::Task<std::optional<TrainingHomeView>> CoreClient::trainingHome(qint64 days,
                                                                      std::optional<CompareRequest> compare,
                                                                      Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<TrainingHomeView>>(
        request<JSONValue>(u"training.home"_s, DashboardParams::period(days, compare), timeout),
        &decodeNullable<TrainingHomeView>);
}

} // namespace DodiZavudiKit
