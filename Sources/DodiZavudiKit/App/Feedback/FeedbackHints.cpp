/*
 * Looks up a hint text in the given table and language, supplying the support address as the
 * "email" value.
 */
#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"

#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/Texts/CoreOrFallbackText.h"

namespace DodiZavudiKit {

QString FeedbackHints::text(FallbackKey key, const std::optional<Messages>& messages, const QString& language)
{
    const CoreOrFallbackText lookup{
        messages, language, {{QStringLiteral("email"), FeedbackMail::to}}, QStringLiteral("Lumo Health")};
    return lookup(key);
}

std::function<QString(FallbackKey)> FeedbackHints::provider(std::function<std::optional<Messages>()> messages,
                                                            std::function<QString()> language)
{
    // The returned function owns both callbacks and calls them on each lookup, so a language
    // change shows without building a new provider.
    return [messages = std::move(messages), language = std::move(language)](FallbackKey key) {
        return text(key, messages(), language());
    };
}

} // namespace DodiZavudiKit
