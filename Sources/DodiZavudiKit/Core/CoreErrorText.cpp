/*
 * Turns a named core error into a text key by exact look-up in a table built on the first call.
 * Errors it does not know give no value, so the caller needs its own text for them.
 */
#include "DodiZavudiKit/Core/CoreErrorText.h"

#include <QHash>

namespace DodiZavudiKit {

std::optional<QString> CoreErrorText::key(const RPCError& error)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("SharedStoreReadOnlyError"), QStringLiteral("main.shared.readOnly")},
        {QStringLiteral("SharedDataLockedError"), QStringLiteral("main.shared.locked")},
        {QStringLiteral("SharedDataKeyUnavailable"), QStringLiteral("health.settings.shared.unavailable")},
        {QStringLiteral("SharedManifestCorruptError"), QStringLiteral("main.shared.manifestCorrupt")},
        {QStringLiteral("SharedSecretsCorruptError"), QStringLiteral("main.shared.secretsCorrupt")},
        {QStringLiteral("SharedSettingsCorruptError"), QStringLiteral("main.shared.settingsCorrupt")},
        {QStringLiteral("HealthMonthCorruptError"), QStringLiteral("main.shared.monthCorrupt")},
        {QStringLiteral("HealthProfileCorruptError"), QStringLiteral("main.shared.profileCorrupt")},
        {QStringLiteral("FileLockTimeoutError"), QStringLiteral("main.shared.busy")},
    };
    // The message counts as an error name only under this code. With it, "FileLockTimeoutError"
    // gives "main.shared.busy"; under another code the same message gives nothing.
    if (error.code() != -32000)
        return std::nullopt;
    const auto it = table.constFind(error.message());
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace DodiZavudiKit
