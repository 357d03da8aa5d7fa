/*
 * Stores the last reported reachability and passes on changes from Qt's network information.
 */
#include "Platform/NetworkPath.h"

#include <QNetworkInformation>

namespace Platform {

void NetworkPath::report(bool online)
{
    // Compared before the assignment, and signalled after both fields are set, so slots already
    // read the new state.
    const bool flipped = online != m_online;
    m_online = online;
    m_known = true;
    if (flipped)
        Q_EMIT onlineChanged(online);
}

NetworkPath& NetworkPath::shared()
{
    static SystemNetworkPath* path = new SystemNetworkPath; // never released: reports may arrive until exit
    return *path;
}

SystemNetworkPath::SystemNetworkPath(QObject* parent) : NetworkPath(parent)
{
    using Info = QNetworkInformation;
    if (!Info::loadBackendByName(QStringLiteral("networkmanager")) &&
                                 !Info::loadBackendByFeatures(Info::Feature::Reachability))
        return;
    Info* info = Info::instance();
    if (!info || !info->supports(Info::Feature::Reachability))
        return;
    // An Unknown reading is dropped, which leaves the previous state standing.
    const auto take = [this](Info::Reachability reachability) {
        if (reachability != Info::Reachability::Unknown)
            report(reachability == Info::Reachability::Online);
    };
    connect(info, &Info::reachabilityChanged, this, take);
    // The signal tells only of later changes, so the present state is read once here.
    take(info->reachability());
}

} // namespace Platform
