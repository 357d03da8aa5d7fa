#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// When a changing status text is read out to assistive technology: the first one only once the page
// has armed its announcements, later ones whenever the text changes.
struct StatusAnnouncer {
    static bool shouldAnnounce(bool armed, const std::optional<QString>& seen, const QString& text)
    {
        if (text.isEmpty())
            return false;
        if (!seen)
            return armed;
        return *seen != text;
    }
};

} // namespace DodiZavudiKit
