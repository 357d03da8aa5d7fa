/*
 * Derives the application's name and bundle identifier from the information dictionary, with the
 * development identity as the fallback. The identity of the main bundle and the fallback are each
 * built on first use and then shared for the life of the process.
 */
#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include "Platform/BundleInfo.h"

namespace DodiZavudiKit {

namespace {

std::optional<QString> nonEmptyString(const QVariantMap& info, const QString& key)
{
    // A missing key, a value of another type and an empty string all count as not given.
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

const AppIdentity& AppIdentity::dev()
{
    static const AppIdentity identity{
        QStringLiteral("Lumo Health Dev"), Platform::BundleInfo::builtInInfoDictionary().value(
                                               QStringLiteral("BramwickAssistantIdentifierPrefix")).toString() +
                                               QStringLiteral(".health.dev")};
    return identity;
}

const AppIdentity& AppIdentity::current()
{
    static const AppIdentity identity = from(Platform::BundleInfo::main().infoDictionary());
    return identity;
}

AppIdentity AppIdentity::from(const std::optional<QVariantMap>& info)
{
    if (!info)
        return dev();
    // Each field falls back by itself, so a bundle with only a name keeps it and takes the
    // development identifier.
    return {nonEmptyString(*info, QStringLiteral("CFBundleName")).value_or(dev().name),
                           nonEmptyString(*info, QStringLiteral("CFBundleIdentifier")).value_or(dev().bundleId)};
}

} // namespace DodiZavudiKit
