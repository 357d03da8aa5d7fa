#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The four parts of a workout page a section may belong to.
enum class WorkoutPart { context, course, parts, environment };

template <> struct RawTexts<WorkoutPart> {
    static constexpr std::array<std::pair<WorkoutPart, std::u16string_view>, 4> table{{
        {WorkoutPart::context, u"context"},
        {WorkoutPart::course, u"course"},
        {WorkoutPart::parts, u"parts"},
        {WorkoutPart::environment, u"environment"},
    }};
};

} // namespace DodiZavudiKit
