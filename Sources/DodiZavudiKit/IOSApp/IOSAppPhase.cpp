/*
 * Builds phase values and compares them. Each factory sets the kind and at most the payload
 * belonging to it, leaving the other fields at their defaults, and equality looks only at the
 * payload that the kind uses.
 */
#include "DodiZavudiKit/IOSApp/IOSAppPhase.h"

namespace DodiZavudiKit {

IOSAppPhase IOSAppPhase::locked(IOSKeyPlan::LockReason reason)
{
    IOSAppPhase phase(Kind::locked);
    phase.m_reason = reason;
    return phase;
}

IOSAppPhase IOSAppPhase::importing(IOSImportSteps steps)
{
    IOSAppPhase phase(Kind::importing);
    phase.m_steps = steps;
    return phase;
}

IOSAppPhase IOSAppPhase::failed(QString errorType)
{
    IOSAppPhase phase(Kind::failed);
    phase.m_errorType = std::move(errorType);
    return phase;
}

// A payload kind passed here keeps the default payload, so of(Kind::locked) equals
// locked(LockReason::failed).
IOSAppPhase IOSAppPhase::of(Kind kind) { return IOSAppPhase(kind); }

bool IOSAppPhase::operator==(const IOSAppPhase& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::locked:
        return m_reason == other.m_reason;
    case Kind::importing:
        return m_steps == other.m_steps;
    case Kind::failed:
        return m_errorType == other.m_errorType;
    default:
        return true;
    }
}

} // namespace DodiZavudiKit
