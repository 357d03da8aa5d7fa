/*
 * Translates both halves of the hello exchange to and from JSON and judges whether the other side
 * is recent enough. Each side states the protocol it speaks and the lowest it accepts from its
 * peer. checkPeer compares the peer's protocol with the own minimum, and a PeerTooOld outcome can
 * turn itself into the LinkError that is sent in place of a hello answer.
 */
#include "BramwickLinkCore/Protocol/Hello.h"

#include "BramwickLinkCore/JSON/JSONDecoding.h"

namespace BramwickLinkCore {

using namespace JSONDecoding;

JSONValue HelloRequest::toJSON() const
{
    return JSONValue::Object{
        {QStringLiteral("client"), client},     {QStringLiteral("clientVersion"), clientVersion},
                                                 {QStringLiteral("protocol"), protocol}, {QStringLiteral("minPeerProtocol"), minPeerProtocol},
                                                                                          {QStringLiteral("locale"), locale},
                                                                                         };
}

HelloRequest HelloRequest::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    // The values are matched to the struct by position, so their order has to follow the member
    // declarations; swapping the two strings or the two numbers would still compile.
    return {
        requiredString(members, QStringLiteral("client")),
                       requiredString(members, QStringLiteral("clientVersion")),
                                      requiredInt64(members, QStringLiteral("protocol")),
                                                    requiredInt64(members, QStringLiteral("minPeerProtocol")),
                                                                  requiredString(members, QStringLiteral("locale"))};
}

JSONValue HelloResponse::toJSON() const
{
    JSONValue::Object folderMap;
    for (auto it = folders.begin(); it != folders.end(); ++it)
        folderMap.emplace(it.key(), it.value());
    return JSONValue::Object{
        {QStringLiteral("app"), app},
         {QStringLiteral("appVersion"), appVersion},
          {QStringLiteral("protocol"), protocol},
           {QStringLiteral("minPeerProtocol"), minPeerProtocol},
            {QStringLiteral("capabilities"),
                            arrayOf(capabilities, [](const QString& name) { return JSONValue(name); })},
             {QStringLiteral("folders"), std::move(folderMap)}, {QStringLiteral("writer"), rawValue(writer)},
             };
}

HelloResponse HelloResponse::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    // Each member is assigned below, so the defaults declared in the struct never stand in for
    // something the peer left out.
    HelloResponse response;
    response.app = requiredString(members, QStringLiteral("app"));
    response.appVersion = requiredString(members, QStringLiteral("appVersion"));
    response.protocol = requiredInt64(members, QStringLiteral("protocol"));
    response.minPeerProtocol = requiredInt64(members, QStringLiteral("minPeerProtocol"));
    // Names are taken over unfiltered, so a peer can announce capabilities this side does not
    // know.
    response.capabilities = requiredList(members, QStringLiteral("capabilities"), [](const JSONValue& name) {
                                             return string(name, QStringLiteral("capabilities"));
                                         });
    // Roles are not compared with a fixed list either; whatever keys the peer sends end up in the
    // map.
    for (const auto& [role, path] : object(requiredMember(members, QStringLiteral("folders"))))
        response.folders.insert(role, string(path, QStringLiteral("folders")));
    response.writer = requiredRaw<WriterMode>(members, QStringLiteral("writer"));
    return response;
}

// Looks at one direction only: whether this side is recent enough for the peer is a separate
// comparison, with the peer's minPeerProtocol. With an own minimum of 2, a client speaking 1 gives
// PeerTooOld with "client", and one speaking 2 gives Ok. The minimum itself is accepted, and there
// is no upper limit, so newer peers pass.
VersionCheck::Outcome VersionCheck::checkPeer(qint64 peerProtocol, qint64 ownMinPeer, bool peerIsClient)
{
    if (peerProtocol >= ownMinPeer)
        return Ok{};
    return PeerTooOld{peerIsClient ? QStringLiteral("client") : QStringLiteral("app")};
}

LinkError VersionCheck::PeerTooOld::error() const
{
    // No message is given, so the default "protocol_too_old" applies; which side has to update
    // travels in the data.
    return LinkError(LinkErrorCode::protocolTooOld, std::nullopt,
                     JSONValue::Object{{QStringLiteral("update"), update}});
}

} // namespace BramwickLinkCore
