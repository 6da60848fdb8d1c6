#pragma once
// Story and help files ("story/_story_11.plist"): a title and pages of a dialogue scene.
// Loading follows the story player's look-up: the name as given, else its localized name
// ("story/_story_11_zh-tw.plist"). A file that is missing or malformed is logged and
// loads as a story without pages, which the player ends at the first press.

#include <optional>
#include <string>
#include <vector>

// One page. Every key is optional: an absent key leaves that element as the previous
// page left it; a present one replaces it (the empty text takes it away).
struct StoryPage {
    std::optional<std::string> voice;           // relative to "voice/"
    std::optional<int> colorR, colorG, colorB;  // the wash, used when all three are set
    std::optional<std::string> text;            // backslash-n breaks the line
    std::optional<std::string> name;            // speaker on the name plate
    std::optional<std::string> rBalloon, lBalloon;
    std::optional<std::string> rChara, lChara;  // story sheet frames
    std::optional<std::string> rLook, lLook;
    std::optional<std::string> rEmotion, lEmotion;
    std::optional<int> rShade, lShade;  // 1 dims that side's body and face
};

struct StoryFile {
    std::string title;
    std::vector<StoryPage> pages;

    // "story/_help_02.plist" -> "story/_help_02_zh-tw.plist" (the locale of
    // TranslateManager); names without ".plist" get the suffix appended.
    static std::string localizedName(const std::string& fileName);
    // The file under its name if the resources hold it, else under localizedName().
    static StoryFile load(const std::string& fileName);
    // Parses the text of a story file; `name` is only used in log lines.
    static StoryFile parse(const std::string& data, const std::string& name);
};
