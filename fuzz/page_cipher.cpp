// The page cipher of the save file on any stored bytes: the page size read from the first
// 32 bytes, and the decryption of a page of every size SQLite uses. Whatever a page holds,
// encrypting and decrypting it gives it back (page 1 when it starts with a database
// header, as SQLite always writes it).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/db/PageCipher.h"
#include "fuzz/FuzzKit.h"
#include "orvel/BuildConfig.h"

namespace {

const eng::db::PageCipher& cipher() {
    static const eng::db::PageCipher c(
        eng::db::deriveFileKey(ORVEL_SAVE_KEY, std::strlen(ORVEL_SAVE_KEY)));
    return c;
}

constexpr uint8_t kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                'o', 'r', 'm', 'a', 't', ' ', '3', 0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    (void)cipher();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First byte: the page number (1 to 4) and the page size (512 << 0..7).
    const uint32_t page = 1 + (data[0] & 3u);
    const size_t pageSize = size_t{512} << ((data[0] >> 2) & 7u);
    std::vector<uint8_t> in(data + 1, data + size);
    in.resize(pageSize, 0);  // a short read of SQLite's is zero-filled as well

    const uint32_t stored = cipher().storedPageSize(in.data());
    FUZZ_CHECK(stored == 0 || eng::db::isValidPageSize(stored));

    std::vector<uint8_t> out(pageSize);
    const bool decrypted = cipher().decrypt(page, in.data(), out.data(), pageSize);
    if (page == 1 && !decrypted)
        FUZZ_CHECK(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; }));

    // Encrypt, then decrypt: the same page again.
    std::vector<uint8_t> sealed(pageSize), back(pageSize);
    const bool header = std::memcmp(in.data(), kMagic, sizeof kMagic) == 0 &&
                        eng::db::headerPageSize(in.data() + 16) != 0;
    FUZZ_CHECK(cipher().encrypt(page, in.data(), sealed.data(), pageSize));
    const bool opened = cipher().decrypt(page, sealed.data(), back.data(), pageSize);
    if (page != 1 || header) {
        FUZZ_CHECK(opened && back == in);
        if (page == 1)
            FUZZ_CHECK(cipher().storedPageSize(sealed.data()) ==
                       eng::db::headerPageSize(in.data() + 16));
    }
    return 0;
}
