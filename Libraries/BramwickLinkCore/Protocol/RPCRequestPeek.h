#pragma once

#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <QByteArrayView>

#include <optional>

namespace BramwickLinkCore {

// As much of a request as a server needs to answer it without its parameters, read from its line
// without building any value: what RPCMessage::decode() reads from the same line.
struct RPCRequestPeek {
    RPCId id;
    QString method;
    // The parameters are an object with the key "requestId".
    bool hasRequestId = false;

    bool operator==(const RPCRequestPeek&) const = default;

    // Nothing when decode() reads no request from the line: it fails, or finds a notification or
    // an answer.
    static std::optional<RPCRequestPeek> of(QByteArrayView line);
};

} // namespace BramwickLinkCore
