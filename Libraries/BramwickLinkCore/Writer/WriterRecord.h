#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Writer/WriterMode.h"

#include <QDateTime>

#include <optional>
#include <utility>

namespace BramwickLinkCore {

struct WriterRecord {
    WriterMode writer = WriterMode::app;
    std::optional<QDateTime> changedAt;
    std::optional<WriterSource> changedBy;

    bool operator==(const WriterRecord&) const = default;

    // The keys "writer", "changedAt" (ISO 8601, UTC, whole seconds), "changedBy"; absent ones left out.
    JSONValue::Object toJSON() const;
};

// The start-up rules of the writer role.
struct WriterState {
    // Takes the role back from an assistant that is no longer installed; the flag says the caller
    // must save the result.
    static std::pair<WriterRecord, bool> onAppStart(const std::optional<WriterRecord>& stored, bool lumoInstalled,
                                                    const QDateTime& now);
    static WriterMode onAppStart(std::optional<WriterMode> stored, bool lumoInstalled);
    static bool canSwitch(bool busy) { return !busy; }
};

} // namespace BramwickLinkCore
