#pragma once

#include <QString>

#include <optional>

namespace Platform {

// A locale as the system names it ("de_DE.UTF-8", "en", "pt-BR"). A QLocale made from a bare language
// fills in its likely region ("en" becomes en_US); what the name itself says is read here.
struct LocaleName {
    // The region the name gives, as QLocale spells it ("es_419" gives 419); none for a bare language, the
    // C locale or a region QLocale does not know.
    static std::optional<QString> region(const QString& name);
    // The name that the system's measurement units follow: LC_ALL, else LC_MEASUREMENT, else LANG.
    static QString measurement();
};

} // namespace Platform
