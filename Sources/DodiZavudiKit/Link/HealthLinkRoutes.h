#pragma once

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>

namespace DodiZavudiKit {

// How link requests become core requests, and core failures link errors.
struct HealthLinkRoutes {
    static const QStringList& linkMethods(); // the route table's link methods, in order
    // "app.open.days" after the routed methods.
    static const QStringList& capabilities();

    static std::optional<QString> coreMethod(const QString& linkMethod);
    static std::chrono::seconds coreTimeout(const QString& coreMethod);
    // "days:N" as a period: -1 stays -1, anything else clamped to 1...400; nothing when not such an id.
    static std::optional<qint64> days(const std::optional<QString>& openId);
    // No core error name ever reaches a link caller.
    static BramwickLinkCore::LinkError linkError(std::exception_ptr failure);
};

} // namespace DodiZavudiKit
