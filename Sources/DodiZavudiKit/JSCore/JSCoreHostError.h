/*
 * Reports why a host operation failed, as a kind plus a name. The private constructor leaves the
 * three static factories as the way to build one, so startFailed takes a name and the other two
 * kinds leave it empty.
 */
#pragma once

#include <QString>

#include <stdexcept>

namespace DodiZavudiKit {

class JSCoreHostError : public std::runtime_error {
public:
    enum class Kind { startFailed, alreadyStarted, stopped };

    // `name`: a JavaScript exception's name, "NoCore" or "DataKeyUnavailable".
    static JSCoreHostError startFailed(QString name) { return JSCoreHostError(Kind::startFailed, std::move(name)); }
    static JSCoreHostError alreadyStarted() { return JSCoreHostError(Kind::alreadyStarted, {}); }
    static JSCoreHostError stopped() { return JSCoreHostError(Kind::stopped, {}); }

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    bool operator==(const JSCoreHostError& other) const { return m_kind == other.m_kind && m_name == other.m_name; }

private:
    // what() gives the same text for each kind, so handlers must look at kind() and name().
    JSCoreHostError(Kind kind, QString name)
        : std::runtime_error("JSCoreHostError"), m_kind(kind), m_name(std::move(name))
    {
    }

    Kind m_kind;
    QString m_name;
};

} // namespace DodiZavudiKit
