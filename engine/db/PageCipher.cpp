#include "engine/db/PageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace eng::db {
namespace {

// Part of the stored format: these bytes enter every derived file key, so changing one makes
// existing files unreadable.
constexpr uint8_t kPadString[32] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
constexpr uint8_t kSalt[4] = {0x73, 0x41, 0x6C, 0x54};
constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero: 16 bytes

// Both algorithms are in OpenSSL 3's default provider, fetched once per process.
const EVP_MD* md5() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

const EVP_CIPHER* aes128cbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cipher;
}

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// One AES context per thread (the background save and the main thread may both
// transform), set up with the cipher once; each page then only changes key and IV.
EVP_CIPHER_CTX* threadCipherCtx() {
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx = [] {
        std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> c(EVP_CIPHER_CTX_new());
        if (c && (aes128cbc() == nullptr ||
                  EVP_CipherInit_ex2(c.get(), aes128cbc(), nullptr, nullptr, 1, nullptr) != 1))
            c.reset();
        return c;
    }();
    return ctx.get();
}

// The same for the digests of the page keys and IVs.
EVP_MD_CTX* threadMdCtx() {
    thread_local std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    return ctx.get();
}

Block16 md5Of(const uint8_t* data, size_t size) {
    Block16 out{};
    unsigned int n = 0;
    EVP_MD_CTX* ctx = threadMdCtx();
    if (ctx == nullptr || md5() == nullptr || EVP_DigestInit_ex2(ctx, md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx, data, size) != 1 || EVP_DigestFinal_ex(ctx, out.data(), &n) != 1)
        out.fill(0);
    return out;
}

// Hashes d a further `times` times. With the md5Of call that makes the first digest, a count of 50
// means 51 hashes in total.
Block16 md5Chain(Block16 d, int times) {
    for (int i = 0; i < times; ++i)
        d = md5Of(d.data(), d.size());
    return d;
}

// RC4 is only needed for 32 bytes of the key derivation, and OpenSSL 3 keeps it in
// the legacy provider; this is the whole algorithm.
void rc4(const uint8_t* key, size_t keySize, uint8_t* data, size_t size) {
    // Works in place and is its own inverse, since data is only XORed with the key stream. The
    // uint8_t casts provide the arithmetic modulo 256 that the algorithm needs, and keySize must
    // not be 0.
    uint8_t s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + s[i] + key[static_cast<size_t>(i) % keySize]);
        std::swap(s[i], s[j]);
    }
    uint8_t a = 0;
    uint8_t b = 0;
    for (size_t n = 0; n < size; ++n) {
        a = static_cast<uint8_t>(a + 1);
        b = static_cast<uint8_t>(b + s[a]);
        std::swap(s[a], s[b]);
        data[n] ^= s[static_cast<uint8_t>(s[a] + s[b])];
    }
    OPENSSL_cleanse(s, sizeof s);
}

// Always fills 32 bytes: a 5-byte passphrase is followed by the first 27 bytes of kPadString, and
// a longer one is cut at 32. Null counts as empty.
void pad32(const uint8_t* data, size_t size, uint8_t out[32]) {
    size_t n = data == nullptr ? 0 : std::min<size_t>(size, 32);
    if (n > 0) std::memcpy(out, data, n);
    std::memcpy(out + n, kPadString, 32 - n);
}

bool cbc(bool encrypt, const Block16& key, const Block16& iv, const uint8_t* in, uint8_t* out,
         size_t size) {
    EVP_CIPHER_CTX* ctx = threadCipherCtx();
    if (ctx == nullptr) return false;
    if (EVP_CipherInit_ex2(ctx, nullptr, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    if (EVP_CipherUpdate(ctx, out, &n, in, static_cast<int>(size)) != 1) return false;
    int tail = 0;
    return EVP_CipherFinal_ex(ctx, out + n, &tail) == 1 && static_cast<size_t>(n + tail) == size;
}

// The pages transformed last, by page number. Every load and save opens the file again
// and reads the same pages, most of them unchanged, and a journal stores pages as they
// were read: a page whose key, number and bytes match one kept here is copied, not
// transformed again. (A key, page number and stored page give one plain page, and back.)
class KeptPages {
public:
    // Copies the plain page of `stored` (or the stored page of `plain`) to `out` when
    // it is kept.
    bool plainOf(const Block16& key, uint32_t page, const uint8_t* stored, uint8_t* out,
                 size_t size) {
        return copyMatch(key, page, &Slot::stored, &Slot::plain, stored, out, size);
    }
    bool storedOf(const Block16& key, uint32_t page, const uint8_t* plain, uint8_t* out,
                  size_t size) {
        return copyMatch(key, page, &Slot::plain, &Slot::stored, plain, out, size);
    }

    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Slot& s : slots_)
            s = Slot{};
    }

    void keep(const Block16& key, uint32_t page, const uint8_t* stored, const uint8_t* plain,
              size_t size) {
        if (size > kLargestKept) return;
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& s = slots_[page % slots_.size()];
        s.key = key;
        s.page = page;
        s.stored.assign(stored, stored + size);
        s.plain.assign(plain, plain + size);
    }

private:
    // 32 pages of at most 8 KiB: the whole save at its usual 4 KiB pages.
    static constexpr size_t kLargestKept = 8192;
    struct Slot {
        Block16 key{};
        uint32_t page = 0;
        std::vector<uint8_t> stored;
        std::vector<uint8_t> plain;
    };

    bool copyMatch(const Block16& key, uint32_t page, std::vector<uint8_t> Slot::*from,
                   std::vector<uint8_t> Slot::*to, const uint8_t* in, uint8_t* out, size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        const Slot& s = slots_[page % slots_.size()];
        if (s.page != page || s.key != key || (s.*from).size() != size ||
            std::memcmp((s.*from).data(), in, size) != 0)
            return false;
        std::memcpy(out, (s.*to).data(), size);
        return true;
    }

    std::mutex mutex_;
    std::array<Slot, 32> slots_;
};

KeptPages& keptPages() {
    static KeptPages pages;
    return pages;
}

// The keys (of the last file key) and the IVs of the first pages, each two digests of
// OpenSSL's interface (about 1,600 instructions each): every connection of the save, and a
// load or save opens one, asks for the same pages'.
class PageSecrets {
public:
    void keyAndIv(const Block16& fileKey, uint32_t page, Block16* key, Block16* iv) {
        if (page == 0 || page > kPages) {
            *key = pageKey(fileKey, page);
            *iv = pageIv(page);
            return;
        }
        const size_t i = page - 1;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!keyed_ || fileKey != fileKey_) {
            OPENSSL_cleanse(keys_.data(), sizeof keys_);
            haveKey_.fill(false);
            fileKey_ = fileKey;
            keyed_ = true;
        }
        if (!haveKey_[i]) {
            keys_[i] = pageKey(fileKey, page);
            haveKey_[i] = true;
        }
        if (!haveIv_[i]) {
            ivs_[i] = pageIv(page);
            haveIv_[i] = true;
        }
        *key = keys_[i];
        *iv = ivs_[i];
    }

private:
    static constexpr uint32_t kPages = 64;  // the save has about 20 pages of 4 KiB
    std::mutex mutex_;
    bool keyed_ = false;
    Block16 fileKey_{};
    std::array<Block16, kPages> keys_{};
    std::array<Block16, kPages> ivs_{};
    std::array<bool, kPages> haveKey_{};
    std::array<bool, kPages> haveIv_{};
};

PageSecrets& pageSecrets() {
    static PageSecrets secrets;
    return secrets;
}

std::atomic<uint64_t> g_transformed{0};
std::atomic<uint64_t> g_copied{0};

void countCopy() {
    g_copied.fetch_add(1, std::memory_order_relaxed);
}
void countTransform() {
    g_transformed.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

PageCounts pageCounts() {
    return {g_transformed.load(std::memory_order_relaxed),
            g_copied.load(std::memory_order_relaxed)};
}

void forgetKeptPages() {
    keptPages().forget();
}

Block16 deriveFileKey(const void* passphrase, size_t size) {
    uint8_t userPad[32];
    uint8_t ownerPad[32];
    pad32(static_cast<const uint8_t*>(passphrase), size, userPad);
    std::memcpy(ownerPad, kPadString, 32);  // the padding of an empty passphrase

    // Depends on constants only, so d is the same for every passphrase; the passphrase enters
    // through userPad.
    Block16 d = md5Chain(md5Of(ownerPad, sizeof ownerPad), 50);
    uint8_t ownerKey[32];
    std::memcpy(ownerKey, userPad, 32);
    // Pass 0 uses d itself as the key and pass 19 uses d with every byte XORed with 19. The keys
    // have to differ: with one repeated key the XOR streams would cancel in pairs, and 20 passes
    // would give back userPad.
    for (int i = 0; i < 20; ++i) {
        uint8_t k[16];
        for (size_t b = 0; b < 16; ++b)
            k[b] = static_cast<uint8_t>(d[b] ^ i);
        rc4(k, sizeof k, ownerKey, sizeof ownerKey);
        OPENSSL_cleanse(k, sizeof k);
    }
    uint8_t both[64];
    std::memcpy(both, userPad, 32);
    std::memcpy(both + 32, ownerKey, 32);
    Block16 key = md5Chain(md5Of(both, sizeof both), 50);

    // OPENSSL_cleanse is used because a compiler may drop a plain memset on buffers that are about
    // to go out of scope.
    OPENSSL_cleanse(userPad, sizeof userPad);
    OPENSSL_cleanse(ownerKey, sizeof ownerKey);
    OPENSSL_cleanse(both, sizeof both);
    OPENSSL_cleanse(d.data(), d.size());
    return key;
}

Block16 fileKeyFor(const void* passphrase, size_t size) {
    static std::mutex mutex;
    static bool known = false;
    static Block16 lastDigest{};
    static Block16 lastKey{};
    const auto* bytes = static_cast<const uint8_t*>(passphrase);
    Block16 digest = md5Of(bytes == nullptr ? kPadString : bytes, bytes == nullptr ? 0 : size);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (known && digest == lastDigest) return lastKey;
    }
    Block16 key = deriveFileKey(passphrase, size);
    std::lock_guard<std::mutex> lock(mutex);
    lastDigest = digest;
    lastKey = key;
    known = true;
    return key;
}

Block16 pageKey(const Block16& fileKey, uint32_t page) {
    uint8_t buf[24];
    std::memcpy(buf, fileKey.data(), 16);
    // Low byte first on any machine: page 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        buf[16 + i] = static_cast<uint8_t>(page >> (8 * i));
    std::memcpy(buf + 20, kSalt, 4);
    Block16 key = md5Of(buf, sizeof buf);
    OPENSSL_cleanse(buf, sizeof buf);
    return key;
}

Block16 pageIv(uint32_t page) {
    uint8_t buf[16];
    // Computes z = 40692 * z mod 2147483399 four times, splitting z by 52774 to keep the products
    // small. Page 1 starts at z = 2 and yields 81384, then 1164194329; the first is stored as E8
    // 3D 01 00. The 64-bit type also keeps page + 1 from wrapping at the largest page number.
    int64_t z = static_cast<int64_t>(page) + 1;
    for (int i = 0; i < 4; ++i) {
        int64_t q = z / 52774;
        z = 40692 * (z - 52774 * q) - 3791 * q;
        if (z < 0) z += 2147483399;
        auto v = static_cast<uint32_t>(z);
        for (int b = 0; b < 4; ++b)
            buf[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    return md5Of(buf, sizeof buf);
}

uint32_t headerPageSize(const uint8_t* h) {
    uint32_t size = (static_cast<uint32_t>(h[0]) << 8) | h[1];
    if (size == 1) size = 65536;
    if (!isValidPageSize(size)) return 0;
    if (h[5] != 0x40 || h[6] != 0x20 || h[7] != 0x20) return 0;
    return size;
}

PageCipher::PageCipher(const Block16& fileKey)
    : fileKey_(fileKey), page1Key_(pageKey(fileKey, 1)), page1Iv_(pageIv(1)) {}

void PageCipher::keyAndIvOf(uint32_t page, Block16* key, Block16* iv) const {
    if (page == 1) {
        *key = page1Key_;
        *iv = page1Iv_;
        return;
    }
    pageSecrets().keyAndIv(fileKey_, page, key, iv);
}

PageCipher::~PageCipher() {
    OPENSSL_cleanse(fileKey_.data(), fileKey_.size());
    OPENSSL_cleanse(page1Key_.data(), page1Key_.size());
}

bool PageCipher::encrypt(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const {
    // Page 1 is always written anew: its stored layout may be the older one.
    if (page != 1 && keptPages().storedOf(fileKey_, page, in, out, size)) {
        countCopy();
        return true;
    }
    countTransform();
    Block16 key;
    Block16 iv;
    keyAndIvOf(page, &key, &iv);
    bool ok;
    if (page != 1 || size < 32) {
        ok = cbc(true, key, iv, in, out, size);
    } else {
        // Two runs, 0..15 and 16..end, each from the IV; the encrypted 16..23 move to
        // 8..15 and the plain 16..23 stay readable in their place.
        ok = cbc(true, key, iv, in, out, 16) && cbc(true, key, iv, in + 16, out + 16, size - 16);
        if (ok) {
            std::memcpy(out + 8, out + 16, 8);
            std::memcpy(out + 16, in + 16, 8);
        }
    }
    OPENSSL_cleanse(key.data(), key.size());
    if (ok && page != 1) keptPages().keep(fileKey_, page, out, in, size);
    return ok;
}

bool PageCipher::decrypt(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const {
    if (keptPages().plainOf(fileKey_, page, in, out, size)) {
        countCopy();
        return true;
    }
    countTransform();
    bool ok = decryptAnew(page, in, out, size);
    if (ok) keptPages().keep(fileKey_, page, in, out, size);
    return ok;
}

bool PageCipher::decryptAnew(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const {
    if (page != 1 || size < 32) {
        Block16 key;
        Block16 iv;
        keyAndIvOf(page, &key, &iv);
        bool ok = cbc(false, key, iv, in, out, size);
        OPENSSL_cleanse(key.data(), key.size());
        return ok;
    }
    if (headerPageSize(in + 16) != 0) {
        std::unique_ptr<uint8_t[]> run(new uint8_t[size - 16]);
        std::memcpy(run.get(), in + 8, 8);
        std::memcpy(run.get() + 8, in + 24, size - 24);
        bool ok = cbc(false, page1Key_, page1Iv_, run.get(), out + 16, size - 16);
        if (ok && std::memcmp(out + 16, in + 16, 8) == 0) {
            std::memcpy(out, kMagic, 16);
            return true;
        }
        // A page 1 of the older layout can look like a clear header by chance.
    }
    if (decryptLegacyPage1(in, out, size)) return true;
    std::memset(out, 0, size);
    return false;
}

bool PageCipher::decryptLegacyPage1(const uint8_t* in, uint8_t* out, size_t size) const {
    bool ok = cbc(false, page1Key_, page1Iv_, in, out, size);
    return ok && std::memcmp(out, kMagic, 16) == 0 && headerPageSize(out + 16) != 0;
}

uint32_t PageCipher::storedPageSize(const uint8_t* first32) const {
    const Block16& key = page1Key_;
    const Block16& iv = page1Iv_;
    uint32_t size = 0;
    uint8_t plain[32];
    if (uint32_t clear = headerPageSize(first32 + 16)) {
        // The first block of the second run is stored at 8..15 and 24..31.
        uint8_t block[16];
        std::memcpy(block, first32 + 8, 8);
        std::memcpy(block + 8, first32 + 24, 8);
        if (cbc(false, key, iv, block, plain, 16) && std::memcmp(plain, first32 + 16, 8) == 0)
            size = clear;
    }
    if (size == 0 && cbc(false, key, iv, first32, plain, 32) && std::memcmp(plain, kMagic, 16) == 0)
        size = headerPageSize(plain + 16);
    OPENSSL_cleanse(plain, sizeof plain);
    return size;
}

}  // namespace eng::db
