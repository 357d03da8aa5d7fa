/*
 * Derives the identifiers of each role once, at construction, and builds a signing requirement for
 * an identifier on request. requirement() does not consult the role sets, so whether an identifier
 * belongs to a role is a separate check for the caller.
 */
#include "BramwickLinkCore/Protocol/TrustPolicy.h"

#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"

#include "Platform/BundleInfo.h"

namespace BramwickLinkCore {

namespace {

// Plain ASCII ranges, so letters and digits of other scripts fail, and no quote can get into the
// requirement text.
bool isWellFormedTeam(const QString& team)
{
    if (team.size() != 10)
        return false;
    for (const QChar c : team)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

} // namespace

TrustPolicy::Settings TrustPolicy::Settings::fromBundle()
{
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    return {bundle.string(QStringLiteral("BramwickTeamIdentifier")).value_or(QString()), FamilyPrefixes::fromBundle(),
                          bundle.string(QStringLiteral("BramwickAssistantLegacyIdentifier")).value_or(QString())};
}

TrustPolicy::TrustPolicy(Settings settings) : m_settings(std::move(settings))
{
    const QString& assistant = m_settings.prefixes.assistant;
    m_callers.insert(assistant + u".lumo-link");
    const LinkFamilyDirectory directory(m_settings.prefixes);
    for (const LinkFamilyMember& member : directory.apps())
        m_siblings.insert(member.bundleID);
    m_lumoParents = {assistant + u".mac", assistant + u".mac.sandbox"};
    // An empty setting must stay out, or the empty identifier would count as an allowed parent.
    if (!m_settings.assistantLegacyIdentifier.isEmpty())
        m_lumoParents.insert(m_settings.assistantLegacyIdentifier);
}

const TrustPolicy& TrustPolicy::production()
{
    // Built on the first call and kept until the process ends, so the bundle's settings are read
    // once.
    static const TrustPolicy policy(Settings::fromBundle());
    return policy;
}

bool TrustPolicy::isSafeIdentifier(const QString& identifier)
{
    // The limit counts UTF-8 bytes: 255 pass, 256 do not. Characters outside ASCII become bytes
    // that match none of the ranges below.
    const QByteArray bytes = identifier.toUtf8();
    if (bytes.isEmpty() || bytes.size() > 255)
        return false;
    for (const char c : bytes)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return false;
    return true;
}

QString TrustPolicy::requirement(const QString& identifier) const
{
    if (!isSafeIdentifier(identifier) || !isWellFormedTeam(m_settings.teamID))
        return QStringLiteral("never");
    // Both values stand inside quotes, which is why the checks above must come first.
    return QStringLiteral("anchor apple generic and certificate leaf[subject.OU] = \"%1\" and identifier \"%2\"") .arg(
        m_settings.teamID, identifier);
}

} // namespace BramwickLinkCore
