#pragma once
// The page cipher of the save file: key derivation from a passphrase, the key and IV of
// each page, and AES-128-CBC of one whole page. Page 1 is written with its header bytes
// 16..23 in clear (so the page size can be read before decrypting) and read in either
// layout (that one, or the older whole-page run). Knows nothing of SQLite's file I/O;
// CipherVfs.h puts it under SQLite.

#include <array>
#include <cstddef>
#include <cstdint>

namespace eng::db {

using Block16 = std::array<uint8_t, 16>;

// The 16-byte file key of a passphrase (only its first 32 bytes count).
Block16 deriveFileKey(const void* passphrase, size_t size);

// The same key, remembered for the last passphrase (matched by its digest, the passphrase
// itself is not kept): every open of a keyed file asks, and the derivation costs about a
// tenth of a whole load of the save.
Block16 fileKeyFor(const void* passphrase, size_t size);

// AES key and CBC IV of one page (pages are numbered from 1).
Block16 pageKey(const Block16& fileKey, uint32_t page);
Block16 pageIv(uint32_t page);

// The page size that plain header bytes 16..23 declare, or 0 when they are not a valid
// header (page size a power of two from 512 to 65536, stored 1 meaning 65536; bytes
// 21..23 are 40 20 20).
uint32_t headerPageSize(const uint8_t* header16to23);

inline bool isValidPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Pages transformed lately are kept (about 32 of them, by page number) and copied when
// the same key, page number and bytes come again, as they do at every open of an
// unchanged save. This empties them, so that the next transforms compute afresh.
void forgetKeptPages();

// Pages this process transformed with AES and pages it copied from the kept ones, both
// directions together (benchmarks report them per load and save).
struct PageCounts {
    uint64_t transformed = 0;
    uint64_t copied = 0;
};
PageCounts pageCounts();

// One file key's page transform. Sizes are whole pages (multiples of 16).
class PageCipher {
public:
    explicit PageCipher(const Block16& fileKey);
    ~PageCipher();
    PageCipher(const PageCipher&) = delete;
    PageCipher& operator=(const PageCipher&) = delete;

    // Encrypts page `page` of `size` bytes from `in` to `out` (they may not overlap).
    // Page 1 gets the current layout. False only if the crypto library fails.
    bool encrypt(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const;

    // Decrypts into `out`. For page 1, false when neither layout yields a database
    // header under this key (wrong key, or not a file of this format); `out` is then
    // zeroed so that SQLite sees no header.
    bool decrypt(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const;

    // The page size of a file from its first 32 stored bytes under this key: the clear
    // copy of the current layout once its first encrypted block confirms it, else the
    // header in the decrypted first two blocks of the older layout (CBC decrypts them
    // without knowing the run's length). 0 when neither works (wrong key, other file).
    uint32_t storedPageSize(const uint8_t* first32) const;

private:
    bool decryptAnew(uint32_t page, const uint8_t* in, uint8_t* out, size_t size) const;
    bool decryptLegacyPage1(const uint8_t* in, uint8_t* out, size_t size) const;
    // The page's key and IV; those of the first pages are worked out once per process.
    void keyAndIvOf(uint32_t page, Block16* key, Block16* iv) const;

    Block16 fileKey_;
    // Page 1 is read at every transaction's start, through storedPageSize() too.
    Block16 page1Key_;
    Block16 page1Iv_;
};

}  // namespace eng::db
