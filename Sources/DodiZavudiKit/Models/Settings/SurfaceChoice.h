/*
 * Lists the window surfaces with their raw texts, through which AppSettings::surfaceChoice turns
 * the stored appearance into a case, with dark for any text not listed.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The window surfaces the appearance setting can name.
enum class SurfaceChoice { light, dark, neutral, graphite, clear };

template <> struct RawTexts<SurfaceChoice> {
    static constexpr std::array<std::pair<SurfaceChoice, std::u16string_view>, 5> table{{
        {SurfaceChoice::light, u"light"},
        {SurfaceChoice::dark, u"dark"},
        {SurfaceChoice::neutral, u"neutral"},
        {SurfaceChoice::graphite, u"graphite"},
        {SurfaceChoice::clear, u"clear"},
    }};
};

} // namespace DodiZavudiKit
