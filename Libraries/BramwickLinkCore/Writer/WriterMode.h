#pragma once

#include "BramwickLinkCore/JSON/RawValue.h"

namespace BramwickLinkCore {

// Who writes the shared health data: this app or the assistant app, never both.
enum class WriterMode { app, lumo };

// Who made the last change of the writer role.
enum class WriterSource { link, app };

inline QString rawValue(WriterMode mode)
{
    return mode == WriterMode::app ? QStringLiteral("app") : QStringLiteral("lumo");
}
inline QString rawValue(WriterSource source)
{
    return source == WriterSource::link ? QStringLiteral("link") : QStringLiteral("app");
}

template <> inline std::optional<WriterMode> fromRaw<WriterMode>(const QString& text)
{
    if (text == u"app")
        return WriterMode::app;
    if (text == u"lumo")
        return WriterMode::lumo;
    return std::nullopt;
}

template <> inline std::optional<WriterSource> fromRaw<WriterSource>(const QString& text)
{
    if (text == u"link")
        return WriterSource::link;
    if (text == u"app")
        return WriterSource::app;
    return std::nullopt;
}

} // namespace BramwickLinkCore
