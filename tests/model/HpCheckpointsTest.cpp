// Checkpoint rows read from the save: digits kept as text must give the number Utils
// reads from them, and anything else is read at once and saved in its canonical form.

#include <gtest/gtest.h>

#include <string>

#include "model/HpCheckpoints.h"
#include "model/Utils.h"

namespace {

TEST(HpCheckpointsTest, SavedTextGivesTheNumberUtilsReadsAndSavesItsCanonicalText) {
    const std::string digits40 = "1234567890123456789012345678901234567890";
    const std::string cases[] = {
        "7",
        "10",
        digits40,
        digits40 + "12345",                         // a tail shorter than eight
        "0",                                        // not known
        "0123456789",                               // leading zero
        "-12345678",                                // sign
        "12345678" + std::string(":") + "1234567",  // ':' and '/' border the digits
        "1234567/",
        "123a5678" + digits40,  // inside the first eight
        digits40 + "9999 ",     // in the tail
        digits40.substr(0, 16) + "\x39\x3a" + digits40.substr(0, 6),
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE("text \"" + text + "\"");
        HpCheckpoints map;
        map.setText(500, text);
        const BigInt expected = Utils::toBigInt(text);
        // The text to save first: a kept text that is not canonical would come back as is.
        EXPECT_EQ(map.text(500), expected == 0 ? std::string("0") : Utils::toText(expected));
        const BigInt* found = map.find(500);
        if (expected == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, expected);
        }
    }
}

}  // namespace
