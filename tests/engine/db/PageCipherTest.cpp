/*
 * Checks the database page cipher from the passphrase down to the stored bytes. A passphrase gives
 * a file key, and the file key and page number give each page its own key and IV, which encrypt
 * and decrypt then use. Expected values come from fixed reference strings, from a fresh derivation
 * or from OpenSSL run directly. Kept pages outlive a single call, so tests that need a real
 * transform call forgetKeptPages() first.
 */
#include "engine/db/PageCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::db::Block16;
using eng::db::PageCipher;

// The passphrase of the reference files in data/ (their README).
constexpr char kVectorPassphrase[] = "Tq7vLp2WnXe9R";

// Two lowercase digits per byte in array order; tmp has room for them and the terminating zero
// that snprintf adds.
std::string hex(const Block16& b) {
    std::string out;
    char tmp[3];
    for (uint8_t v : b) {
        std::snprintf(tmp, sizeof tmp, "%02x", v);
        out += tmp;
    }
    return out;
}

// Builds a page that starts like an SQLite database and is pseudo-random after its first 24 bytes.
// The size seeds the generator, so a given size yields the same page on each run.
std::vector<uint8_t> plainPage1(uint32_t pageSize) {
    std::vector<uint8_t> page(pageSize);
    std::mt19937 rng(pageSize);
    for (auto& b : page)
        b = static_cast<uint8_t>(rng());
    // The 16 bytes are the 15 characters of the text and its terminating zero.
    std::memcpy(page.data(), "SQLite format 3", 16);
    // The size field has two bytes, high byte first: 4096 is stored as 10 00, while 65536 does not
    // fit and is stored as 1, giving 00 01.
    uint32_t stored = pageSize == 65536 ? 1 : pageSize;
    const uint8_t header[8] = {
        static_cast<uint8_t>(stored >> 8), static_cast<uint8_t>(stored), 1, 1, 0, 0x40, 0x20, 0x20};
    std::memcpy(page.data() + 16, header, 8);
    return page;
}

TEST(PageCipher, DerivesTheReferenceKeys) {
    Block16 key = eng::db::deriveFileKey(kVectorPassphrase, 13);
    EXPECT_EQ(hex(key), "a0743bb31a3eeffbfa2ede4a792eb111");
    EXPECT_EQ(hex(eng::db::pageKey(key, 1)), "44b9f019b3ad94d8de7a837f8e15a2a5");
    EXPECT_EQ(hex(eng::db::pageIv(1)), "20d7420f9c37a35dca6fe92a1c6999a9");
    // Only the first 32 bytes of a passphrase count.
    std::string longer(40, 'x');
    // Lengths 32 and 40 must agree while 31 and 32 must not, which puts the cut at exactly 32
    // bytes.
    EXPECT_EQ(eng::db::deriveFileKey(longer.data(), 32), eng::db::deriveFileKey(longer.data(), 40));
    EXPECT_NE(eng::db::deriveFileKey(longer.data(), 31), eng::db::deriveFileKey(longer.data(), 32));
}

TEST(PageCipher, RememberedKeysFollowThePassphraseAsked) {
    const std::string other = "another passphrase";
    const std::string prefix(kVectorPassphrase, 12);  // one byte short of the vector's
    // The second round asks for each passphrase again after the other two. The reference one then
    // comes straight after its own 12-byte prefix, so a lookup that compared only the shorter
    // length would return the wrong key.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(hex(eng::db::fileKeyFor(kVectorPassphrase, 13)),
                  "a0743bb31a3eeffbfa2ede4a792eb111");
        EXPECT_EQ(eng::db::fileKeyFor(other.data(), other.size()),
                  eng::db::deriveFileKey(other.data(), other.size()));
        EXPECT_EQ(eng::db::fileKeyFor(prefix.data(), prefix.size()),
                  eng::db::deriveFileKey(prefix.data(), prefix.size()));
    }
}

TEST(PageCipher, HeaderPageSizeAcceptsOnlyValidHeaders) {
    // The bytes stand for offsets 16 to 23 of page 1, and an expected size of 0 means the header
    // is refused.
    struct Case {
        uint8_t bytes[8];
        uint32_t expected;
    };
    const Case cases[] = {
        {{0x10, 0x00, 1, 1, 0, 0x40, 0x20, 0x20}, 4096},
        {{0x02, 0x00, 1, 1, 0, 0x40, 0x20, 0x20}, 512},
        {{0x00, 0x01, 1, 1, 0, 0x40, 0x20, 0x20}, 65536},
        {{0x01, 0x00, 1, 1, 0, 0x40, 0x20, 0x20}, 0},  // 256: too small
        {{0x10, 0x01, 1, 1, 0, 0x40, 0x20, 0x20}, 0},  // not a power of two
        {{0x10, 0x00, 1, 1, 0, 0x40, 0x20, 0x21}, 0},  // wrong constants
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::db::headerPageSize(c.bytes), c.expected);
}

TEST(PageCipher, PagesRoundTripAndPage1KeepsItsHeaderInClear) {
    PageCipher cipher(eng::db::deriveFileKey(kVectorPassphrase, 13));
    // Also 13 bytes long, so the two keys differ through the passphrase's content and not its
    // length.
    PageCipher other(eng::db::deriveFileKey("another key!!", 13));
    for (uint32_t pageSize : {512u, 1024u, 4096u, 65536u}) {
        for (uint32_t page : {1u, 2u, 77u, 1000000u}) {
            SCOPED_TRACE(testing::Message() << "page size " << pageSize << ", page " << page);
            // Pages other than 1 get the same kind of content, which shows that the clear header
            // depends on the page number and not on what the page holds.
            std::vector<uint8_t> plain = plainPage1(pageSize);
            std::vector<uint8_t> stored(pageSize), back(pageSize);
            ASSERT_TRUE(cipher.encrypt(page, plain.data(), stored.data(), pageSize));
            eng::db::forgetKeptPages();  // decrypt, not the page kept by encrypt
            EXPECT_NE(std::memcmp(stored.data(), plain.data(), 16), 0);
            // Bytes 16 to 23 are left out of both comparisons because page 1 stores them
            // unencrypted.
            EXPECT_NE(std::memcmp(stored.data() + 24, plain.data() + 24, pageSize - 24), 0);
            ASSERT_TRUE(cipher.decrypt(page, stored.data(), back.data(), pageSize));
            EXPECT_EQ(back, plain);
            if (page == 1) {
                EXPECT_EQ(std::memcmp(stored.data() + 16, plain.data() + 16, 8), 0);
                EXPECT_EQ(cipher.storedPageSize(stored.data()), pageSize);
                // Another key finds no header: zeroed, so SQLite sees no database.
                EXPECT_FALSE(other.decrypt(1, stored.data(), back.data(), pageSize));
                // back still held the plaintext from the successful decrypt, so zeros here prove
                // that a refused page overwrites the caller's buffer.
                EXPECT_EQ(back, std::vector<uint8_t>(pageSize, 0));
                // The size bytes are readable without a key, yet the wrong key must still report
                // 0.
                EXPECT_EQ(other.storedPageSize(stored.data()), 0u);
            }
        }
    }
}

// A kept page answers only for its key, page number and stored bytes; anything else is
// transformed as if nothing were kept.
TEST(PageCipher, KeptPagesAnswerOnlyTheSameKeyPageAndBytes) {
    PageCipher cipher(eng::db::deriveFileKey(kVectorPassphrase, 13));
    PageCipher other(eng::db::deriveFileKey("another key!!", 13));
    constexpr size_t kSize = 4096;
    constexpr uint32_t kPage = 7;
    // 7 + 32 = 39, which a table of 32 slots indexed by page number modulo 32 would put in the
    // same slot as page 7.
    constexpr uint32_t kSameSlot = kPage + 32;
    std::vector<uint8_t> plain(kSize);
    std::mt19937 rng(5);
    for (auto& b : plain)
        b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> stored(kSize), out(kSize);
    ASSERT_TRUE(cipher.encrypt(kPage, plain.data(), stored.data(), kSize));
    std::vector<uint8_t> changed = stored;
    // Byte 100 lies in the 16-byte block 96 to 111. Under CBC, one flipped bit there garbles that
    // whole block and flips the same bit of byte 116 in the next, so the result cannot equal
    // plain.
    changed[100] ^= 1;

    // Drops the kept pages before decrypting, so its result comes from the transform itself. The
    // calls run while the case table is being built, before the loop puts page 7 back.
    auto fresh = [&](const PageCipher& c, uint32_t page, const std::vector<uint8_t>& in) {
        eng::db::forgetKeptPages();
        std::vector<uint8_t> result(kSize);
        c.decrypt(page, in.data(), result.data(), kSize);
        return result;
    };
    struct Case {
        const char* what;
        const PageCipher* by;
        uint32_t page;
        const std::vector<uint8_t>* in;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"another key", &other, kPage, &stored, fresh(other, kPage, stored)},
        {"one byte changed", &cipher, kPage, &changed, fresh(cipher, kPage, changed)},
        {"another page", &cipher, kSameSlot, &stored, fresh(cipher, kSameSlot, stored)},
        {"the same page", &cipher, kPage, &stored, plain},
    };
    for (const Case& c : cases) {
        // Encrypting again before each case makes page 7 the latest kept page, whatever the
        // previous case left behind.
        ASSERT_TRUE(cipher.encrypt(kPage, plain.data(), out.data(), kSize)) << c.what;
        EXPECT_EQ(out, stored) << c.what;  // kept again
        // Success is expected even for the wrong key or changed bytes: unlike page 1, these pages
        // have no header to check, so only the output tells the cases apart.
        ASSERT_TRUE(c.by->decrypt(c.page, c.in->data(), out.data(), kSize)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
        // Only the last case matches in key, page and bytes. In the others, plain would mean the
        // kept page had answered wrongly.
        if (c.in != &stored || c.by != &cipher || c.page != kPage) {
            EXPECT_NE(out, plain) << c.what;
        }
    }
}

// Two file keys in turn, over pages inside and past those whose keys and IVs are worked
// out once: each page is AES-CBC under its own key and IV, as OpenSSL alone makes it.
TEST(PageCipher, EachPageUsesItsOwnKeyAndIvWhateverKeyCameBefore) {
    const Block16 keys[] = {eng::db::deriveFileKey(kVectorPassphrase, 13),
                            eng::db::deriveFileKey("another key!!", 13)};
    PageCipher ciphers[] = {PageCipher(keys[0]), PageCipher(keys[1])};
    constexpr size_t kSize = 1024;
    std::vector<uint8_t> plain(kSize);
    std::mt19937 rng(9);
    for (auto& b : plain)
        b = static_cast<uint8_t>(rng());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Pages 3 and 2 come back after others, so a remembered key or IV must still be right on its
    // second use.
    for (uint32_t page : {2u, 3u, 64u, 65u, 3u, 200u, 2u}) {
        for (int k = 0; k < 2; ++k) {
            eng::db::forgetKeptPages();
            std::vector<uint8_t> stored(kSize);
            ASSERT_TRUE(ciphers[k].encrypt(page, plain.data(), stored.data(), kSize));
            const Block16 key = eng::db::pageKey(keys[k], page);
            const Block16 iv = eng::db::pageIv(page);
            std::vector<uint8_t> expected(kSize);
            int n = 0;
            // One context serves all the pages; each init loads the next page's key and IV and
            // starts a new CBC chain.
            EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data());
            // 1024 bytes are 64 whole blocks, so without padding the update call writes the
            // complete result and no final call is needed.
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), static_cast<int>(kSize));
            EXPECT_EQ(stored, expected) << "page " << page << ", key " << k;
        }
    }
    EVP_CIPHER_CTX_free(ctx);
}

}  // namespace
