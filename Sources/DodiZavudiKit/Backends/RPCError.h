#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace DodiZavudiKit {

// A failed core call: the core's own error answer, or one of the channel's codes -1, -2, -3.
class RPCError : public std::exception {
public:
    RPCError(qint64 code, QString message);

    static RPCError disconnected();  // -1 "Disconnected"
    static RPCError invalidResult(); // -2 "InvalidResult"
    static RPCError timeout();       // -3 "Timeout"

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
