#pragma once
// The system's preferred locale, read through SDL.

#include <string>

namespace eng {

// The first preferred locale as "language" or "language-REGION" ("zh-TW", "ja"); "" when
// the system names none.
std::string preferredLocale();

}  // namespace eng
