#include "DodiZavudiKit/Models/Widgets/WidgetTraining.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

WidgetTraining WidgetTraining::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.optional<TrainingSection>(u"form"), r.optional<WorkoutListEntry>(u"latest")};
}

} // namespace DodiZavudiKit
