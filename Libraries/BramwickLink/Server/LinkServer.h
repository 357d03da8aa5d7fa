#pragma once

#include "BramwickLink/Server/LinkDispatcher.h"
#include "BramwickLink/Server/PeerVerifier.h"
#include "BramwickLink/Server/SocketServer.h"

#include <QString>

#include <map>
#include <memory>

namespace BramwickLink {

// Connections live or being checked. Per user and program, so that the eleven family programs
// together (88) stay within the limit for all and a well-behaved one always gets in.
struct LinkServerLimits {
    int connections = 96;
    int perPeer = 8;
};

// This app's end of the family's link: admits only family programs, each in its role, serves each
// with the dispatcher and sends events to the greeted callers. Lives on the GUI thread.
class LinkServer {
public:
    using Limits = LinkServerLimits;
    static constexpr qsizetype requestIdCapacity = 100;
    static constexpr std::chrono::seconds requestIdTTL{600};
    static constexpr std::chrono::milliseconds providerDeadline{800};
    static constexpr int providerCap = 4;

    struct Providers {
        std::shared_ptr<LinkNoticeHub> notices;
        std::shared_ptr<LinkSearchProvider> search;
        std::shared_ptr<BramwickLinkCore::LinkFamilyStatusProvider> family;
        std::shared_ptr<BramwickLinkCore::LinkDayEntriesProvider> day;
        std::shared_ptr<BramwickLinkCore::LinkUpdateResponder> update;
    };

    LinkServer(QString shortName, BramwickLinkCore::TrustPolicy policy, Platform::ExecutableTrust trust,
               std::shared_ptr<LinkAppHandler> handler, Providers providers, QString home, QString fallbackDirectory,
               Platform::Clock& clock = Platform::Clock::system(), Limits limits = {});
    ~LinkServer();
    LinkServer(const LinkServer&) = delete;
    LinkServer& operator=(const LinkServer&) = delete;

    // The socket's result; its errors are thrown unchanged.
    SocketServer::StartResult start();
    void stop();
    // To every greeted, open connection of the caller role.
    void broadcast(const QString& event, const JSONValue& data);

    int connectionCount() const;

    // Kept apart from the object so that serving tasks can hold it weakly.
    struct State;
    struct AdmitPeer;

private:
    SocketServer m_socket;
    std::shared_ptr<State> m_state;
};

} // namespace BramwickLink
