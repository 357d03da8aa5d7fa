#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// A folder choice the host made for an action: not given, given as none, or a path.
using FolderChoice = std::optional<std::optional<QString>>;

// The params of "settings.action"; written only.
struct SettingsActionParams {
    QString action;
    std::optional<JSONValue> payload;
    FolderChoice folder;

    // "payload" only when present (a JSON null payload is written as null); "host" {"folder": path or
    // null} only when a folder choice is given.
    JSONValue encode() const;
};

struct ActionResult {
    bool ok = false;
    std::optional<QString> message;
    std::optional<QString> folder;
    std::optional<QString> report;
    std::optional<QString> copyText;
    std::optional<bool> locked;

    static ActionResult decode(const JSONValue& value);
    bool operator==(const ActionResult&) const = default;
};

struct LocaleResult {
    QString resolvedAppLocale;
    QString localePreference;

    static LocaleResult decode(const JSONValue& value);
    bool operator==(const LocaleResult&) const = default;
};

// The texts of the set-up guides.
struct SettingsGuide {
    // Redirect addresses for the user's own client registrations.
    struct Redirects {
        QString oura;
        QString polar;
        QString whoop;

        static Redirects decode(const JSONValue& value);
        bool operator==(const Redirects&) const = default;
    };

    QString withingsHostsLine;
    QString withingsHostsCommand;
    Redirects redirects;
    QString appleSampleJson;
    QList<QString> appleGuideSteps;

    static SettingsGuide decode(const JSONValue& value);
    bool operator==(const SettingsGuide&) const = default;
};

} // namespace DodiZavudiKit
