#pragma once

#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include <functional>

namespace DodiZavudiApp {

// The numbered help steps of an own-client page: the redirect step stands second, and only once the
// core's guide has given the redirect address.
struct OwnClientHelp {
    using Text = std::function<QString(const QString& key, const DodiZavudiKit::Messages::Values& values)>;
    static QStringList steps(DodiZavudiKit::OwnClientSource source, const std::optional<QString>& redirect,
                             const Text& text);
};

} // namespace DodiZavudiApp
