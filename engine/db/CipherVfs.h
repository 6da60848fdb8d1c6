#pragma once
// The page cipher under SQLite: a VFS shim over the system's default VFS that encrypts
// the pages of keyed databases and of their journals (PageCipher.h has the format).
// It is registered as the default VFS before main() runs, so a plain sqlite3_open()
// goes through it; a connection that is never keyed passes through unchanged.
//
// Keying: sqlite3_key(db, key, n) right after sqlite3_open and before the first
// statement selects the key of that connection's main database (n == 0: no key). Called
// later it fails with SQLITE_MISUSE. Only the 16-byte derived key is kept, never the
// passphrase, and nothing here logs either.
//
// What is encrypted, and how each file finds the key of its database:
// - The main file: every page; page 1 is written in the current layout and read in
//   both. Reads of any range decrypt whole pages (SQLite reads 100 or 16 bytes of
//   page 1 before it knows the page size); a write that is not whole pages is merged
//   into the decrypted pages first.
// - The rollback journal: SQLite opens it under a name that leads back to its
//   database's name (sqlite3_filename_database), and the shim finds the open main file
//   that was given exactly that name. Each page record (4-byte page number, then the
//   page) is encrypted with that page's key and IV; headers and checksums stay as
//   SQLite writes them.
// - The statement sub-journal: SQLite opens it without a name, when it spills one
//   statement's page copies to disk. It always belongs to a write transaction running on
//   the calling thread, so the shim takes the key of the main file that holds the write
//   lock on this thread. If that is ambiguous (this thread writes to two databases with
//   different keys at once) the open is refused: the statement fails and no page is
//   written in clear. Its records (page number, page) lie back to back.
// - Temporary databases, their journals and super-journals pass through. WAL mode is
//   refused for a keyed database (its frames would be written in clear), and a keyed
//   file is never memory-mapped.
// A wrong key makes page 1 decrypt to no header, which SQLite reports as
// "file is not a database"; there is no other integrity check in the format.

#include <sqlite3.h>

// The name SQLite builds with a codec use; the system library has no codec, so this
// definition is the only one.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int n);

namespace eng::db {

// Registers the shim as the default VFS (once; also done at start-up). False when
// SQLite has no VFS to wrap.
bool installCipherVfs();

// The shim's VFS name, for sqlite3_open_v2 when a caller wants to name it.
const char* cipherVfsName();

}  // namespace eng::db
