/*
 * Writes a focus request as one flat JSON object with its enums as raw texts; an unset workout
 * leaves its key out instead of writing a null.
 */
#include "DodiZavudiKit/Models/Chart/ChartFocusRequest.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

JSONValue::Object ChartFocusRequest::encode() const
{
    JSONValue::Object object{{u"section"_s, rawValue(section)},
                             {u"tab"_s, tab},
                             {u"smoothing"_s, smoothing},
                             {u"baseline"_s, baseline},
                             {u"view"_s, rawValue(mode)}};
    if (workout)
        object.insert(u"workout"_s, *workout);
    return object;
}

} // namespace DodiZavudiKit
