#pragma once
// A check of property list bytes before they reach libplist: a text (a string or a
// dictionary key) holding a NUL character parses, as a UTF-16 string of a binary list or a
// raw NUL byte in an XML one, but libplist aborts the process when it hands such a key or
// string out. Both
// plist readers refuse these files.

#include <cstddef>

namespace eng {

// True when `data` holds a text with a NUL character that libplist would hand out whole: a
// NUL byte anywhere in an XML list (XML allows none), or a UTF-16 string object with a NUL
// in a binary list ("bplist00"). A binary list whose trailer or objects are out of range is
// left to the parser: false.
bool plistHasNulText(const char* data, size_t size);

}  // namespace eng
