#pragma once

#include "BramwickLinkCore/Protocol/TrustPolicy.h"

#include "Platform/ExecutableTrust.h"
#include "Platform/PeerCredentials.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace BramwickLink {

// Is the process behind a connection one of a set of family programs? Stateless; never logs.
class PeerVerifier {
public:
    PeerVerifier(BramwickLinkCore::TrustPolicy policy, Platform::ExecutableTrust trust);

    // Refuses at once, without reading the file, a peer whose path no allowed entry names.
    bool verify(const Platform::PeerCredentials& peer, const QSet<QString>& allowed) const;
    bool verify(pid_t pid, const QSet<QString>& allowed) const;
    // The shared check over a peer's running file: the allowed identifiers in sorted order, those the
    // policy answers "never" for skipped, the first whose trust entry matches wins.
    bool verify(const std::optional<Platform::ExecutableTrust::RunningExecutable>& executable,
                const QSet<QString>& allowed) const;
    // Whether an allowed identifier's trust entry is the file at `path`: the cheap test that comes
    // before any hashing.
    bool mayMatch(const QString& path, const QSet<QString>& allowed) const;

private:
    // The allowed identifiers in sorted order, without those the policy answers "never" for.
    QList<QString> usable(const QSet<QString>& allowed) const;

    BramwickLinkCore::TrustPolicy m_policy;
    Platform::ExecutableTrust m_trust;
};

} // namespace BramwickLink
