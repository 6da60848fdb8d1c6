// The settings window: each switch shows what is stored and does its work at once, the
// statistics window's rows, the login bonus button, extra controls, and closing.

#include "features/Setting.h"

#include <array>
#include <memory>

#include "engine/core/Clipboard.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "features/SaveWindows.h"
#include "model/StoryFiles.h"
#include "support/text/SettingsKeys.h"
#include "tests/common/SettingsWindow.h"
#include "tests/features/FeatureSceneFixture.h"
#include "tests/model/RecordedReminders.h"

namespace {

constexpr size_t kSe = 0, kBgm = 1, kPush = 2, kStatus = 3, kLowSpec = 4, kLogin = 5;

}  // namespace

class SettingTest : public testkit::WithSettingsWindow<FeatureSceneTest> {
protected:
    void SetUp() override {
        WithSettingsWindow::SetUp();
        for (const auto* key :
             {&setting::kSound, &setting::kEffects, &setting::kPush, &setting::kLowSpec})
            eng::settings().remove(key->name);
        reminders_ = std::make_shared<RecordedReminders>();
        setReminders(reminders_);
    }
    void TearDown() override {
        Setting::extraControls().clear();
        setReminders(nullptr);
        WithSettingsWindow::TearDown();
    }

    // Starts the battle scene and opens the window with the gear button.
    eng::MenuItem* item(Setting* w, size_t i) const {
        eng::Node* menu = w->getChildLayer()->getChildByTag(Setting::kControlBase + int(i));
        return menu ? static_cast<eng::MenuItem*>(menu->getChildren().front()) : nullptr;
    }
    bool crossed(Setting* w, size_t i) const {
        auto* sprite = static_cast<eng::SpriteMenuItem*>(item(w, i))->getNormalImage();
        return sprite->getChildByTag(Setting::kCrossTag) != nullptr;
    }
    void press(Setting* w, size_t i) {
        touch(centreOf(item(w, i)));
        frames(1);
    }

    std::shared_ptr<RecordedReminders> reminders_;
};

TEST_F(SettingTest, SwitchesShowTheStoredValueOrTheirDefault) {
    struct Case {
        const char* stored;  // key written as 0 or 1, or nullptr for nothing stored
        int value;
        std::array<bool, 4> crossed;  // SE, BGM, push, low-effects mode
    };
    const Case cases[] = {
        {nullptr, 0, {false, false, false, true}},
        {"key_sound", 0, {false, true, false, true}},
        {"key_se", 0, {true, false, false, true}},
        {"key_push", 0, {false, false, true, true}},
        {"key_low_spec", 1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        for (const char* key : {"key_sound", "key_se", "key_push", "key_low_spec"})
            eng::settings().remove(key);
        if (c.stored) eng::settings().setInt(c.stored, c.value);
        Setting* w = openSettings();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getName(), Setting::kLayerName);
        const size_t order[] = {kSe, kBgm, kPush, kLowSpec};
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(crossed(w, order[k]), c.crossed[k]) << "control " << order[k];
        w->close();
        seconds(0.4f);
    }
}

TEST_F(SettingTest, EachSwitchStoresTheOppositeAndActsAtOnce) {
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(audio_->getMusic(), "bgm/main_bgm.mp3");
    // Whatever music is current comes back, not a fixed file.
    AudioManager::getInstance()->playBGM("bgm/casino_bgm.mp3");

    // Music off stops it at once; on plays the current scene's music again.
    press(w, kBgm);
    EXPECT_EQ(setting::read(setting::kSound), 0);
    EXPECT_EQ(audio_->getMusic(), "");
    EXPECT_TRUE(crossed(w, kBgm));
    press(w, kBgm);
    EXPECT_EQ(setting::read(setting::kSound), 1);
    EXPECT_EQ(audio_->getMusic(), "bgm/casino_bgm.mp3");
    EXPECT_FALSE(crossed(w, kBgm));

    // Effects off is silent; on is heard.
    audio_->clearRecord();
    press(w, kSe);
    EXPECT_EQ(setting::read(setting::kEffects), 0);
    EXPECT_EQ(played("se/btn.mp3"), 0);
    press(w, kSe);
    EXPECT_EQ(setting::read(setting::kEffects), 1);
    EXPECT_EQ(played("se/btn.mp3"), 1);

    // Reminders: the pending ones are cancelled, the switch flips either way.
    press(w, kPush);
    EXPECT_EQ(setting::read(setting::kPush), 0);
    ASSERT_FALSE(reminders_->calls().empty());
    EXPECT_EQ(reminders_->calls().front().kind, RecordedReminders::Call::Kind::Cancel);
    press(w, kPush);
    EXPECT_EQ(setting::read(setting::kPush), 1);
    // Any other stored value counts as off for the flip.
    eng::settings().setInt(setting::kPush.name, 5);
    press(w, kPush);
    EXPECT_EQ(setting::read(setting::kPush), 1);

    press(w, kLowSpec);
    EXPECT_EQ(setting::read(setting::kLowSpec), 1);
    EXPECT_FALSE(crossed(w, kLowSpec));
    press(w, kLowSpec);
    EXPECT_EQ(setting::read(setting::kLowSpec), 0);

    // Written through to the store's file: a restart reads them back.
    eng::settings().reload();
    EXPECT_EQ(eng::settings().getInt("key_low_spec", -1), 0);
    EXPECT_EQ(eng::settings().getInt("key_push", -1), 1);
    EXPECT_EQ(eng::settings().getInt("key_sound", -1), 1);
    EXPECT_EQ(eng::settings().getInt("key_se", -1), 1);
}

TEST_F(SettingTest, StatisticsShowTheRecordOfTheMoment) {
    endTutorial();
    data_->setShowStoryFile(story::tutorialFile(0));
    data_->setZakoKillNum(1234);
    data_->setBossKillNum(7);
    data_->setArea(4);
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    press(w, kStatus);
    eng::Node* stats = w->getChildByTag(Setting::kStatisticsTag);
    ASSERT_NE(stats, nullptr);
    auto value = [&](const char* key) {
        auto* label = static_cast<Modal*>(stats)->getChildLayer()->getChildByName<eng::Label>(key);
        return label ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(value("status_total_2"), std::to_string(data_->getMaxArea() + 1));
    EXPECT_EQ(value("status_total_4"), "1.23K");
    EXPECT_EQ(value("status_total_5"), "7");
    EXPECT_EQ(value("status_total_11"), Utils::intToDate(static_cast<int>(kStart)));
    EXPECT_EQ(value("status_now_0"), std::to_string(data_->getTotalLevel()));
    EXPECT_EQ(value("status_now_5"), std::to_string(data_->getCriticalPer()) + "%");
    EXPECT_EQ(value("status_now_4").front(), '+');
    EXPECT_EQ(Setting::nowRows(*data_).size(), 8u);
    EXPECT_EQ(Setting::totalRows(*data_).size(), 12u);

    // Values of the moment it opened: later kills do not change it.
    data_->setBossKillNum(8);
    frames(2);
    EXPECT_EQ(value("status_total_5"), "7");
}

TEST_F(SettingTest, LoginBonusTakesTheWindowsPlace) {
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    press(w, kLogin);
    eng::Node* now = game_->getChildByTag(tags::kModal);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(dynamic_cast<Setting*>(now), nullptr);
    EXPECT_FALSE(w->getCloseOkFlg());
}

TEST_F(SettingTest, ExtraControlsFillTheRowBelow) {
    int presses = 0;
    // After the game's six and the extras installed at start-up (the save's two).
    const size_t at = Setting::controls().size() + Setting::extraControls().size();
    Setting::extraControls().push_back(
        {"setting_3.png", "export", {}, 0, [&presses](Setting&) { ++presses; }});
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->getControls().size(), at + 1);
    eng::MenuItem* extra = item(w, at);
    ASSERT_NE(extra, nullptr);
    EXPECT_LT(centreOf(extra).y, centreOf(item(w, kStatus)).y - 100);
    EXPECT_GT(centreOf(extra).y,
              centreOf(w->getChildLayer()->getChildByName("win")).y -
                  w->getChildLayer()->getChildByName("win")->getContentSize().height / 2);
    press(w, at);
    EXPECT_EQ(presses, 1);
}

// The save's buttons: export shows the text and puts it on the clipboard; import of a
// text that is no save changes nothing; import of another save shows what it holds and
// replaces the save only after the yes, with a new battle scene from it.
TEST_F(SettingTest, SaveButtonsExportAndImportTheSaveAsText) {
    endTutorial();
    data_->setPlayerLv(42);
    std::string why;
    const std::optional<std::string> level42 = exportAndMoveOn(5, &why);
    ASSERT_TRUE(level42) << why;

    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    auto message = [&](int tag) { return saveWindowMessage(w, tag); };
    // The save's windows cover the settings window until they close.
    auto closeWindow = [&](int tag) {
        if (auto* window = dynamic_cast<Modal*>(w->getChildByTag(tag))) window->close();
        seconds(0.4f);
        EXPECT_EQ(w->getChildByTag(tag), nullptr);
    };
    const size_t exportAt = controlAt(w, "save_export"), importAt = controlAt(w, "save_import");
    ASSERT_LT(exportAt, w->getControls().size());
    ASSERT_LT(importAt, w->getControls().size());

    press(w, exportAt);
    const std::optional<std::string> current = data_->exportSave(&why);
    ASSERT_TRUE(current);
    EXPECT_EQ(eng::clipboard().text(), *current);
    EXPECT_NE(message(savewindows::kExportTag).find(std::to_string(current->size())),
              std::string::npos)
        << message(savewindows::kExportTag);
    closeWindow(savewindows::kExportTag);

    const std::string before = *current;
    for (const std::string& bad : {std::string(""), std::string("not a save"), *current + "!"}) {
        eng::clipboard().setText(bad);
        press(w, importAt);
        EXPECT_EQ(message(savewindows::kImportTag),
                  TranslateManager::getInstance()->getString("save_import_bad"));
        EXPECT_EQ(data_->exportSave(&why), before);
        EXPECT_EQ(data_->getPlayerLv(), 5);
        closeWindow(savewindows::kImportTag);
    }

    eng::clipboard().setText(*level42);
    press(w, importAt);
    auto* ask = dynamic_cast<Modal*>(w->getChildByTag(savewindows::kImportTag));
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(message(savewindows::kImportTag).find("42"), std::string::npos)
        << message(savewindows::kImportTag);
    EXPECT_EQ(data_->getPlayerLv(), 5) << "nothing changes before the yes";
    eng::Node* yes =
        ask->getChildLayer()->getChildByName("answers")->getChildByName(savewindows::kYesName);
    ASSERT_NE(yes, nullptr);
    touch(centreOf(yes));
    frames(2);
    EXPECT_EQ(data_->getPlayerLv(), 42);
    EXPECT_NE(Game::running(), game_) << "a new battle scene is built from the imported save";
    game_ = Game::running();
}

TEST_F(SettingTest, BackKeyClosesOnceAndTheWindowGoes) {
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    audio_->clearRecord();
    backKey();
    backKey();  // while the squash runs
    EXPECT_EQ(played("se/btn.mp3"), 1);
    seconds(0.4f);
    EXPECT_EQ(game_->getChildByTag(tags::kModal), nullptr);
    // A tap outside the frame closes a new one too.
    w = openSettings();
    ASSERT_NE(w, nullptr);
    touch({5, 5});
    EXPECT_FALSE(w->getCloseOkFlg());
}
