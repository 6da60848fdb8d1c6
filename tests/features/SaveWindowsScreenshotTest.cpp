// The windows about the save, drawn with the generated art through the offscreen renderer
// and written to <build>/screenshots/ to look at: a new game after a save that did not
// read (before the tutorial's first story), a backup restored, and the settings window's
// export and import windows.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Clipboard.h"
#include "engine/render/Label.h"
#include "features/SaveWindows.h"
#include "features/Setting.h"
#include "model/SaveFiles.h"
#include "support/Modal.h"
#include "tests/common/ScreenshotFixture.h"
#include "tests/common/SettingsWindow.h"
#include "tests/features/FeatureSceneFixture.h"
#include "tests/model/SaveTestSupport.h"

class SaveWindowsScreenshotTest
    : public testkit::WithScreenshots<testkit::WithSettingsWindow<FeatureSceneTest>> {
protected:
    void TearDown() override {
        Setting::extraControls().clear();
        WithScreenshots::TearDown();
    }

    // The save overwritten with bytes that are no save, then the game started again on it.
    void breakTheSaveAndRestart() {
        writeFileBytes(data_->getDbPath(), std::string(20000, '\x5a'));
        DataManager::restartInstanceForTests();
        data_ = DataManager::getInstance();
    }

    // The window about the save on the battle scene, or nullptr.
    Modal* noticeWindow() const {
        auto* window = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModal));
        return window != nullptr && window->getName() == Game::kSaveNoticeWindow ? window : nullptr;
    }
    std::string noticeText() const {
        Modal* window = noticeWindow();
        auto* label = window ? dynamic_cast<eng::Label*>(
                                   window->getChildLayer()->getChildByName(Game::kSaveNoticeText))
                             : nullptr;
        return label ? label->getString() : "(no window)";
    }
};

// No backup to go back to: the new game says so, naming the file kept aside, and its
// tutorial starts only once the window is closed.
TEST_F(SaveWindowsScreenshotTest, ANewGameAfterABrokenSaveSaysSoBeforeItsFirstStory) {
    std::filesystem::remove_all(data_->getBackupDir());
    breakTheSaveAndRestart();
    start(false);
    seconds(1);
    ASSERT_NE(noticeWindow(), nullptr);
    std::string kept;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().filename().string().rfind("data.sqlite.damaged-", 0) == 0)
            kept = e.path().string();
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(noticeText().find(kept), std::string::npos) << noticeText();
    EXPECT_EQ(game_->getChildByTag(tags::kStory), nullptr) << "the story waits";
    EXPECT_EQ(data_->getTutorialState(), 0);
    shoot("save_started_over.png");

    noticeWindow()->close();
    seconds(1);
    EXPECT_EQ(noticeWindow(), nullptr);
    EXPECT_NE(game_->getChildByTag(tags::kStory), nullptr) << "the first story begins";
    EXPECT_GE(data_->getTutorialState(), 1);
}

// A backup restored: the window gives its time, once.
TEST_F(SaveWindowsScreenshotTest, TheRestoreWindowGivesTheBackupsTimeOnce) {
    endTutorial();
    data_->setPlayerLv(42);
    data_->save();  // the launch's backup
    const std::string when = savefiles::localTimeText(clock_->now());
    clock_->advance(120);
    breakTheSaveAndRestart();
    start();
    frames(2);
    ASSERT_NE(noticeWindow(), nullptr);
    EXPECT_NE(noticeText().find(when), std::string::npos) << noticeText();
    EXPECT_EQ(data_->getPlayerLv(), 42);
    seconds(0.5f);
    shoot("save_restored.png");
    noticeWindow()->close();
    seconds(2);
    EXPECT_EQ(game_->getChildByTag(tags::kModal), nullptr) << "told once";
}

// The settings window's export (the start of the text, its length) and import (what the
// save in the clipboard holds, and the question) windows.
TEST_F(SaveWindowsScreenshotTest, TheExportAndImportWindows) {
    endTutorial();
    data_->setPlayerLv(77);
    data_->setArea(5);
    data_->addCoin(123456);
    std::string why;
    const std::optional<std::string> other = exportAndMoveOn(3, &why);
    ASSERT_TRUE(other) << why;

    Setting* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto open = [&](const char* key, int tag) -> Modal* {
        const size_t at = controlAt(settings, key);
        if (at < settings->getControls().size()) {
            eng::Node* menu = settings->getChildLayer()->getChildByTag(Setting::kControlBase +
                                                                       static_cast<int>(at));
            touch(centreOf(menu->getChildren().front()));
            seconds(0.5f);
        }
        return dynamic_cast<Modal*>(settings->getChildByTag(tag));
    };
    auto message = [&](int tag) { return saveWindowMessage(settings, tag); };

    Modal* exported = open("save_export", savewindows::kExportTag);
    ASSERT_NE(exported, nullptr);
    EXPECT_NE(exported->getChildLayer()->getChildByName(savewindows::kTextName), nullptr);
    shoot("save_export.png");
    exported->close();
    seconds(0.5f);

    eng::clipboard().setText(*other);
    Modal* asked = open("save_import", savewindows::kImportTag);
    ASSERT_NE(asked, nullptr);
    EXPECT_NE(message(savewindows::kImportTag).find("77"), std::string::npos)
        << message(savewindows::kImportTag);
    EXPECT_NE(asked->getChildLayer()->getChildByName("answers"), nullptr);
    shoot("save_import.png");
    asked->close();
    seconds(0.5f);

    eng::clipboard().setText("not a save");
    Modal* refused = open("save_import", savewindows::kImportTag);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getChildLayer()->getChildByName("answers"), nullptr);
    shoot("save_import_bad.png");
    EXPECT_EQ(data_->getPlayerLv(), 3);
}
