#pragma once

#include "Platform/Announcer.h"

#include <QStringList>

namespace Platform {

// Keeps what was announced.
class RecordingAnnouncer final : public Announcer {
public:
    void announce(const QString& text) override { announced.append(text); }
    QStringList announced;
};

} // namespace Platform
