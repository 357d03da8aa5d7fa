/*
 * Decodes the training widget's two parts independently, so either may be absent without the other
 * being lost.
 */
#include "DodiZavudiKit/Models/Widgets/WidgetTraining.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> WidgetTraining WidgetTraining::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template optional<TrainingSection>(u"form"), r.template optional<WorkoutListEntry>(u"latest")};
}

DZ_DECODE_FROM_BOTH_SOURCES(WidgetTraining);

} // namespace DodiZavudiKit
