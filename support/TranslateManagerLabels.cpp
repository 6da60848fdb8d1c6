// The label makers of TranslateManager: the drawing side of the text tables, kept out of
// support/text so that the tables link without the renderer.
#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"
#include "support/text/TranslateManager.h"

eng::Label* TranslateManager::getLabel(const std::string& text, int size) const {
    // The device font may lack the locale's script; the stand-in follows the locale.
    eng::fonts().setLanguage(getLocale());
    return eng::Label::create(text, getFontName(), static_cast<float>(size), {},
                              eng::TextAlign::Left, eng::TextVAlign::Top);
}

eng::Label* TranslateManager::getTLabel(const std::string& key, int size) const {
    return getLabel(getString(key), size);
}

eng::Label* TranslateManager::KivgetTLabel(const std::string& text, int size) const {
    return getLabel(text, size);
}
