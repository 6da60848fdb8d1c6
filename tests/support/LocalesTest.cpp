// Every locale the app carries holds what the edition's "zh-tw" holds: the same keys and
// rows in the nine localized tables with the same placeholders, the same story files with
// the same pages and pictures, a text sheet with the same frames at the same sizes, and its
// own copy of every loose picture with words.

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Plist.h"
#include "support/text/PlistFile.h"
#include "support/text/TranslateManager.h"
#include "tests/common/LogCapture.h"
#include "tests/support/SupportTestUtil.h"

using supporttest::sourcePath;

namespace {

// Two property lists are walked in step by TreeCompare, which adds a line with the path of each
// difference, so a test expects an empty string and a failure shows the faults together. The first
// test checks that comparison itself on small documents held in memory. The CarriedLocale tests
// then run once for each code from TranslateManager::carriedLocales() and apply it to the tables
// and stories, while sheets are compared by frame name and size and loose pictures by their bytes
// and PNG header. The reference locale may be among the codes.
const char* const kReference = "zh-tw";

// "%d", "%s" and "%%" marks of a text, counted by kind.
std::map<std::string, int> placeholders(const std::string& text) {
    // Keyed by the mark, so the order within the text is lost on purpose: "%d gold, %s!" and "%s
    // %d" both give one %d and one %s.
    std::map<std::string, int> marks;
    // Written as i + 1 < size so that an empty text does not wrap around; a % at the very end has
    // no partner and is not counted, so "100%" gives no marks.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        const char c = text[i + 1];
        if (c == 'd' || c == 's' || c == '%') {
            ++marks[text.substr(i, 2)];
            // Steps over the second character, so "%%d" counts as one "%%" and not as a "%d" as
            // well.
            ++i;
        }
    }
    return marks;
}

std::string marksText(const std::map<std::string, int>& marks) {
    // Each mark is led by a space and they come out in map order, %% before %d before %s, as in "
    // 1x%d 1x%s"; the expected messages of the first test depend on this form.
    std::string out;
    for (const auto& [mark, n] : marks)
        out += " " + std::to_string(n) + "x" + mark;
    return out.empty() ? " none" : out;
}

std::string stringOf(plist_t node) {
    uint64_t length = 0;
    // The pointer belongs to the node and must not be freed; the text is copied out by its length,
    // and a null pointer becomes an empty string.
    const char* ptr = plist_get_string_ptr(node, &length);
    return ptr != nullptr ? std::string(ptr, length) : std::string();
}

std::vector<std::string> dictKeys(plist_t dict) {
    std::vector<std::string> keys;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        // libplist signals the end of the dictionary by leaving the key null.
        if (key == nullptr) break;
        keys.emplace_back(key);
        // The key is a copy that the caller must free, while the value still belongs to the
        // dictionary.
        std::free(key);
    }
    std::free(it);
    // The callers look keys up with binary_search, which needs them sorted.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Compares a localized tree with the reference one. Strings under a key that `isText`
// accepts are translations: they must keep the reference's placeholders and be empty
// exactly where it is. Every other value (picture and voice names, numbers) must be equal.
class TreeCompare {
public:
    using TextKey = bool (*)(const std::string& key);
    explicit TreeCompare(TextKey isText) : isText_(isText) {}

    // Recursive: `at` is the path shown in messages, and `key` is the nearest dictionary key above
    // the value, which decides whether a string is a translation. The root is called with an empty
    // key.
    void node(plist_t ref, plist_t loc, const std::string& at, const std::string& key) {
        const plist_type type = plist_get_node_type(ref);
        // Stops here on a mismatch, because the branches below read both nodes as the type of the
        // reference.
        if (plist_get_node_type(loc) != type) return fault(at, "another kind of value");
        if (type == PLIST_DICT) {
            const auto refKeys = dictKeys(ref), locKeys = dictKeys(loc);
            // Keys are checked in both directions, so one that is lost and one that is added are
            // both reported, ahead of any fault deeper in the tree.
            for (const auto& k : refKeys)
                if (!std::binary_search(locKeys.begin(), locKeys.end(), k))
                    fault(at + "/" + k, "missing");
            for (const auto& k : locKeys)
                if (!std::binary_search(refKeys.begin(), refKeys.end(), k))
                    fault(at + "/" + k, "not in " + std::string(kReference));
            // Only shared keys are descended into; a key the locale lacks gives a null node here
            // and was already reported as missing.
            for (const auto& k : refKeys)
                if (plist_t other = plist_dict_get_item(loc, k.c_str()))
                    node(plist_dict_get_item(ref, k.c_str()), other, at + "/" + k, k);
        } else if (type == PLIST_ARRAY) {
            const uint32_t n = plist_array_get_size(ref), m = plist_array_get_size(loc);
            // With different lengths the elements no longer pair up, so the count is the only
            // fault given, such as "1 elements, not 2".
            if (n != m) return fault(at, std::to_string(m) + " elements, not " + std::to_string(n));
            // Elements inherit the key of their array, so plain strings listed under a text key
            // are treated as translations too; a dictionary among them brings its own keys.
            for (uint32_t i = 0; i < n; ++i)
                node(plist_array_get_item(ref, i), plist_array_get_item(loc, i),
                     at + "[" + std::to_string(i) + "]", key);
        } else if (type == PLIST_STRING) {
            const std::string a = stringOf(ref), b = stringOf(loc);
            if (!isText_(key)) {
                // Not words, so the value must match exactly, as a picture name does.
                if (a != b) fault(at, "\"" + b + "\", not \"" + a + "\"");
            } else if (a.empty() != b.empty()) {
                // Reached when just one of the two is empty: a translation that is missing, or
                // text where the reference has none.
                fault(at, b.empty() ? "empty" : "not empty");
            } else if (placeholders(a) != placeholders(b)) {
                fault(at, "placeholders" + marksText(placeholders(b)) + ", not" +
                              marksText(placeholders(a)) + " (\"" + b + "\")");
            }
        } else if (plist_compare_node_value(ref, loc) == 0) {
            // plist_compare_node_value returns nonzero for equal values, so 0 means they differ.
            // Numbers, booleans and the other leaf kinds end up here.
            fault(at, "another value");
        }
    }

    const std::string& faults() const { return faults_; }

private:
    void fault(const std::string& at, const std::string& what) {
        // One line for each fault; the string stays empty when the trees agree, which is what the
        // tests compare with.
        faults_ += at + ": " + what + "\n";
    }

    TextKey isText_;
    std::string faults_;
};

bool everyKeyIsText(const std::string&) {
    // Used for the tables: a string there is checked only for placeholders and emptiness, while
    // numbers must still be equal.
    return true;
}

// Keys of a story file whose strings are words; the rest name pictures and voices.
bool storyTextKey(const std::string& key) {
    // A key left out here, such as r_chara, has its strings compared exactly.
    return key == "title" || key == "text" || key == "name" || key == "r_balloon" ||
           key == "l_balloon";
}

std::string compareFiles(const std::string& refName, const std::string& locName, plist_type root,
                         TreeCompare::TextKey isText) {
    PlistFile ref = PlistFile::read(refName, root);
    PlistFile loc = PlistFile::read(locName, root);
    // An unreadable file becomes a fault line of its own, and the return keeps root() from being
    // used on it.
    if (!ref) return refName + ": cannot be read\n";
    if (!loc) return locName + ": cannot be read\n";
    TreeCompare compare(isText);
    // The paths in the messages start with the locale's file name, so a fault points at the file
    // to correct.
    compare.node(ref.root(), loc.root(), locName, "");
    return compare.faults();
}

std::string compareInMemory(const std::string& ref, const std::string& loc,
                            TreeCompare::TextKey isText) {
    PlistFile a = PlistFile::parse(ref, "ref", PLIST_DICT);
    PlistFile b = PlistFile::parse(loc, "loc", PLIST_DICT);
    TreeCompare compare(isText);
    // The path starts at "loc", the prefix of the messages the first test looks for.
    compare.node(a.root(), b.root(), "loc", "");
    return compare.faults();
}

std::string plistText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

// Frame names of a sheet with their sizes.
std::map<std::string, std::string> sheetFrames(const std::string& plist) {
    std::map<std::string, std::string> frames;
    auto root = eng::readPlist(plist);
    // A sheet that cannot be read or has no frames dictionary gives an empty map, so two such
    // sheets would compare equal; the caller must rule that out.
    if (!root || !(*root)["frames"].isDict()) return frames;
    for (const auto& [name, entry] : (*root)["frames"].asDict())
        frames[name] = entry["sourceSize"].asString();
    return frames;
}

TEST(Locales, TheComparisonFindsWhatATranslationLost) {
    // Holds one of each thing a translation can lose: two placeholders, a picture name, a name
    // that is empty, and an escaped percent sign.
    const std::string ref = plistText(
        "<dict><key>title</key><string>t</string><key>scenario</key><array>"
        "<dict><key>text</key><string>%d gold, %s!</string>"
        "<key>r_chara</key><string>story_chara_hero.png</string></dict>"
        "<dict><key>name</key><string></string></dict></array>"
        "<key>l_balloon</key><string>100%%</string></dict>");
    // A tree compared with itself must give no faults, or the cases below would prove little.
    EXPECT_EQ(compareInMemory(ref, ref, storyTextKey), "");
    // In several cases the text is "%s %d" where the reference has "%d gold, %s!"; that change of
    // order is not a fault.
    struct Case {
        const char* what;
        std::string loc;
        const char* fault;
    } cases[] = {
        {"a dropped %d",
         plistText("<dict><key>title</key><string>T</string><key>scenario</key><array>"
                   "<dict><key>text</key><string>gold, %s!</string>"
                   "<key>r_chara</key><string>story_chara_hero.png</string></dict>"
                   "<dict><key>name</key><string></string></dict></array>"
                   "<key>l_balloon</key><string>100%%</string></dict>"),
         "loc/scenario[0]/text: placeholders 1x%s, not 1x%d 1x%s"},
        {"a missing page",
         plistText("<dict><key>title</key><string>T</string><key>scenario</key><array>"
                   "<dict><key>text</key><string>%s %d</string>"
                   "<key>r_chara</key><string>story_chara_hero.png</string></dict></array>"
                   "<key>l_balloon</key><string>100%%</string></dict>"),
         "loc/scenario: 1 elements, not 2"},
        {"a renamed picture",
         plistText("<dict><key>title</key><string>T</string><key>scenario</key><array>"
                   "<dict><key>text</key><string>%s %d</string>"
                   "<key>r_chara</key><string>story_chara_mage.png</string></dict>"
                   "<dict><key>name</key><string></string></dict></array>"
                   "<key>l_balloon</key><string>100%%</string></dict>"),
         "loc/scenario[0]/r_chara: \"story_chara_mage.png\", not \"story_chara_hero.png\""},
        {"a lost key and an empty name filled",
         plistText("<dict><key>scenario</key><array>"
                   "<dict><key>text</key><string>%s %d</string>"
                   "<key>r_chara</key><string>story_chara_hero.png</string></dict>"
                   "<dict><key>name</key><string>X</string></dict></array>"
                   "<key>l_balloon</key><string>100%%</string></dict>"),
         "loc/title: missing\nloc/scenario[1]/name: not empty"},
        {"a lost %% sign",
         plistText("<dict><key>title</key><string>T</string><key>scenario</key><array>"
                   "<dict><key>text</key><string>%s %d</string>"
                   "<key>r_chara</key><string>story_chara_hero.png</string></dict>"
                   "<dict><key>name</key><string></string></dict></array>"
                   "<key>l_balloon</key><string>100%</string></dict>"),
         "loc/l_balloon: placeholders none, not 1x%%"},
    };
    for (const auto& c : cases) {
        const std::string faults = compareInMemory(ref, c.loc, storyTextKey);
        // Looks for the message anywhere in the result. The case with two faults also fixes their
        // order: the missing title is written before the scenario array is entered, so its line
        // comes first.
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":\n" << faults;
    }
}

class CarriedLocale : public ::testing::TestWithParam<std::string> {};

TEST_P(CarriedLocale, TablesHoldTheKeysRowsAndPlaceholdersOfTheEdition) {
    const std::string code = GetParam();
    // Set up before the files are read, so that anything logged while loading fails the test even
    // when the trees agree.
    testkit::LogCapture log;
    std::string faults;
    // These three have a dictionary at the root and the six below an array; the expected root kind
    // is passed to PlistFile::read.
    for (const char* stem : {"strings", "mob", "casino"})
        faults += compareFiles("plist/" + std::string(stem) + "_" + kReference + ".plist",
                               "plist/" + std::string(stem) + "_" + code + ".plist", PLIST_DICT,
                               everyKeyIsText);
    for (const char* stem : {"relic", "mercenary", "player_a", "player_c", "player_w", "skill"})
        faults += compareFiles("plist/" + std::string(stem) + "_" + kReference + ".plist",
                               "plist/" + std::string(stem) + "_" + code + ".plist", PLIST_ARRAY,
                               everyKeyIsText);
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST_P(CarriedLocale, StoriesHoldTheSamePagesPicturesAndVoices) {
    const std::string code = GetParam();
    const std::string suffix = std::string("_") + kReference + ".plist";
    testkit::LogCapture log;
    std::string faults;
    int files = 0;
    // The list of stories comes from the reference's files in the source folder; each one must
    // have a counterpart under the locale's code.
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("resources/story"))) {
        const std::string file = entry.path().filename().string();
        // The length test comes first because the subtraction after it is unsigned and would wrap
        // for a name shorter than the suffix; it also demands a stem that is not empty.
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        ++files;
        const std::string stem = file.substr(0, file.size() - suffix.size());
        faults += compareFiles("story/" + file, "story/" + stem + "_" + code + ".plist", PLIST_DICT,
                               storyTextKey);
    }
    // Without a lower bound, a folder in which no name matched would produce no faults and pass.
    EXPECT_GE(files, 39);
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST_P(CarriedLocale, TextSheetHasTheFramesOfTheEditionAtTheirSizes) {
    const std::string code = GetParam();
    const auto ref = sheetFrames(std::string("images/image_") + kReference + ".plist");
    ASSERT_FALSE(ref.empty()) << "the build's resources hold no text sheet";
    EXPECT_EQ(sheetFrames("images/image_" + code + ".plist"), ref);
}

// Width and height from a PNG file's header, or 0 x 0.
std::pair<int, int> pngSize(const std::string& bytes) {
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG, then the IHDR chunk's
    // length and type, 4 bytes each. Width follows at 16 and height at 20, so 24 bytes are needed.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes, highest first: 00 00 03 00 gives 3 * 256 = 768. The cast to unsigned char
    // keeps a byte of 0x80 or more from being sign-extended and setting the higher bits.
    auto be = [&](size_t at) {
        int v = 0;
        for (size_t i = at; i < at + 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[i]);
        return v;
    };
    return {be(16), be(20)};
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps the bytes unchanged on every platform; a file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The loose pictures that carry words: in every locale the file look-up finds one at the
// size of the edition's, and outside the edition's locale a copy of its own.
TEST_P(CarriedLocale, LoosePicturesWithWordsHaveTheLocalesCopy) {
    const std::string code = GetParam();
    eng::FileUtils& files = eng::files();
    const std::string saved = files.locale();
    for (const char* name :
         {"768x1024.png", "KivRes/KivNew.png", "KivRes/KivTap.png", "KivRes/KivTap2.png",
          "KivRes/Kivyyjl1.png", "KivRes/Kivyyjl2.png", "KivRes/Kivyyjl3.png"}) {
        // The same name is looked up twice, and only the locale set just before decides which file
        // is found.
        files.setLocale(kReference);
        const std::string edition = files.fullPathFor(name);
        files.setLocale(code);
        const std::string own = files.fullPathFor(name);
        ASSERT_FALSE(edition.empty()) << name;
        // The edition has no other picture to differ from, so the checks for a separate copy do
        // not apply to it.
        if (code == kReference) {
            EXPECT_EQ(own, edition) << name;
            continue;
        }
        const std::string copy = eng::FileUtils::localizedName(name, code);
        // The found path must end in the localized name; falling back to the edition's picture
        // fails here. The size test keeps the subtraction from wrapping.
        EXPECT_TRUE(own.size() > copy.size() &&
                    own.compare(own.size() - copy.size(), copy.size(), copy) == 0)
            << name << " found as " << own;
        const std::string a = fileBytes(edition), b = fileBytes(own);
        EXPECT_EQ(pngSize(b), pngSize(a)) << own;
        // Two unreadable pictures would both measure 0 x 0 and pass the comparison above.
        EXPECT_NE(pngSize(b).first, 0) << own;
        EXPECT_NE(a, b) << own << " is the edition's picture";
    }
    files.setLocale(saved);
}

std::string localeName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "zh-tw"
    // becomes "zh_tw".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Carried, CarriedLocale,
                         ::testing::ValuesIn(TranslateManager::carriedLocales()), localeName);

}  // namespace
