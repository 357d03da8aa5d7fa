#pragma once

#include "BramwickLink/Server/LinkDispatcher.h"
#include "BramwickLink/Server/PeerVerifier.h"
#include "BramwickLink/Server/SocketServer.h"

#include <QString>

#include <map>
#include <memory>

namespace BramwickLink {

// This app's end of the family's link: admits only family programs, each in its role, serves each
// with the dispatcher and sends events to the greeted callers. Lives on the GUI thread.
class LinkServer {
public:
    static constexpr int maxConnections = 64;
    // Per user and program: the eleven family programs together stay below the global limit, so a
    // well-behaved one always gets in.
    static constexpr int maxConnectionsPerPeer = 5;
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
               Platform::Clock& clock = Platform::Clock::system());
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
