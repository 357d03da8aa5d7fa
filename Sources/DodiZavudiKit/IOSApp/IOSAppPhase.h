#pragma once

#include "DodiZavudiKit/IOSApp/IOSImportSteps.h"
#include "DodiZavudiKit/IOSData/IOSKeyPlan.h"

#include <QString>

namespace DodiZavudiKit {

// The one state the phone's screens show. Equal when the kind and its payload are equal, so each new
// count of import days is a new phase.
class IOSAppPhase {
public:
    enum class Kind { locked, importing, failed, starting, welcome, terms, health, noData, dashboard };

    IOSAppPhase() = default;
    static IOSAppPhase locked(IOSKeyPlan::LockReason reason);
    static IOSAppPhase importing(IOSImportSteps steps);
    // `errorType`: the name of the error's type, such as "RPCError".
    static IOSAppPhase failed(QString errorType);
    static IOSAppPhase of(Kind kind); // a kind without payload

    Kind kind() const { return m_kind; }
    IOSKeyPlan::LockReason lockReason() const { return m_reason; }
    const IOSImportSteps& steps() const { return m_steps; }
    const QString& errorType() const { return m_errorType; }

    bool is(Kind kind) const { return m_kind == kind; }
    bool isLocked(IOSKeyPlan::LockReason reason) const { return m_kind == Kind::locked && m_reason == reason; }

    bool operator==(const IOSAppPhase& other) const;

private:
    explicit IOSAppPhase(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::starting;
    IOSKeyPlan::LockReason m_reason = IOSKeyPlan::LockReason::failed;
    IOSImportSteps m_steps;
    QString m_errorType;
};

} // namespace DodiZavudiKit
