/*
 * Builds a short language tag from the first entry of SDL's preferred locale list.
 */
#include "engine/render/SystemLocale.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::string preferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        logDebug("no preferred locale: %s", SDL_GetError());
        return "";
    }
    std::string tag;
    if (locales[0].language != nullptr) {
        tag = locales[0].language;
        if (locales[0].country != nullptr) tag += std::string("-") + locales[0].country;
    }
    // The list is the caller's to free; `tag` already holds copies.
    SDL_free(locales);
    return tag;
}

}  // namespace eng
