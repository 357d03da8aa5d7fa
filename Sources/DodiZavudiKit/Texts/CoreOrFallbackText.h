#pragma once

#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include <optional>

namespace DodiZavudiKit {

// One text by the rule the menus, notices and hints share: the core's text when its table has the
// key, otherwise the built-in text of the language, both filled with the same values.
struct CoreOrFallbackText {
    const std::optional<Messages>& messages;
    QString language;
    FallbackTexts::Values values;
    QString appName;

    bool has(const QString& key) const { return messages && messages->table().contains(key); }
    QString core(const QString& key) const { return messages->text(key, values, appName); }
    QString operator()(FallbackKey key) const
    {
        const QString name = rawValue(key);
        return has(name) ? core(name) : FallbackTexts::text(key, language, values);
    }
};

} // namespace DodiZavudiKit
