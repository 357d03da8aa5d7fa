/*
 * Turns the outcome of fetching the shared data key into a decision, and derives from that
 * decision the log text and the line for the core. launchDecision asks the store for a key, passes
 * the key or the caught exception to the matching decide overload, and logs a locked result.
 * coreLine is a separate step that takes the finished decision; nothing is kept between calls.
 */
#include "DodiZavudiKit/Core/KeyLaunchPlan.h"

namespace DodiZavudiKit {

std::optional<KeyLaunchPlan::LockReason> KeyLaunchPlan::Decision::lockReason() const
{
    if (const LockReason* reason = std::get_if<LockReason>(&m_value))
        return *reason;
    return std::nullopt;
}

KeyLaunchPlan::Decision KeyLaunchPlan::decide(std::optional<DataKey> key)
{
    if (!key)
        return Decision::locked(LockReason::noKey);
    return Decision::start(std::move(*key));
}

// Rethrows to recover the exception's type, so the pointer must not be null. Only a createFailed
// failure keeps its own reason; any other exception, of whatever type, becomes readFailed.
KeyLaunchPlan::Decision KeyLaunchPlan::decide(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SharedDataKeyStore::Failure& error) {
        if (error.kind() == SharedDataKeyStore::Failure::Kind::createFailed)
            return Decision::locked(LockReason::createFailed);
    } catch (...) {
    }
    return Decision::locked(LockReason::readFailed);
}

std::optional<QString> KeyLaunchPlan::logLine(const Decision& decision)
{
    const std::optional<LockReason> reason = decision.lockReason();
    if (!reason)
        return std::nullopt;
    switch (*reason) {
    case LockReason::noKey:
        return QStringLiteral("Schlüssel fehlt, Kern startet gesperrt");
    case LockReason::readFailed:
        return QStringLiteral("Schlüsselbund nicht lesbar, Kern startet gesperrt");
    case LockReason::createFailed:
        return QStringLiteral("Schlüssel ließ sich nicht anlegen, Kern startet gesperrt");
    }
    return std::nullopt;
}

Platform::SecretBytes KeyLaunchPlan::coreLine(const Decision& decision)
{
    const std::optional<LockReason> reason = decision.lockReason();
    // noKey shares the path of a start: key() is null then, and the store's coreLine gets that
    // null. Only readFailed and createFailed send the line with "locked":true.
    if (!reason || *reason == LockReason::noKey)
        return SharedDataKeyStore::coreLine(decision.key());
    return Platform::SecretBytes::copyOf(R"({"type":"data-key","key":null,"locked":true})"
                                         "\n");
}

KeyLaunchPlan::Decision KeyLaunchPlan::launchDecision(const SharedDataKeyStore& store, const QString& appData,
                                                      const Platform::Logger& keyLog)
{
    const bool encrypted = SharedDataKeyStore::sharedFolderIsEncrypted(appData);
    Decision decision = [&] {
        try {
            return decide(store.ensure(!encrypted));
        } catch (...) {
            // Inside the handler current_exception is not null, as decide requires.
            return decide(std::current_exception());
        }
    }();
    if (const std::optional<QString> line = logLine(decision))
        keyLog.error(*line);
    return decision;
}

} // namespace DodiZavudiKit
