#pragma once

#include "DecodingTestSupport.h"

#include <gtest/gtest.h>

namespace DecodingTestSupport {

// Decodes `base` with the variation applied and checks that it is read or refused as the case says.
template <typename Decode> void expectReadable(const Variation& v, const JSONValue& base, const Decode& decode)
{
    SCOPED_TRACE(v.name);
    const JSONValue changed = withMember(base, v.path, v.value);
    if (v.readable)
        EXPECT_NO_THROW(decode(changed));
    else
        EXPECT_THROW(decode(changed), DodiZavudiKit::DecodingError);
}

} // namespace DecodingTestSupport
