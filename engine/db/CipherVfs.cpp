/*
 * Wraps SQLite's default VFS so that pages are encrypted on their way to the wrapped file and
 * decrypted on their way back. shimOpen sorts each file into a kind and, for journals, borrows the
 * key state of an open main file from a registry guarded by a mutex. The main file itself gets its
 * key after opening, when sqlite3_key sends it through a private file control. shimRead and
 * shimWrite then dispatch on kind, and without a key they forward the bytes as they are. Main file
 * and journals share the page size through the key state, where main-file reads and writes record
 * it.
 */
#include "engine/db/CipherVfs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/db/PageCipher.h"

namespace eng::db {
namespace {

constexpr const char* kVfsName = "pagecipher";
// A private file-control opcode that carries the key from sqlite3_key to the file.
constexpr int kKeyFileControl = 0x70676b79;
// The page size SQLite gives a new database; a sub-journal of a keyed database that has
// never reached the disk assumes it.
constexpr uint32_t kDefaultPageSize = 4096;
constexpr uint8_t kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// Borrows the caller's buffer for the length of one file-control call; setKey derives the file key
// from it before returning.
struct KeyRequest {
    const void* key;
    int size;
};

// The key of one keyed connection, shared by its main file and its journals.
struct KeyState {
    explicit KeyState(const Block16& fileKey) : cipher(fileKey) {}
    PageCipher cipher;
    std::atomic<uint32_t> pageSize{0};  // 0 until page 1 was read or written
};

// Plain is also where a journal without a key ends up, so once a file is open, Journal and
// SubJournal imply a key. Main stays Main even without one, because it may be keyed after opening
// and journals must be able to find it.
enum class Kind { Main, Journal, SubJournal, Plain };

struct FileState {
    sqlite3_file* real = nullptr;
    Kind kind = Kind::Plain;
    const char* name = nullptr;  // main files: SQLite's name pointer, journals find it
    std::shared_ptr<KeyState> key;
    uint32_t recordPageSize = 0;  // sub-journals: the page size of their records
    int lock = SQLITE_LOCK_NONE;  // main files, guarded by the registry mutex
    std::thread::id writer;       // the thread that took the write lock
    bool used = false;            // main files: pages were read or written
    std::vector<uint8_t> raw;     // scratch for whole pages
    std::vector<uint8_t> plain;
};

// What SQLite allocates per file (szOsFile): this, then the wrapped VFS's file.
struct ShimFile {
    // Has to stay the first member: SQLite passes a sqlite3_file pointer, and stateOf casts it
    // straight to ShimFile.
    sqlite3_file base;
    FileState* state;
};
// Rounded up so that the wrapped file behind it starts at a multiple of 16. With 8-byte pointers
// ShimFile takes 16 bytes and stays 16; with 4-byte pointers its 8 bytes become 16.
constexpr size_t kShimSize = (sizeof(ShimFile) + 15) & ~size_t{15};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kShimSize);
}

FileState& stateOf(sqlite3_file* file) {
    return *reinterpret_cast<ShimFile*>(file)->state;
}

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs{};

// Every open main file, for journals to find their database.
struct Registry {
    std::mutex mutex;
    std::vector<FileState*> mains;
};

Registry& registry() {
    // Local to the function, so it exists at first use whatever the order of static set-up.
    static Registry r;
    return r;
}

uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

int realRead(FileState& f, void* buf, size_t n, sqlite3_int64 off) {
    return f.real->pMethods->xRead(f.real, buf, static_cast<int>(n), off);
}

int realWrite(FileState& f, const void* buf, size_t n, sqlite3_int64 off) {
    return f.real->pMethods->xWrite(f.real, buf, static_cast<int>(n), off);
}

// How many bytes of [off, off + n) exist in the file after a short read.
size_t presentBytes(FileState& f, sqlite3_int64 off, size_t n) {
    sqlite3_int64 size = 0;
    // A failed size query counts as nothing present, so the callers treat the span as missing.
    // Asking for 8192 bytes at offset 4096 of a 10000-byte file gives 5904.
    if (f.real->pMethods->xFileSize(f.real, &size) != SQLITE_OK || size <= off) return 0;
    return static_cast<size_t>(std::min<sqlite3_int64>(size - off, static_cast<sqlite3_int64>(n)));
}

// A journal header sector written in page-sized pieces (possible when pages are as
// small as the sector): it must stay readable, so it is never taken for a page.
bool looksLikeJournalHeader(const uint8_t* p, uint32_t pageSize) {
    // The checks below look at bytes up to 27, so a smaller page could not be tested.
    if (pageSize < 28) return false;
    static const uint8_t zeros[8] = {};
    // SQLite can write the header with a zeroed magic first and fill it in when it syncs the
    // journal, so both forms are accepted.
    if (std::memcmp(p, zeros, 8) != 0 && std::memcmp(p, kJournalMagic, 8) != 0) return false;
    uint32_t sector = be32(p + 20);
    // A sector size is a power of two, for which sector & (sector - 1) is zero: 512 & 511 gives 0,
    // while 513 & 512 gives 512.
    if (sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0) return false;
    if (be32(p + 24) != pageSize) return false;
    return std::all_of(p + 28, p + pageSize, [](uint8_t b) { return b == 0; });
}

// ---- main file ---------------------------------------------------------------------

int readMain(FileState& f, uint8_t* dst, size_t amt, sqlite3_int64 off) {
    KeyState& ks = *f.key;
    uint32_t pageSize = ks.pageSize.load();
    if (pageSize == 0 || off < pageSize) {
        // Page 1 is read again at every transaction start, so the stored header is the
        // authority on the page size (another process may have changed the file).
        uint8_t head[32];
        int rc = realRead(f, head, sizeof head, 0);
        if (rc == SQLITE_IOERR_SHORT_READ) {  // no page in the file yet
            // SQLite expects the missing part of a short read to be zeroed.
            std::memset(dst, 0, amt);
            return rc;
        }
        if (rc != SQLITE_OK) return rc;
        pageSize = ks.cipher.storedPageSize(head);
        if (pageSize == 0) {  // no header under this key: SQLite reports "not a database"
            std::memset(dst, 0, amt);
            return SQLITE_OK;
        }
        ks.pageSize = pageSize;
    }

    // The cipher works on whole pages, so the range is widened to them. With 4096-byte pages, 16
    // bytes at offset 24 need index 0 alone, while 4096 bytes at offset 6000 need indexes 1 and 2,
    // which is 8192 bytes from offset 4096. The amount must be at least 1 or amt - 1 would wrap;
    // shimRead filters out smaller ones.
    const auto first = static_cast<uint64_t>(off) / pageSize;
    const uint64_t last = (static_cast<uint64_t>(off) + amt - 1) / pageSize;
    const auto spanOff = static_cast<sqlite3_int64>(first * pageSize);
    const size_t spanLen = static_cast<size_t>(last - first + 1) * pageSize;
    f.raw.resize(spanLen);
    int rc = realRead(f, f.raw.data(), spanLen, spanOff);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    size_t present = rc == SQLITE_OK ? spanLen : presentBytes(f, spanOff, spanLen);

    // A request for exactly whole pages is decrypted straight into the caller's buffer; otherwise
    // the pages go through f.plain and the part asked for is copied out.
    const bool whole = spanOff == off && spanLen == amt;
    if (!whole) f.plain.resize(spanLen);
    uint8_t* out = whole ? dst : f.plain.data();
    for (uint64_t i = first; i <= last; ++i) {
        size_t at = static_cast<size_t>(i - first) * pageSize;
        // A page cut off by the end of the file cannot be decrypted, so it reads as zeros.
        if (at + pageSize > present) {
            std::memset(out + at, 0, pageSize);
            continue;
        }
        // A page 1 that fails comes back zeroed, which SQLite rejects.
        ks.cipher.decrypt(static_cast<uint32_t>(i + 1), f.raw.data() + at, out + at, pageSize);
    }
    if (!whole) std::memcpy(dst, out + (off - spanOff), amt);
    // Judged by the bytes asked for, not by the widened span.
    return static_cast<size_t>(off - spanOff) + amt > present ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

// Encrypts whole pages and sends anything else through a read, merge and write of the pages it
// touches. The page size comes from the header when page 1 is being written, else from the shared
// state, else from the length of an aligned write that is itself a valid page size. If none of
// these gives a size, or a page fails to encrypt, it returns SQLITE_IOERR_WRITE and writes
// nothing.
int writeMain(FileState& f, const uint8_t* src, size_t amt, sqlite3_int64 off) {
    KeyState& ks = *f.key;
    uint32_t pageSize = ks.pageSize.load();
    if (off == 0 && amt >= 24) {
        // A database header declares its page size at byte 16. It takes precedence over the
        // remembered size, so a new page 1 can change that size.
        if (uint32_t declared = headerPageSize(src + 16)) pageSize = declared;
    }
    if (pageSize == 0 && isValidPageSize(static_cast<uint32_t>(amt)) && off % amt == 0)
        pageSize = static_cast<uint32_t>(amt);
    if (pageSize == 0) {
        logError("page cipher: a write of %zu bytes at %lld before the page size is known", amt,
                 static_cast<long long>(off));
        return SQLITE_IOERR_WRITE;
    }
    ks.pageSize = pageSize;

    if (off % pageSize == 0 && amt % pageSize == 0) {
        // Encrypted into scratch memory, because the source belongs to SQLite and has to stay
        // readable to it.
        f.raw.resize(amt);
        for (size_t at = 0; at < amt; at += pageSize) {
            // SQLite counts pages from 1: with 4096-byte pages, offset 8192 is page 3.
            auto page = static_cast<uint32_t>(static_cast<uint64_t>(off + at) / pageSize + 1);
            if (!ks.cipher.encrypt(page, src + at, f.raw.data() + at, pageSize))
                return SQLITE_IOERR_WRITE;
        }
        return realWrite(f, f.raw.data(), amt, off);
    }

    // Not whole pages: merge into the decrypted pages and write those.
    const auto first = static_cast<uint64_t>(off) / pageSize;
    const uint64_t last = (static_cast<uint64_t>(off) + amt - 1) / pageSize;
    const auto spanOff = static_cast<sqlite3_int64>(first * pageSize);
    const size_t spanLen = static_cast<size_t>(last - first + 1) * pageSize;
    // A buffer of its own, because readMain uses f.raw for the encrypted bytes. For 16 bytes at
    // offset 24 with 4096-byte pages, this holds page 1, bytes 24 to 39 are replaced, and all 4096
    // bytes are written back.
    std::vector<uint8_t> merged(spanLen);
    int rc = readMain(f, merged.data(), spanLen, spanOff);
    // A short read is no failure here: readMain has zeroed the pages the file does not have yet,
    // and the write then adds them.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    std::memcpy(merged.data() + (off - spanOff), src, amt);
    std::vector<uint8_t> sealed(spanLen);
    for (size_t at = 0; at < spanLen; at += pageSize) {
        auto page = static_cast<uint32_t>(first + at / pageSize + 1);
        if (!ks.cipher.encrypt(page, merged.data() + at, sealed.data() + at, pageSize))
            return SQLITE_IOERR_WRITE;
    }
    return realWrite(f, sealed.data(), spanLen, spanOff);
}

// ---- rollback journal: a page follows its 4-byte page number ---------------------

uint32_t journalPageSize(const FileState& f, size_t amt) {
    uint32_t pageSize = f.key->pageSize.load();
    // A journal may be used before the main file has supplied a page size; a transfer whose length
    // is a valid page size is then taken for a page.
    if (pageSize == 0 && isValidPageSize(static_cast<uint32_t>(amt)))
        pageSize = static_cast<uint32_t>(amt);
    return pageSize;
}

// Recognises a page by its length: a read of exactly one page is widened by the 4 bytes in front
// of it, which hold the page number the cipher needs. Other lengths, such as headers, page numbers
// and checksums, are forwarded. The rule must match the one in writeJournal, or one side would
// decrypt what the other left in clear.
int readJournal(FileState& f, uint8_t* dst, size_t amt, sqlite3_int64 off) {
    uint32_t pageSize = journalPageSize(f, amt);
    // Below offset 4 there is no room for a page number in front.
    if (amt != pageSize || off < 4) return realRead(f, dst, amt, off);
    f.raw.resize(amt + 4);
    int rc = realRead(f, f.raw.data(), amt + 4, off - 4);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_IOERR_SHORT_READ) std::memcpy(dst, f.raw.data() + 4, amt);
        return rc;  // the end of the journal
    }
    uint32_t page = be32(f.raw.data());
    const uint8_t* content = f.raw.data() + 4;
    // SQLite's page numbers start at 1, so a zero in front means that these bytes are not a page
    // record.
    if (page == 0 || looksLikeJournalHeader(content, pageSize)) {
        std::memcpy(dst, content, amt);
        return SQLITE_OK;
    }
    f.key->cipher.decrypt(page, content, dst, pageSize);
    return SQLITE_OK;
}

int writeJournal(FileState& f, const uint8_t* src, size_t amt, sqlite3_int64 off) {
    uint32_t pageSize = journalPageSize(f, amt);
    if (amt != pageSize || off < 4) return realWrite(f, src, amt, off);
    uint8_t number[4];
    // The page number went to the file in an earlier write, so it is read back from there; this
    // call receives the page content alone.
    int rc = realRead(f, number, 4, off - 4);
    uint32_t page = rc == SQLITE_OK ? be32(number) : 0;
    if (page == 0 || looksLikeJournalHeader(src, pageSize)) return realWrite(f, src, amt, off);
    f.raw.resize(amt);
    if (!f.key->cipher.encrypt(page, src, f.raw.data(), pageSize)) return SQLITE_IOERR_WRITE;
    return realWrite(f, f.raw.data(), amt, off);
}

// ---- statement sub-journal: records (page number, page) back to back -------------

int writeSub(FileState& f, const uint8_t* src, size_t amt, sqlite3_int64 off) {
    // A record is the page number and its page, so with 4096-byte pages the stride is 4100: record
    // 2 starts at 8200 and its page fills 8204 to 12299. One write may hold a number alone, a page
    // alone or several records, so the loop visits each record the range touches.
    const uint64_t pageSize = f.recordPageSize;
    const uint64_t stride = pageSize + 4;
    const auto begin = static_cast<uint64_t>(off);
    const uint64_t end = begin + amt;
    // Starts as a copy of the input, so page numbers go out unchanged and just the page ranges are
    // replaced by encrypted bytes.
    f.raw.assign(src, src + amt);
    for (uint64_t rec = begin / stride; rec * stride < end; ++rec) {
        uint64_t pageBegin = rec * stride + 4;
        uint64_t pageEnd = pageBegin + pageSize;
        // The write touches this record's page number but none of its page, so there is nothing to
        // encrypt.
        if (pageEnd <= begin || pageBegin >= end) continue;
        if (pageBegin < begin || pageEnd > end) {
            logError("page cipher: a sub-journal write that splits a page (%zu bytes at %lld)", amt,
                     static_cast<long long>(off));
            return SQLITE_IOERR_WRITE;
        }
        uint8_t number[4];
        // The number is either part of this write or was written earlier, in which case it is read
        // back from the file.
        if (rec * stride >= begin) {
            std::memcpy(number, src + (rec * stride - begin), 4);
        } else if (realRead(f, number, 4, static_cast<sqlite3_int64>(rec * stride)) != SQLITE_OK) {
            return SQLITE_IOERR_WRITE;
        }
        uint32_t page = be32(number);
        if (page == 0 || !f.key->cipher.encrypt(page, src + (pageBegin - begin),
                                                f.raw.data() + (pageBegin - begin), pageSize))
            return SQLITE_IOERR_WRITE;
    }
    return realWrite(f, f.raw.data(), amt, off);
}

// Widens the range to whole records, because a page can be decrypted only with the number in front
// of it. With 4096-byte pages, 4096 bytes at offset 4104 become the 4100 bytes from 4100 to 8199.
// Records that lie completely in the file are decrypted, then the part asked for is copied out.
int readSub(FileState& f, uint8_t* dst, size_t amt, sqlite3_int64 off) {
    const uint64_t pageSize = f.recordPageSize;
    const uint64_t stride = pageSize + 4;
    const auto begin = static_cast<uint64_t>(off);
    const uint64_t end = begin + amt;
    const uint64_t spanBegin = begin / stride * stride;
    const uint64_t spanEnd = (end + stride - 1) / stride * stride;
    const size_t spanLen = static_cast<size_t>(spanEnd - spanBegin);
    f.raw.resize(spanLen);
    int rc = realRead(f, f.raw.data(), spanLen, static_cast<sqlite3_int64>(spanBegin));
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    size_t present =
        rc == SQLITE_OK ? spanLen : presentBytes(f, static_cast<sqlite3_int64>(spanBegin), spanLen);
    // The copy carries the page numbers over; the loop then replaces the page contents behind
    // them.
    f.plain = f.raw;
    for (size_t at = 0; at + stride <= present; at += static_cast<size_t>(stride)) {
        uint32_t page = be32(f.raw.data() + at);
        if (page != 0)
            f.key->cipher.decrypt(page, f.raw.data() + at + 4, f.plain.data() + at + 4, pageSize);
    }
    std::memcpy(dst, f.plain.data() + (begin - spanBegin), amt);
    // The range runs past the end of the file: what exists is kept and the rest is zeroed, as
    // SQLite expects of a short read.
    if (end - spanBegin > present) {
        size_t valid = present > begin - spanBegin ? present - (begin - spanBegin) : 0;
        std::memset(dst + valid, 0, amt - valid);
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

// ---- io methods ----------------------------------------------------------------------

int shimClose(sqlite3_file* file) {
    FileState* f = &stateOf(file);
    if (f->kind == Kind::Main) {
        // The file leaves the registry before its state is deleted; otherwise a journal opened on
        // another thread could follow a dangling pointer.
        std::lock_guard<std::mutex> lock(registry().mutex);
        auto& mains = registry().mains;
        mains.erase(std::remove(mains.begin(), mains.end(), f), mains.end());
    }
    int rc = f->real->pMethods->xClose(f->real);
    // The state is freed whatever the wrapped close returned, so the file must not be used again
    // even after an error.
    delete f;
    file->pMethods = nullptr;
    return rc;
}

int shimRead(sqlite3_file* file, void* buf, int amt, sqlite3_int64 off) {
    FileState& f = stateOf(file);
    auto* dst = static_cast<uint8_t*>(buf);
    // Keeps empty transfers away from the page arithmetic, which computes amt - 1.
    if (amt <= 0) return realRead(f, buf, 0, off);
    // The header read of sqlite3_open comes before any key; anything else is use.
    if (f.kind == Kind::Main && !(off == 0 && amt == 100)) f.used = true;
    if (!f.key) return realRead(f, buf, static_cast<size_t>(amt), off);
    switch (f.kind) {
        case Kind::Main:
            return readMain(f, dst, static_cast<size_t>(amt), off);
        case Kind::Journal:
            return readJournal(f, dst, static_cast<size_t>(amt), off);
        case Kind::SubJournal:
            return readSub(f, dst, static_cast<size_t>(amt), off);
        case Kind::Plain:
            break;
    }
    return realRead(f, buf, static_cast<size_t>(amt), off);
}

int shimWrite(sqlite3_file* file, const void* buf, int amt, sqlite3_int64 off) {
    FileState& f = stateOf(file);
    const auto* src = static_cast<const uint8_t*>(buf);
    if (f.kind == Kind::Main) f.used = true;
    if (!f.key || amt <= 0) return realWrite(f, buf, static_cast<size_t>(std::max(amt, 0)), off);
    switch (f.kind) {
        case Kind::Main:
            return writeMain(f, src, static_cast<size_t>(amt), off);
        case Kind::Journal:
            return writeJournal(f, src, static_cast<size_t>(amt), off);
        case Kind::SubJournal:
            return writeSub(f, src, static_cast<size_t>(amt), off);
        case Kind::Plain:
            break;
    }
    return realWrite(f, buf, static_cast<size_t>(amt), off);
}

int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xTruncate(f.real, size);
}

int shimSync(sqlite3_file* file, int flags) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xSync(f.real, flags);
}

int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xFileSize(f.real, size);
}

// Remembers which thread holds at least a RESERVED lock, which is how ownerByWriteLock matches a
// nameless sub-journal to its database. shimLock and shimUnlock call it after the wrapped call has
// succeeded, so a refused lock leaves the record as it was. A lower level resets the writer to the
// default thread id, which equals no running thread's id.
void noteLock(FileState& f, int level) {
    if (f.kind != Kind::Main) return;
    std::lock_guard<std::mutex> lock(registry().mutex);
    f.lock = level;
    f.writer = level >= SQLITE_LOCK_RESERVED ? std::this_thread::get_id() : std::thread::id();
}

int shimLock(sqlite3_file* file, int level) {
    FileState& f = stateOf(file);
    int rc = f.real->pMethods->xLock(f.real, level);
    if (rc == SQLITE_OK) noteLock(f, level);
    return rc;
}

int shimUnlock(sqlite3_file* file, int level) {
    FileState& f = stateOf(file);
    int rc = f.real->pMethods->xUnlock(f.real, level);
    if (rc == SQLITE_OK) noteLock(f, level);
    return rc;
}

int shimCheckReservedLock(sqlite3_file* file, int* out) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xCheckReservedLock(f.real, out);
}

int setKey(FileState& f, const KeyRequest& request) {
    if (f.kind != Kind::Main) return SQLITE_NOTFOUND;
    // Pages already transferred were handled under the previous setting, so a key change now would
    // mix two treatments in one connection.
    if (f.used) return SQLITE_MISUSE;
    if (request.size == 0) {
        f.key.reset();
        return SQLITE_OK;
    }
    Block16 fileKey = fileKeyFor(request.key, static_cast<size_t>(request.size));
    auto state = std::make_shared<KeyState>(fileKey);
    std::fill(fileKey.begin(), fileKey.end(), 0);
    // Journals being opened on other threads read this pointer under the same mutex. The key is
    // derived before taking it, so they do not wait for that.
    std::lock_guard<std::mutex> lock(registry().mutex);
    f.key = std::move(state);
    return SQLITE_OK;
}

int shimFileControl(sqlite3_file* file, int op, void* arg) {
    FileState& f = stateOf(file);
    if (op == kKeyFileControl) return setKey(f, *static_cast<KeyRequest*>(arg));
    return f.real->pMethods->xFileControl(f.real, op, arg);
}

int shimSectorSize(sqlite3_file* file) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xSectorSize(f.real);
}

int shimDeviceCharacteristics(sqlite3_file* file) {
    FileState& f = stateOf(file);
    return f.real->pMethods->xDeviceCharacteristics(f.real);
}

// The version tells how far a method table reaches: the shared-memory calls exist from 2 on,
// xFetch and xUnfetch from 3. kMethods announces 3 whatever the wrapped file offers, so the calls
// below must ask here before they touch an entry the wrapped table may not have.
bool hasVersion(const FileState& f, int version) {
    return f.real->pMethods->iVersion >= version;
}

int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    FileState& f = stateOf(file);
    if (!hasVersion(f, 2) || f.real->pMethods->xShmMap == nullptr) return SQLITE_IOERR_SHMMAP;
    return f.real->pMethods->xShmMap(f.real, region, size, extend, out);
}

int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    FileState& f = stateOf(file);
    if (!hasVersion(f, 2) || f.real->pMethods->xShmLock == nullptr) return SQLITE_IOERR_SHMLOCK;
    return f.real->pMethods->xShmLock(f.real, offset, n, flags);
}

void shimShmBarrier(sqlite3_file* file) {
    FileState& f = stateOf(file);
    if (hasVersion(f, 2) && f.real->pMethods->xShmBarrier != nullptr)
        f.real->pMethods->xShmBarrier(f.real);
}

int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    FileState& f = stateOf(file);
    // Without shared memory underneath there is nothing to unmap, so this counts as success.
    if (!hasVersion(f, 2) || f.real->pMethods->xShmUnmap == nullptr) return SQLITE_OK;
    return f.real->pMethods->xShmUnmap(f.real, deleteFlag);
}

int shimFetch(sqlite3_file* file, sqlite3_int64 off, int amt, void** out) {
    FileState& f = stateOf(file);
    *out = nullptr;  // a keyed file is read through xRead, which decrypts
    // SQLITE_OK with a null pointer tells SQLite that no mapping is available, and it falls back
    // to xRead.
    if (f.key || !hasVersion(f, 3) || f.real->pMethods->xFetch == nullptr) return SQLITE_OK;
    return f.real->pMethods->xFetch(f.real, off, amt, out);
}

int shimUnfetch(sqlite3_file* file, sqlite3_int64 off, void* p) {
    FileState& f = stateOf(file);
    if (!hasVersion(f, 3) || f.real->pMethods->xUnfetch == nullptr) return SQLITE_OK;
    return f.real->pMethods->xUnfetch(f.real, off, p);
}

// Filled by position, so the order has to follow sqlite3_io_methods. The leading 3 is the version
// that includes the shared-memory and fetch entries.
const sqlite3_io_methods kMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

// ---- opening: which key a file gets --------------------------------------------------

enum class Owner { Plain, Keyed, Refused };

// The owners found must agree: all plain, or all sharing one key.
Owner agree(const std::vector<FileState*>& owners, std::shared_ptr<KeyState>* key) {
    key->reset();
    bool plain = false;
    for (FileState* owner : owners) {
        if (!owner->key) {
            plain = true;
        } else if (!*key) {
            *key = owner->key;
        } else if (*key != owner->key) {
            // Key states are compared by address. Each successful keying creates its own state, so
            // two connections given the same key still count as different here.
            return Owner::Refused;
        }
    }
    if (*key && plain) return Owner::Refused;
    // With no owners at all the answer is Plain and the key stays null.
    return *key ? Owner::Keyed : Owner::Plain;
}

// Needs the registry mutex held by the caller. sqlite3_filename_database accepts just the names
// SQLite passes to xOpen for such files, so this serves main journals and WAL files, while
// sub-journals go through ownerByWriteLock.
Owner ownerByName(const char* journalName, std::shared_ptr<KeyState>* key) {
    const char* dbName = sqlite3_filename_database(journalName);
    std::vector<FileState*> owners;
    // Two connections can have one database open under equal text, and the address tells them
    // apart. Text is compared only when no address matches.
    for (FileState* main : registry().mains)
        if (main->name == dbName) owners.push_back(main);
    if (owners.empty() && dbName != nullptr) {
        for (FileState* main : registry().mains)
            if (main->name != nullptr && std::strcmp(main->name, dbName) == 0)
                owners.push_back(main);
    }
    return agree(owners, key);
}

// Needs the registry mutex held by the caller. A thread that is writing to a keyed and an unkeyed
// database at once gets Refused, just as with two different keys.
Owner ownerByWriteLock(std::shared_ptr<KeyState>* key) {
    std::vector<FileState*> owners;
    for (FileState* main : registry().mains)
        if (main->lock >= SQLITE_LOCK_RESERVED && main->writer == std::this_thread::get_id())
            owners.push_back(main);
    return agree(owners, key);
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Stays null until the open has fully succeeded, because SQLite calls xClose on a file whose
    // pMethods is set, and the early returns leave no state for shimClose to work on.
    file->pMethods = nullptr;
    std::unique_ptr<FileState> f(new (std::nothrow) FileState);
    if (!f) return SQLITE_NOMEM;
    f->real = realOf(file);
    // Zeroed so that, after a failed open, a non-null pMethods is known to come from the wrapped
    // VFS.
    std::memset(f->real, 0, static_cast<size_t>(g_base->szOsFile));

    Owner owner = Owner::Plain;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        if (flags & SQLITE_OPEN_MAIN_DB) {
            f->kind = Kind::Main;
            // The address is kept, not a copy, because ownerByName compares addresses first;
            // SQLite keeps the name valid until xClose.
            f->name = name;
        } else if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
            f->kind = Kind::Journal;
            owner = ownerByName(name, &f->key);
        } else if (flags & SQLITE_OPEN_SUBJOURNAL) {
            f->kind = Kind::SubJournal;
            owner = ownerByWriteLock(&f->key);
        } else if (flags & SQLITE_OPEN_WAL) {
            owner = ownerByName(name, &f->key);
            // An unkeyed database may still use WAL; its file keeps the kind Plain and is
            // forwarded.
            if (owner == Owner::Keyed) {
                logError("page cipher: WAL mode is not supported for an encrypted database");
                return SQLITE_CANTOPEN;
            }
        }
    }
    if (owner == Owner::Refused) {
        logError("page cipher: cannot tell which key a journal belongs to; not opened");
        return SQLITE_CANTOPEN;
    }
    if (owner == Owner::Plain) f->key.reset();
    // Fixed for the life of the file, since the position of each record depends on it; a later
    // change of the shared page size must not move them.
    if (f->kind == Kind::SubJournal && f->key) {
        uint32_t pageSize = f->key->pageSize.load();
        f->recordPageSize = pageSize != 0 ? pageSize : kDefaultPageSize;
    }
    if (f->kind != Kind::Main && !f->key) f->kind = Kind::Plain;

    int rc = g_base->xOpen(g_base, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A VFS may set pMethods even when it fails, and such a file still has to be closed.
        // SQLite would not do it, since it sees the shim's null pMethods.
        if (f->real->pMethods != nullptr) f->real->pMethods->xClose(f->real);
        return rc;
    }
    if (f->kind == Kind::Main) {
        // Registered after the wrapped open has succeeded, so journals never find a database that
        // failed to open.
        std::lock_guard<std::mutex> lock(registry().mutex);
        registry().mains.push_back(f.get());
    }
    // From here on the state belongs to the SQLite file, and shimClose deletes it.
    reinterpret_cast<ShimFile*>(file)->state = f.release();
    file->pMethods = &kMethods;
    return SQLITE_OK;
}

// ---- the rest of the VFS is the wrapped one ------------------------------------------

int vfsDelete(sqlite3_vfs*, const char* name, int sync) {
    // The wrapped functions get g_base rather than the VFS SQLite passed in, because an
    // implementation may rely on its own fields, such as pAppData.
    return g_base->xDelete(g_base, name, sync);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_base->xAccess(g_base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_base->xFullPathname(g_base, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return g_base->xDlOpen(g_base, name);
}
void vfsDlError(sqlite3_vfs*, int n, char* out) {
    g_base->xDlError(g_base, n, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_base->xDlSym(g_base, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) {
    g_base->xDlClose(g_base, handle);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out) {
    return g_base->xRandomness(g_base, n, out);
}
int vfsSleep(sqlite3_vfs*, int us) {
    return g_base->xSleep(g_base, us);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return g_base->xCurrentTime(g_base, out);
}
int vfsGetLastError(sqlite3_vfs*, int n, char* out) {
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_base->xCurrentTimeInt64(g_base, out);
}
int vfsSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return g_base->xSetSystemCall(g_base, name, call);
}
sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs*, const char* name) {
    return g_base->xGetSystemCall(g_base, name);
}
const char* vfsNextSystemCall(sqlite3_vfs*, const char* name) {
    return g_base->xNextSystemCall(g_base, name);
}

bool registerVfs() {
    // Has to come before the registration below: once the shim is the default, this lookup would
    // return the shim and its calls would forward to themselves.
    g_base = sqlite3_vfs_find(nullptr);
    if (g_base == nullptr) return false;
    // Promises no more than the wrapped VFS does. With a version 1 base the later entries stay
    // null, and SQLite does not look at them.
    g_vfs.iVersion = std::min(g_base->iVersion, 3);
    // SQLite allocates this much for each file, so one block holds the ShimFile and the wrapped
    // file behind it.
    g_vfs.szOsFile = static_cast<int>(kShimSize) + g_base->szOsFile;
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = kVfsName;
    g_vfs.pAppData = g_base;
    g_vfs.xOpen = shimOpen;
    g_vfs.xDelete = vfsDelete;
    g_vfs.xAccess = vfsAccess;
    g_vfs.xFullPathname = vfsFullPathname;
    g_vfs.xDlOpen = vfsDlOpen;
    g_vfs.xDlError = vfsDlError;
    g_vfs.xDlSym = vfsDlSym;
    g_vfs.xDlClose = vfsDlClose;
    g_vfs.xRandomness = vfsRandomness;
    g_vfs.xSleep = vfsSleep;
    g_vfs.xCurrentTime = vfsCurrentTime;
    g_vfs.xGetLastError = vfsGetLastError;
    if (g_vfs.iVersion >= 2) g_vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    if (g_vfs.iVersion >= 3) {
        g_vfs.xSetSystemCall = vfsSetSystemCall;
        g_vfs.xGetSystemCall = vfsGetSystemCall;
        g_vfs.xNextSystemCall = vfsNextSystemCall;
    }
    // The 1 makes the shim the default VFS.
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

// Installed before main() wherever sqlite3_key is linked in, so that the plain
// sqlite3_open of the callers opens through the shim.
const bool g_installedAtStart = installCipherVfs();

}  // namespace

// Concurrent first callers wait for the one registration. Its result is remembered, so a failure
// is returned again and not retried.
bool installCipherVfs() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = registerVfs(); });
    return ok;
}

const char* cipherVfsName() {
    return kVfsName;
}

}  // namespace eng::db

// Sends the key to the open main file through a file control, which is the route from a connection
// to its VFS file. It does not test the key against the database; a wrong one shows at the first
// read of page 1.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int n) {
    // A null key is accepted together with a length of 0, which clears the key.
    if (db == nullptr || n < 0 || (n > 0 && key == nullptr)) return SQLITE_MISUSE;
    if (!eng::db::installCipherVfs()) return SQLITE_ERROR;
    eng::db::KeyRequest request{key, n};
    int rc = sqlite3_file_control(db, "main", eng::db::kKeyFileControl, &request);
    // A VFS answers SQLITE_NOTFOUND to an opcode it does not know, as happens when the connection
    // was opened through another VFS.
    if (rc == SQLITE_NOTFOUND) {
        eng::logError("sqlite3_key: the database was not opened through the page cipher");
        return SQLITE_ERROR;
    }
    if (rc == SQLITE_MISUSE)
        eng::logError("sqlite3_key: the key must be set before the first statement");
    return rc;
}
