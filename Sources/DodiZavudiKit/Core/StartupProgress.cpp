/*
 * Turns one core event into a preparing flag by checking its name, its data object and its step
 * text in turn.
 */
#include "DodiZavudiKit/Core/StartupProgress.h"

namespace DodiZavudiKit {

std::optional<bool> StartupProgress::preparing(const CoreEvent& event)
{
    if (event.name != QStringView(eventName))
        return std::nullopt;
    const JSONValue::Object* data = event.data.ifObject();
    const auto step = data ? data->constFind(QStringLiteral("step")) : JSONValue::Object::const_iterator();
    if (!data || step == data->constEnd() || !step->ifString())
        return std::nullopt;
    // Any text other than "done" counts as still preparing, an unknown step included.
    return *step->ifString() != QStringView(doneStep);
}

} // namespace DodiZavudiKit
