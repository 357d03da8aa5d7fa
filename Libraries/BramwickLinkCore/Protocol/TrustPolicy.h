#pragma once

#include "BramwickLinkCore/Protocol/FamilyPrefixes.h"

#include <QSet>
#include <QString>

namespace BramwickLinkCore {

// Who may talk on the link: the identifiers of each role and the code-signing requirement that a
// process must meet to count as the app with a given identifier.
class TrustPolicy {
public:
    struct Settings {
        QString teamID; // the maker's signing team: ten upper-case letters or digits
        FamilyPrefixes prefixes;
        QString assistantLegacyIdentifier;

        // From the bundle's build settings; "BramwickTeamIdentifier" and
        // "BramwickAssistantLegacyIdentifier" are empty when the build does not set them.
        static Settings fromBundle();
    };

    explicit TrustPolicy(Settings settings);

    // The policy of this build, made once from the bundle's settings.
    static const TrustPolicy& production();

    // "never" (which no code satisfies) for an unsafe identifier, and for every identifier while no
    // well-formed team is configured.
    QString requirement(const QString& identifier) const;
    static bool isSafeIdentifier(const QString& identifier);

    const QString& teamID() const { return m_settings.teamID; }
    const QSet<QString>& allowedCallers() const { return m_callers; }
    const QSet<QString>& allowedSiblings() const { return m_siblings; }
    const QSet<QString>& allowedLumoParents() const { return m_lumoParents; }

private:
    Settings m_settings;
    QSet<QString> m_callers;
    QSet<QString> m_siblings;
    QSet<QString> m_lumoParents;
};

} // namespace BramwickLinkCore
