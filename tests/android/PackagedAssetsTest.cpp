// The app's assets as app/android/pack-assets.sh lays them out from this build's
// resources (what the Gradle build packages): in each carried locale the packaged folder,
// the phone's only search path, answers every look-up of the desktop's search paths with
// the same file, and holds what that locale loads (its tables, stories, text sheet and
// loose pictures with words). The script refuses generated resources of other sources.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "orvel/BuildConfig.h"
#include "support/text/StoryFile.h"
#include "support/text/TranslateManager.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kEdition = ORVEL_LOCALE;

struct ScriptRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// pack-assets.sh OUT GENERATED, its exit status and what it printed.
ScriptRun pack(const fs::path& out, const fs::path& generated) {
    const std::string command = "bash '" ORVEL_TEST_SOURCE_DIR "/app/android/pack-assets.sh' '" +
                                out.string() + "' '" + generated.string() + "' 2>&1";
    ScriptRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The relative names of every file under `root`.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.insert(fs::relative(e.path(), root).string());
    return names;
}

class PackagedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop_ = new std::vector<std::string>(eng::files().searchPaths());
        folder_ = new testkit::TempDir("orvel-packaged");
        if (desktop_->size() == 2 && folder_->ok()) {
            packed_ = new ScriptRun(pack(assets(), desktop_->front()));
        }
    }
    static void TearDownTestSuite() {
        delete packed_;
        delete folder_;
        delete desktop_;
        packed_ = nullptr;
        folder_ = nullptr;
        desktop_ = nullptr;
    }
    void SetUp() override {
        // The desktop's two paths: the generated resources, then the authored ones.
        ASSERT_EQ(desktop_->size(), 2u);
        ASSERT_NE(packed_, nullptr);
        ASSERT_EQ(packed_->status, 0) << packed_->output;
        savedLocale_ = TranslateManager::getLocale();
    }
    void TearDown() override {
        TranslateManager::setLocale(savedLocale_);
        eng::files().setSearchPaths(*desktop_);
    }

    static fs::path assets() { return folder_->path() / "assets"; }

    static std::vector<std::string>* desktop_;
    static testkit::TempDir* folder_;
    static ScriptRun* packed_;
    std::string savedLocale_;
};

std::vector<std::string>* PackagedAssets::desktop_ = nullptr;
testkit::TempDir* PackagedAssets::folder_ = nullptr;
ScriptRun* PackagedAssets::packed_ = nullptr;

// Every name the desktop holds, looked up in each locale (a picture finds the locale's
// copy first): the package finds the same bytes. The package adds only the phone's
// fontconfig set-up and its id.
TEST_F(PackagedAssets, AnswerEveryLookUpOfTheDesktopWithTheSameFileInEachLocale) {
    std::set<std::string> names;
    for (const std::string& dir : *desktop_)
        names.merge(filesUnder(dir));
    ASSERT_GT(names.size(), 100u);

    eng::FileUtils& files = eng::files();
    std::map<std::pair<std::string, std::string>, bool> same;
    for (const std::string& code : TranslateManager::carriedLocales()) {
        files.setLocale(code);
        std::vector<std::string> faults;
        for (const std::string& name : names) {
            files.setSearchPaths(*desktop_);
            const std::string there = files.fullPathFor(name);
            files.setSearchPaths({assets().string()});
            const std::string here = files.fullPathFor(name);
            if (here.empty()) {
                faults.push_back(name + ": not packaged (the desktop has " + there + ")");
                continue;
            }
            auto [it, fresh] = same.try_emplace({there, here}, false);
            if (fresh) it->second = fileBytes(there) == fileBytes(here);
            if (!it->second) faults.push_back(name + ": packaged " + here + ", desktop " + there);
        }
        EXPECT_TRUE(faults.empty())
            << code << ": " << faults.size() << " look-ups differ, first " << faults.front();
    }

    std::vector<std::string> extra;
    for (const std::string& name : filesUnder(assets()))
        if (!names.count(name) && name.rfind("fontconfig/", 0) != 0 && name != "orvel-assets.id")
            extra.push_back(name);
    EXPECT_TRUE(extra.empty()) << extra.size() << " files of no search path, first "
                               << extra.front();
    EXPECT_EQ(filesUnder(assets() / "fontconfig"), (std::set<std::string>{"fonts.conf"}));
    EXPECT_EQ(fileBytes(assets() / "orvel-assets.id").size(), 65u) << "a SHA-256 and a newline";
}

// With the package as the only search path, as on the phone: each locale's nine tables
// and every story the edition tells load without a fault, its text sheet is there, and
// each loose picture with words resolves to the locale's copy where the manifest draws one.
TEST_F(PackagedAssets, HoldWhatEachLocaleLoads) {
    std::set<std::string> stories;  // the edition's, under their plain names
    const std::string editionSuffix = std::string("_") + kEdition + ".plist";
    for (const std::string& name : filesUnder(fs::path(desktop_->back()) / "story"))
        if (name.size() > editionSuffix.size() &&
            name.compare(name.size() - editionSuffix.size(), editionSuffix.size(), editionSuffix) ==
                0)
            stories.insert("story/" + name.substr(0, name.size() - editionSuffix.size()) +
                           ".plist");
    ASSERT_GT(stories.size(), 20u);

    // Loose pictures with words: the plain name and the locales the manifest draws it for.
    ASSERT_TRUE(testkit::assetManifest().error.empty()) << testkit::assetManifest().error;
    std::map<std::string, std::set<std::string>> copies;
    for (const std::string& item : testkit::manifestNames("image")) {
        for (const std::string& code : TranslateManager::carriedLocales()) {
            const std::string suffix = "_" + code + ".png";
            if (item.size() > suffix.size() &&
                item.compare(item.size() - suffix.size(), suffix.size(), suffix) == 0)
                copies[item.substr(0, item.size() - suffix.size()) + ".png"].insert(code);
        }
    }
    ASSERT_GE(copies.size(), 7u) << "the splash, the badge, two tap buttons, three welcome pages";

    eng::files().setSearchPaths({assets().string()});
    for (const std::string& code : TranslateManager::carriedLocales()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(TranslateManager::setLocale(code));
        {
            testkit::LogCapture log(eng::LogLevel::Warn);
            TranslateManager tables;
            EXPECT_FALSE(tables.getString("hire").empty());
            for (const std::string& file : stories) {
                const StoryFile story = StoryFile::load(file);
                EXPECT_FALSE(story.pages.empty()) << file;
            }
            EXPECT_EQ(log.count(), 0u) << log.joined();
        }
        for (const char* ext : {".plist", ".png"}) {
            const std::string sheet = "images/image_" + code + ext;
            EXPECT_EQ(eng::files().fullPathFor(sheet), (assets() / sheet).string());
        }
        for (const auto& [plain, codes] : copies) {
            const std::string own =
                codes.count(code) ? eng::FileUtils::localizedName(plain, code) : plain;
            EXPECT_EQ(eng::files().fullPathFor(plain), (assets() / own).string());
        }
    }
}

// The id changes with any byte and only then; resources without a stamp of these sources
// are refused, and nothing is packaged from them.
TEST_F(PackagedAssets, TheIdFollowsTheBytesAndResourcesOfOtherSourcesAreRefused) {
    testkit::TempDir generated("orvel-generated");
    ASSERT_TRUE(generated.ok());
    const std::string stamp = fileBytes(fs::path(desktop_->front()) / ".assetgen-stamp");
    ASSERT_FALSE(stamp.empty());
    fs::create_directories(generated.path() / "KivRes");
    std::ofstream(generated.path() / ".assetgen-stamp") << stamp;
    std::ofstream(generated.path() / "KivRes/KivNew_en.png") << "one";

    const fs::path out = folder_->path() / "small";
    auto idOf = [&] {
        const ScriptRun run = pack(out, generated.path());
        EXPECT_EQ(run.status, 0) << run.output;
        return fileBytes(out / "orvel-assets.id");
    };
    const std::string first = idOf();
    EXPECT_EQ(fileBytes(out / "KivRes/KivNew_en.png"), "one");
    EXPECT_EQ(idOf(), first) << "the same bytes, the same id";
    std::ofstream(generated.path() / "KivRes/KivNew_en.png") << "two";
    EXPECT_NE(idOf(), first);

    struct Case {
        const char* what;
        const char* stamp;  // nullptr: no stamp
        const char* says;
    };
    const Case cases[] = {
        {"an older generation", "0123abcd\n", "other sources"},
        {"an empty stamp", "", "other sources"},
        {"no stamp", nullptr, "No generated resources"},
    };
    for (const Case& c : cases) {
        fs::remove(generated.path() / ".assetgen-stamp");
        if (c.stamp != nullptr) std::ofstream(generated.path() / ".assetgen-stamp") << c.stamp;
        const fs::path refused = folder_->path() / "refused";
        const ScriptRun run = pack(refused, generated.path());
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(refused)) << c.what;
    }
}

}  // namespace
