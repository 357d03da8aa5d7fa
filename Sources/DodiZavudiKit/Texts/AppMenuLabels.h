#pragma once

#include "DodiZavudiKit/Texts/Messages.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace DodiZavudiKit {

// The application menu's labels: the core's texts when it has them, the built-in ones otherwise.
struct AppMenuLabels {
    QString about;
    QString settings;
    QString quit;
    QString dashboard;
    QString welcome;
    QString guides;
    QString feedback;
    QString update;
    QString backupCreate;
    QString backupRestore;

    bool operator==(const AppMenuLabels&) const = default;

    static const QUrl& guidesURL();
    static AppMenuLabels make(const std::optional<Messages>& messages, const QString& language, const QString& appName);
};

} // namespace DodiZavudiKit
