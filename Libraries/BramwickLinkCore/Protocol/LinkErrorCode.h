/*
 * Defines the numbers a failed link request is reported with and the exception that carries one,
 * together with its text and optional data, from where it is thrown to where it is handled.
 */
#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace BramwickLinkCore {

// The values are fixed because the other side compares numbers. The first five are the predefined
// JSON-RPC 2.0 errors, the rest lie in the range that standard leaves to servers, -32099 to
// -32000.
enum class LinkErrorCode : qint64 {
    parse = -32700,
    invalidRequest = -32600,
    methodNotFound = -32601,
    invalidParams = -32602,
    internalError = -32603,
    appError = -32000,
    protocolTooOld = -32001,
    busy = -32003,
    notFound = -32004,
    timeout = -32005,
    notWriter = -32006,
};

inline qint64 rawValue(LinkErrorCode code) { return static_cast<qint64>(code); }
std::optional<LinkErrorCode> linkErrorCodeFromRaw(qint64 raw);
QString defaultMessage(LinkErrorCode code);

// A failed link request: the code, a message (the code's default unless given) and optional data.
class LinkError : public std::runtime_error {
public:
    explicit LinkError(LinkErrorCode code, std::optional<QString> message = std::nullopt,
                       std::optional<JSONValue> data = std::nullopt);

    LinkErrorCode code() const { return m_code; }
    const QString& message() const { return m_message; }
    const std::optional<JSONValue>& data() const { return m_data; }

private:
    LinkErrorCode m_code;
    QString m_message;
    std::optional<JSONValue> m_data;
};

} // namespace BramwickLinkCore
