/*
 * Checks which colour strings HexColor::parse accepts and what it makes of them, using one table
 * that pairs each text with the expected colour or with nullopt for a refusal. Functional forms
 * divide their colour parts by 255 and take alpha as it stands, while hex forms divide every pair
 * of digits by 255.
 */
#include "DodiZavudiKit/Foundation/HexColor.h"

#include "TestSupport/GermanLocale.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

struct ColourCase {
    QString text;
    std::optional<HexColor> color;
};

} // namespace

TEST(HexColorTest, ReadsTheFiveFormsToTheLetter)
{
    // Lives until the test ends, so every row is parsed under a locale whose decimal sign is the
    // comma. A reader that followed the locale would misread 0.5.
    const TestSupport::GermanLocale german;
    // The functional forms tolerate spaces, tabs and no-break spaces around them, but not a line
    // feed; hex forms tolerate nothing. Empty pieces between commas are skipped, so 1,,2,3 still
    // has three parts, whereas 0, 0, 0, 0,5 has five and is refused. In the short hex form each
    // digit is doubled, so a becomes aa, which is 170 / 255.
    const ColourCase cases[] = {
        {u"rgb(255, 0, 0)"_s, HexColor(1, 0, 0, 1)},
        {u" \trgba(0, 0, 0, 0.5)\u00a0 "_s, HexColor(0, 0, 0, 0.5)},
        {u"rgb(127.5, 0, 0)"_s, HexColor(0.5, 0, 0, 1)},
        {u"rgb(1.5, 2e1, 3)"_s, HexColor(1.5 / 255, 20.0 / 255, 3.0 / 255, 1)},
        {u"rgb(1,,2,3)"_s, HexColor(1.0 / 255, 2.0 / 255, 3.0 / 255, 1)},
        {u"rgb(,1,2,3)"_s, HexColor(1.0 / 255, 2.0 / 255, 3.0 / 255, 1)},
        {u"rgb(+1, .5, 2.)"_s, HexColor(1.0 / 255, 0.5 / 255, 2.0 / 255, 1)},
        {u"rgba(0, 0, 0, 1)"_s, HexColor(0, 0, 0, 1)},
        {u"#abc"_s, HexColor(0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 1)},
        {u"#aabbcc"_s, HexColor(0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 1)},
        {u"#AABBCCFF"_s, HexColor(0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 1)},
        {u"#aabbcc80"_s, HexColor(0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 128.0 / 255)},
        // Refused: out of range, other syntaxes, the comma as decimal separator, trimmed hex forms.
        {u"rgba(0, 0, 0, 1.5)"_s, std::nullopt},
        {u"rgb(256, 0, 0)"_s, std::nullopt},
        {u"rgb(-1, 0, 0)"_s, std::nullopt},
        {u"rgb(50%, 0, 0)"_s, std::nullopt},
        {u"RGB(1, 2, 3)"_s, std::nullopt},
        {u"rgb(1, 2, 3, 0.5)"_s, std::nullopt},
        {u"rgba(1, 2, 3)"_s, std::nullopt},
        {u"rgb(1 2 3)"_s, std::nullopt},
        {u"rgb(1, 2, 3"_s, std::nullopt},
        {u"rgb(1, 2, 3)\n"_s, std::nullopt},
        {u"rgba(0, 0, 0, 0,5)"_s, std::nullopt},
        {u"rgb(1e, 2, 3)"_s, std::nullopt},
        {u"rgb(., 2, 3)"_s, std::nullopt},
        {u"rgb(inf, 2, 3)"_s, std::nullopt},
        {u"rgb(nan, 2, 3)"_s, std::nullopt},
        {u"rgb(0x1, 2, 3)"_s, std::nullopt},
        {u"rgb(1e999, 2, 3)"_s, std::nullopt},
        {u"rgb(\uff11, 2, 3)"_s, std::nullopt},
        {u"#abcd"_s, std::nullopt},
        {u"#ggg"_s, std::nullopt},
        {u"#"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u" #fff"_s, std::nullopt},
        {u"#fff "_s, std::nullopt},
        {u"#+12345"_s, std::nullopt},
        {u"#0x12ab"_s, std::nullopt},
        {u"#\uff21bc"_s, std::nullopt},
        {u"blue"_s, std::nullopt},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(HexColor::parse(c.text), c.color) << c.text.toStdString();
}
