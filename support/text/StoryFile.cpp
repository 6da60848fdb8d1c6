/*
 * Turns a story property list into plain pages that no longer depend on the parsed tree. load
 * picks the file name and reads the text, parse checks the outer structure, and readPage fills one
 * page by matching each dictionary key against two tables of field pointers. Errors are logged
 * where they occur, and whatever could be read is still returned.
 */
#include "support/text/StoryFile.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/text/PlistFile.h"
#include "support/text/TranslateManager.h"

namespace {

// A value of the wrong type leaves the field unset, just like an absent key, while an empty string
// is returned as a set value. Pages depend on that difference.
std::optional<std::string> textValue(plist_t v, const std::string& where) {
    if (plist_get_node_type(v) != PLIST_STRING) {
        eng::logError("%s: not a text", where.c_str());
        return std::nullopt;
    }
    uint64_t length = 0;
    const char* ptr = plist_get_string_ptr(v, &length);
    return ptr != nullptr ? std::string(ptr, length) : std::string{};
}

std::optional<int> intValue(plist_t v, const std::string& where) {
    if (plist_get_node_type(v) != PLIST_UINT) {
        eng::logError("%s: not an integer", where.c_str());
        return std::nullopt;
    }
    uint64_t value = 0;
    plist_get_uint_val(v, &value);
    // libplist hands integers out as unsigned 64-bit values, so a negative one arrives as its bit
    // pattern; the signed cast restores it, and 2^64 - 1 becomes -1.
    return static_cast<int>(static_cast<int64_t>(value));
}

// Walks the entries of the dictionary instead of asking for the known keys, so that a misspelt key
// can be reported. A new page key needs a StoryPage field and a row in the table of its type.
StoryPage readPage(plist_t dict, const std::string& where) {
    struct TextKey {
        const char* key;
        std::optional<std::string> StoryPage::*field;
    };
    struct IntKey {
        const char* key;
        std::optional<int> StoryPage::*field;
    };
    static const TextKey kTexts[] = {
        {"voice", &StoryPage::voice},        {"text", &StoryPage::text},
        {"name", &StoryPage::name},          {"r_balloon", &StoryPage::rBalloon},
        {"l_balloon", &StoryPage::lBalloon}, {"r_chara", &StoryPage::rChara},
        {"l_chara", &StoryPage::lChara},     {"r_look", &StoryPage::rLook},
        {"l_look", &StoryPage::lLook},       {"r_emotion", &StoryPage::rEmotion},
        {"l_emotion", &StoryPage::lEmotion},
    };
    static const IntKey kInts[] = {
        {"color_r", &StoryPage::colorR}, {"color_g", &StoryPage::colorG},
        {"color_b", &StoryPage::colorB}, {"r_shade", &StoryPage::rShade},
        {"l_shade", &StoryPage::lShade},
    };

    StoryPage page;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &rawKey, &value);
        if (rawKey == nullptr) break;
        const std::string key(rawKey);
        // The key is a copy made for the caller and must be freed on each round; the value still
        // belongs to the tree.
        std::free(rawKey);
        const std::string at = where + " \"" + key + "\"";
        bool known = false;
        for (const auto& t : kTexts) {
            if (key == t.key) {
                page.*t.field = textValue(value, at);
                known = true;
            }
        }
        for (const auto& t : kInts) {
            if (key == t.key) {
                page.*t.field = intValue(value, at);
                known = true;
            }
        }
        if (!known) eng::logWarn("%s: unknown key", at.c_str());
    }
    std::free(it);
    return page;
}

}  // namespace

std::string StoryFile::localizedName(const std::string& fileName) {
    const std::string suffix = "_" + TranslateManager::getInstance()->getLocale() + ".plist";
    static const std::string kExt = ".plist";
    // The length is tested first because the subtraction is unsigned and would wrap for a name
    // shorter than the extension.
    if (fileName.size() >= kExt.size() &&
        fileName.compare(fileName.size() - kExt.size(), kExt.size(), kExt) == 0) {
        return fileName.substr(0, fileName.size() - kExt.size()) + suffix;
    }
    return fileName + suffix;
}

StoryFile StoryFile::load(const std::string& fileName) {
    const std::string path = eng::files().exists(fileName) ? fileName : localizedName(fileName);
    auto data = eng::files().readText(path);  // logs a missing file
    if (!data) return {};
    return parse(*data, path);
}

StoryFile StoryFile::parse(const std::string& data, const std::string& name) {
    StoryFile story;
    PlistFile plist = PlistFile::parse(data, name, PLIST_DICT);
    if (!plist) return story;
    // A missing title is logged but does not stop the pages from loading.
    if (plist_t title = plist_dict_get_item(plist.root(), "title")) {
        story.title = textValue(title, name + " \"title\"").value_or("");
    } else {
        eng::logError("%s: no \"title\"", name.c_str());
    }
    plist_t pages = plist_dict_get_item(plist.root(), "scenario");
    if (pages == nullptr || plist_get_node_type(pages) != PLIST_ARRAY) {
        eng::logError("%s: no \"scenario\" array", name.c_str());
        return story;
    }
    const uint32_t n = plist_array_get_size(pages);
    for (uint32_t i = 0; i < n; ++i) {
        plist_t page = plist_array_get_item(pages, i);
        const std::string where = name + " page " + std::to_string(i);
        if (plist_get_node_type(page) != PLIST_DICT) {
            eng::logError("%s: not a dictionary", where.c_str());
            // A bad page is left out and later ones move up: if page 1 of 3 is malformed, file
            // page 2 becomes pages[1]. Log lines keep the file's numbering.
            continue;
        }
        story.pages.push_back(readPage(page, where));
    }
    return story;
}
