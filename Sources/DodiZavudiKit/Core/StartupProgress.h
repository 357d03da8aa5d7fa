#pragma once

#include "DodiZavudiKit/Core/EventStream.h"

#include <optional>

namespace DodiZavudiKit {

// Reads the core's "startup.progress" event: whether the core is still preparing its data.
struct StartupProgress {
    static constexpr char16_t eventName[] = u"startup.progress";
    static constexpr char16_t doneStep[] = u"done";

    // True while preparing, false once the step is "done", none when the event says nothing about it.
    static std::optional<bool> preparing(const CoreEvent& event);
};

} // namespace DodiZavudiKit
