#include "DodiZavudiKit/Texts/UpdateNoticeTexts.h"

#include "DodiZavudiKit/Texts/CoreOrFallbackText.h"

namespace DodiZavudiKit {

UpdateNoticeTexts UpdateNoticeTexts::make(const std::optional<Messages>& messages, const QString& language,
                                          const QString& app)
{
    // The built-in texts fill "{app}" as the core's do.
    const CoreOrFallbackText text{messages, language, {{QStringLiteral("app"), app}}, app};
    return {text(FallbackKey::updateNotInstalled), text(FallbackKey::updateOK), text(FallbackKey::updateTermsPending)};
}

} // namespace DodiZavudiKit
