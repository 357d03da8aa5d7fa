#include "DodiZavudiKit/Backends/RPCError.h"

namespace DodiZavudiKit {

RPCError::RPCError(qint64 code, QString message)
    : m_code(code)
    , m_message(std::move(message))
    , m_what(QByteArray::number(code) + ' ' + m_message.toUtf8())
{
}

RPCError RPCError::disconnected() { return RPCError(-1, QStringLiteral("Disconnected")); }
RPCError RPCError::invalidResult() { return RPCError(-2, QStringLiteral("InvalidResult")); }
RPCError RPCError::timeout() { return RPCError(-3, QStringLiteral("Timeout")); }

} // namespace DodiZavudiKit
