#pragma once

#include <QString>

namespace Platform {

// Named system sounds ("Glass", "Hero"). On Linux they come from the freedesktop sound theme through
// libcanberra; without a sound server nothing is heard and nothing fails.
class Sounds {
public:
    virtual ~Sounds() = default;

    virtual void play(const QString& name) = 0;

    // The sound theme's event id for a system sound's name; the name itself when there is none.
    static QString themeEvent(const QString& name);
    static Sounds& system();
};

} // namespace Platform
