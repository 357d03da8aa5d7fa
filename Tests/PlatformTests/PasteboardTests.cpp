/*
 * Sets a text with a line break and an umlaut on the general pasteboard and reads it back
 * unchanged.
 */
#include "Platform/Pasteboard.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(PasteboardTest, GeneralPasteboardKeepsTheText)
{
    Pasteboard& pasteboard = Pasteboard::general();
    pasteboard.setText(u"To: lumo\nSubject: Rückmeldung"_qs);
    EXPECT_EQ(pasteboard.text(), u"To: lumo\nSubject: Rückmeldung"_qs);
}

} // namespace
