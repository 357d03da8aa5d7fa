/*
 * Tells whether the given map holds both update settings as non-empty strings; a missing key or a
 * value of another type counts as not configured.
 */
#include "DodiZavudiKit/App/Updates/UpdateSupport.h"

namespace DodiZavudiKit {

bool UpdateSupport::isConfigured(const QVariantMap& info)
{
    const auto nonEmptyString = [&](const QString& key) {
        const QVariant value = info.value(key);
        return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
    };
    return nonEmptyString(QStringLiteral("SUFeedURL")) && nonEmptyString(QStringLiteral("SUPublicEDKey"));
}

} // namespace DodiZavudiKit
