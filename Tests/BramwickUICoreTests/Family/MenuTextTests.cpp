/*
 * Checks how menu texts are filled with values and how text is percent-encoded. Both are plain
 * string functions, tested through tables of input and expected output.
 */
#include "BramwickUICore/Family/MenuText.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

TEST(MenuText, FillReplacesPlaceholdersLiterallyAndLeavesOtherPercentSignsAlone)
{
    struct Case {
        const char* format;
        QStringList values;
        const char* filled;
    };
    // Numbered placeholders count from 1, so %2$@ takes the second value. A placeholder without a
    // value becomes empty text, which is why \"%@ %@\" with one value keeps its trailing space.
    const Case cases[] = {
        {"%@ öffnen", {"Lumo"}, "Lumo öffnen"},
        {"%@ %@: Rückmeldung", {"Lumo", "2.1"}, "Lumo 2.1: Rückmeldung"},
        {"%2$@ vor %1$@", {"A", "B"}, "B vor A"},
        {"%s und %n bleiben, %@ nicht", {"x"}, "%s und %n bleiben, x nicht"},
        // A value is never read as a format.
        {"Über %@", {"%@ %1$@ %s %n"}, "Über %@ %1$@ %s %n"},
        {"%@ %@", {"nur eins"}, "nur eins "},
        {"100 %", {}, "100 %"},
        {"%", {}, "%"},
        {"%3$@", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuText::fill(QString::fromUtf8(c.format), c.values), QString::fromUtf8(c.filled)) << c.format;
}

TEST(MenuText, EncodeKeepsOnlyTheUnreservedCharacters)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding works on UTF-8 bytes, so ü turns into two escapes, %C3%BC. A space becomes %20,
    // never a plus sign.
    const Case cases[] = {
        {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {"?&=+@/:#%", "%3F%26%3D%2B%40%2F%3A%23%25"},
        {"Rückmeldung", "R%C3%BCckmeldung"},
        {"a b\nc", "a%20b%0Ac"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuText::encode(QString::fromUtf8(c.text)), QString::fromUtf8(c.encoded)) << c.text;
}

} // namespace
