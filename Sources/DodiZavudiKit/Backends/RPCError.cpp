/*
 * Builds core call errors and pairs each of the channel's codes with its fixed message.
 */
#include "DodiZavudiKit/Backends/RPCError.h"

namespace DodiZavudiKit {

// m_what reads m_message because message is already moved from; a timeout gives "-3 Timeout".
RPCError::RPCError(qint64 code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(QByteArray::number(code) + ' ' + m_message.toUtf8())
{
}

RPCError RPCError::disconnected() { return RPCError(disconnectedCode, QStringLiteral("Disconnected")); }
RPCError RPCError::invalidResult() { return RPCError(invalidResultCode, QStringLiteral("InvalidResult")); }
RPCError RPCError::timeout() { return RPCError(timeoutCode, QStringLiteral("Timeout")); }

} // namespace DodiZavudiKit
