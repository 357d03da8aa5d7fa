#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace DodiZavudiKit {

// A failed core call: the core's own error answer, or one of the channel's codes -1, -2, -3.
class RPCError : public std::exception {
public:
    // The channel's own codes, and the code of the core's named errors (the error name as the message).
    static constexpr qint64 disconnectedCode = -1;
    static constexpr qint64 invalidResultCode = -2;
    static constexpr qint64 timeoutCode = -3;
    static constexpr qint64 namedErrorCode = -32000;

    RPCError(qint64 code, QString message);

    static RPCError disconnected();  // "Disconnected"
    static RPCError invalidResult(); // "InvalidResult"
    static RPCError timeout();       // "Timeout"

    qint64 code() const { return m_code; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

    bool operator==(const RPCError& other) const { return m_code == other.m_code && m_message == other.m_message; }

private:
    qint64 m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace DodiZavudiKit
