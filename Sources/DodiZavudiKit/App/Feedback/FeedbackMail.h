#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QString>

namespace DodiZavudiKit {

// A feedback mail: the mailto address to open and the same mail as plain text for the clipboard.
struct FeedbackDraft {
    QString url;
    QString text;

    bool operator==(const FeedbackDraft&) const = default;

    // The core's answer {"url", "text"}, both required. Throws DecodingError.
    static FeedbackDraft decode(const JSONValue& value);
};

// The local feedback draft, used when the core cannot compose one.
struct FeedbackMail {
    static inline const QString to = QStringLiteral("feedback@bramwick.ch");

    static FeedbackDraft draft(const QString& version, const QString& macos, const QString& arch, const QString& locale,
                               const QString& language);
    // Percent-encodes every UTF-8 byte except A-Z a-z 0-9 - _ . ! ~ * ' ( ), as ECMAScript does.
    static QString encodeURIComponent(const QString& text);
};

} // namespace DodiZavudiKit
