/*
 * Pins down the base64 codec from both sides: known pairs are encoded and decoded, arbitrary bytes
 * survive the round trip, and the decoder's tolerance is bounded by lists of accepted and rejected
 * text.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

std::string asString(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64::encode(plain), encoded) << plain;
        auto back = base64::decode(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(asString(*back), plain);
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    // 769 bytes leave one over after groups of three, so the padded tail is covered too; stepping
    // by 7, which is odd, still visits all 256 values.
    std::vector<uint8_t> bytes(256 * 3 + 1);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    std::string text = base64::encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(base64::decode(text), bytes);
}

TEST(Base64, LineBreaksAndMissingPaddingAreAccepted) {
    EXPECT_EQ(asString(*base64::decode("Zm9v\r\nYmFy\n")), "foobar");
    EXPECT_EQ(asString(*base64::decode("Zm9vYg")), "foob");
}

TEST(Base64, BadInputIsAnErrorWithAReason) {
    // In "Zh==" the h carries 100001, so its low four bits are not zero as they are in "Zg==".
    for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg==Zg==", "=Zg=", "Zg===", "Zh=="}) {
        std::string why;
        EXPECT_FALSE(base64::decode(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
