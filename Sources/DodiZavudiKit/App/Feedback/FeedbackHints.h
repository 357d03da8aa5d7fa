#pragma once

#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include <functional>
#include <optional>

namespace DodiZavudiKit {

// The feedback hints, with the support address filled in.
struct FeedbackHints {
    static QString text(FallbackKey key, const std::optional<Messages>& messages, const QString& language);
    // Reads the current text table and language anew on every call.
    static std::function<QString(FallbackKey)> provider(std::function<std::optional<Messages>()> messages,
                                                        std::function<QString()> language);
};

} // namespace DodiZavudiKit
