#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"
#include "BramwickLinkCore/Writer/WriterMode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <variant>

namespace BramwickLinkCore {

inline constexpr qint64 linkProtocolVersion = 1;
inline constexpr qint64 linkMinPeerProtocol = 1;

// The params of "link.hello": who connects and which protocols it speaks.
struct HelloRequest {
    QString client;
    QString clientVersion;
    qint64 protocol = linkProtocolVersion;
    qint64 minPeerProtocol = linkMinPeerProtocol;
    QString locale;

    bool operator==(const HelloRequest&) const = default;

    JSONValue toJSON() const;
    // Every member is required; throws JSONDecodeError.
    static HelloRequest fromJSON(const JSONValue& value);
};

// The answer of "link.hello".
struct HelloResponse {
    QString app;
    QString appVersion;
    qint64 protocol = linkProtocolVersion;
    qint64 minPeerProtocol = linkMinPeerProtocol;
    QStringList capabilities;
    QMap<QString, QString> folders;
    WriterMode writer = WriterMode::app;

    bool operator==(const HelloResponse&) const = default;

    JSONValue toJSON() const;
    static HelloResponse fromJSON(const JSONValue& value);
};

struct VersionCheck {
    struct Ok {
        bool operator==(const Ok&) const = default;
    };
    struct PeerTooOld {
        QString update; // "client" or "app": the side that has to be updated
        bool operator==(const PeerTooOld&) const = default;
        // What the answering side sends instead of its hello result.
        LinkError error() const;
    };
    using Outcome = std::variant<Ok, PeerTooOld>;

    static Outcome checkPeer(qint64 peerProtocol, qint64 ownMinPeer, bool peerIsClient);
};

} // namespace BramwickLinkCore
