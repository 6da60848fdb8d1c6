/*
 * Builds the settings window as a grid of picture buttons, and the statistics window that one of
 * them opens. init() joins the game's own controls with those that other features put into the
 * shared extra list, and showControl() draws each by its index. A press runs the control's action
 * and then draws that slot again, so the cross follows the new state. The switches live in the
 * settings store, not in the window. The statistics are read from the DataManager once, while
 * their window is being built.
 */
#include "features/Setting.h"

#include "battle/Game.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/StoryFiles.h"
#include "support/AudioManager.h"
#include "support/text/SettingsKeys.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr const char* kButtonSound = "se/btn.mp3";
constexpr const char* kCross = "setting_x.png";
constexpr eng::Size kFrameSize{550, 750};
constexpr float kFrameDrop = 20;  // the frame sits this far below the centre
constexpr float kCaptionDrop = 75;
constexpr int kCaptionSize = 20;
constexpr size_t kPerRow = 3;
constexpr size_t kRows = 3;  // two of the game's, one for extra controls

bool isOn(const setting::IntKey& key) {
    return setting::read(key) != 0;
}

void store(const setting::IntKey& key, int value) {
    setting::write(key, value);
    // Flushed with each change, so a switch is not left waiting in memory if the application ends
    // soon after.
    eng::settings().flush();
}

std::string text(const std::string& key) {
    return TranslateManager::getInstance()->getString(key);
}

}  // namespace

Setting* Setting::create() {
    return eng::makeAutoreleased<Setting>();
}

std::vector<Setting::Control> Setting::controls() {
    AudioManager* audio = AudioManager::getInstance();
    // The position in this list decides the slot in the grid. An entry gives the picture, the
    // caption, the test for "on", the lift of the cross and the action; an empty test makes a
    // plain button without a cross. The actions get the window as an argument, so the list holds
    // no pointer to one.
    std::vector<Control> list;
    list.push_back({"setting_0.png", "SE", [] { return setting::read(setting::kEffects) == 1; }, 0,
                    [audio](Setting&) {
                        // Turning effects on is heard; turning them off is silent.
                        if (isOn(setting::kEffects)) {
                            store(setting::kEffects, 0);
                        } else {
                            // Stored before the sound is asked for, so that effects already count
                            // as on when it plays.
                            store(setting::kEffects, 1);
                            audio->playSE(kButtonSound);
                        }
                    }});
    list.push_back({"setting_1.png", "BGM", [] { return setting::read(setting::kSound) == 1; }, 0,
                    [audio](Setting&) {
                        audio->playSE(kButtonSound);
                        if (isOn(setting::kSound)) {
                            // The two branches run in opposite order: the music is stopped while
                            // the setting still says on, and it is restarted after the setting
                            // says on again.
                            audio->stopBGM();
                            store(setting::kSound, 0);
                        } else {
                            store(setting::kSound, 1);
                            audio->restartBGM();
                        }
                    }});
    list.push_back({"setting_2.png", text("push"), [] { return isOn(setting::kPush); }, 0,
                    [audio](Setting&) {
                        audio->playSE(kButtonSound);
                        // Runs before the switch is flipped, while the old value is still stored.
                        DataManager::getInstance()->resetNotification();
                        store(setting::kPush, setting::read(setting::kPush) == 1 ? 0 : 1);
                    }});
    list.push_back({"setting_3.png", text("status"), {}, 0, [audio](Setting& window) {
                        audio->playSE(kButtonSound);
                        window.showStatisticsWindow();
                    }});
    list.push_back({"setting_7.png", text("low_spec"), [] { return isOn(setting::kLowSpec); }, 5,
                    [audio](Setting&) {
                        audio->playSE(kButtonSound);
                        store(setting::kLowSpec, isOn(setting::kLowSpec) ? 0 : 1);
                    }});
    list.push_back({"setting_6.png", text("login_bonus"), {}, 0, [audio](Setting&) {
                        audio->playSE(kButtonSound);
                        // The login window takes this window's place (it closes it).
                        if (Game* game = Game::running()) game->showLoginBonusWindow();
                    }});
    return list;
}

std::vector<Setting::Control>& Setting::extraControls() {
    // Built on the first call and kept for the life of the program, so features can add to it
    // before a settings window exists. The caller gets the list itself, not a copy.
    static std::vector<Control> extra;
    return extra;
}

eng::Vec2 Setting::controlOffset(size_t index) {
    // The whole-number division and remainder come before the casts and give the row and the
    // column. Index 4 is column 1, row 1, which gives (0, -20); index 7 is column 1, row 2, which
    // gives (0, -190).
    const float column = static_cast<float>(index % kPerRow);
    const float row = static_cast<float>(index / kPerRow);
    return {-160 + 160 * column, 150 - 170 * row};
}

bool Setting::init() {
    if (!Modal::init()) return false;
    setName(kLayerName);
    eng::Director& director = eng::Director::instance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    centre_ = {origin.x + visible.width / 2, origin.y + visible.height / 2};
    // The frame sits 20 lower, but the title and the controls are placed from centre_ itself. The
    // frame's lower edge is at -395, well below the last row of captions at -265.
    createWindow(kFrameSize, {centre_.x, centre_.y - kFrameDrop}, true);

    eng::Label* title = TranslateManager::getInstance()->getTLabel("setting", 30);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(centre_.x - 238, centre_.y + 290);
    getChildLayer()->addChild(title, 1, kTitleTag);

    controls_ = controls();
    // The extras are copied into this window's own list, so later changes to the shared one do not
    // reach it.
    for (const Control& extra : extraControls()) {
        // The grid has nine places and controls() fills six, so three extras fit. Those after them
        // are left out, with one log entry for the shared key.
        if (controls_.size() >= kPerRow * kRows) {
            eng::logErrorOnce("setting-extra", "the settings window has room for %zu controls",
                              kPerRow * kRows);
            break;
        }
        controls_.push_back(extra);
    }
    // Drawing starts when the list is complete. The buttons remember their index, so entries must
    // not be moved or removed while the window is open.
    for (size_t i = 0; i < controls_.size(); ++i)
        showControl(i);
    return true;
}

void Setting::showControl(size_t index) {
    if (index >= controls_.size()) return;
    const Control& control = controls_[index];
    eng::Node* layer = getChildLayer();
    const int tag = kControlBase + static_cast<int>(index);
    // Clears the slot first, so the same method serves the first drawing and the redraw after a
    // press. Menus and captions are tagged as base plus index, so the two ranges of up to nine
    // tags must not overlap.
    layer->removeChildByTag(tag);
    layer->removeChildByTag(kCaptionBase + static_cast<int>(index));

    // Called twice below, because the normal and the pressed state each need their own sprite with
    // its own cross and mark.
    auto picture = [&control] {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(control.picture);
        // The first test is whether there is a function at all: calling an empty std::function
        // would throw. Plain buttons stop there and get no cross.
        if (control.isOn && !control.isOn()) {
            eng::Sprite* cross = eng::Sprite::createWithSpriteFrameName(kCross);
            const eng::Size size = sprite->getContentSize();
            cross->setPosition(size.width / 2, size.height / 2 + control.crossLift);
            sprite->addChild(cross, 1, kCrossTag);
        }
        if (!control.mark.empty()) {
            eng::Label* mark = TranslateManager::getInstance()->getLabel(control.mark, 26);
            const eng::Size size = sprite->getContentSize();
            mark->setPosition(size.width / 2, size.height / 2);
            mark->setColor({70, 70, 70});  // dark on the light button
            sprite->addChild(mark, 1);
        }
        return sprite;
    };
    const eng::Vec2 at = centre_ + controlOffset(index);
    auto* item =
        eng::SpriteMenuItem::create(picture(), picture(), nullptr, [this, index](eng::MenuItem*) {
            // The press may close this window.
            eng::RefPtr<Setting> keep(this);
            // Presses are ignored while the window does not allow closing, since an action may
            // close it or put another window in its place.
            if (!getCloseOkFlg()) return;
            controls_[index].press(*this);
            // Redraws even if the action closed the window, which `keep` makes possible. It also
            // takes away the menu holding this very button, so nothing captured may be used after
            // it.
            showControl(index);
        });
    // The pressed picture grows about its centre.
    eng::Node* pressed = item->getSelectedImage();
    pressed->setAnchorPoint({0.5f, 0.5f});
    pressed->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    pressed->setScale(1.05f);
    item->setPosition(at);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    layer->addChild(menu, 1, tag);

    eng::Label* caption = TranslateManager::getInstance()->getLabel(control.caption, kCaptionSize);
    // Rows are 170 apart and the caption is centred 75 below its button, which leaves it 95 above
    // the middle of the next row.
    caption->setPosition(at.x, at.y - kCaptionDrop);
    layer->addChild(caption, 1, kCaptionBase + static_cast<int>(index));
}

// --- Statistics ------------------------------------------------------------------------------

std::vector<Setting::keyValue> Setting::nowRows(DataManager& data) {
    // percent(12, true) gives "+12%" for a bonus, percent(12, false) gives "12%" for a plain rate.
    auto percent = [](int value, bool plus) {
        return (plus ? "+" : "") + std::to_string(value) + "%";
    };
    // The rows appear in this order. A key is both the translation key of the row's caption and
    // the name of its value label, so it must not occur twice in the two tables.
    return {
        {"status_now_0", std::to_string(data.getTotalLevel())},
        {"status_now_1", Utils::formatNumberK(data.getTotalMercenaryDps())},
        {"status_now_2", Utils::formatNumberK(data.getPlayerTdmg(data.getPlayerLv()))},
        {"status_now_3", Utils::toText(data.getTapNum())},
        {"status_now_4", percent(data.getAvatarUpTDmg(), true)},
        {"status_now_5", percent(data.getCriticalPer(), false)},
        {"status_now_6", percent(data.getAvatarUpCriticalDmg(), true)},
        {"status_now_7", percent(data.getAvatarUpCoin(), true)},
    };
}

std::vector<Setting::keyValue> Setting::totalRows(DataManager& data) {
    // As in the import message, the area is stored from 0 and shown from 1, hence the + 1.
    return {
        {"status_total_0", Utils::formatNumberK(data.getTotalCoin())},
        {"status_total_1", Utils::formatNumberK(data.getMaxTotalCoin())},
        {"status_total_2", std::to_string(data.getMaxArea() + 1)},
        {"status_total_3", Utils::formatNumberK(data.getTotalTapNum())},
        {"status_total_4", Utils::formatNumberK(data.getZakoKillNum())},
        {"status_total_5", Utils::formatNumberK(data.getBossKillNum())},
        {"status_total_6", std::to_string(data.getMaxPlayerLv())},
        {"status_total_7", std::to_string(data.getMaxTotalLevel())},
        {"status_total_8", Utils::formatNumberK(data.getMaxDmg())},
        {"status_total_9", Utils::formatNumberK(data.getTotalCriticalNum())},
        {"status_total_10", Utils::formatNumberK(data.getTotalPrestigeNum())},
        // The day play began: the first showing of the tutorial's opening story.
        {"status_total_11", Utils::intToDate(data.getShowStoryFileDate(story::tutorialFile(0)))},
    };
}

void Setting::showStatisticsWindow() {
    // An older statistics window is dropped, so the figures are fresh with each opening; they do
    // not change while the window is open.
    removeChildByTag(kStatisticsTag);
    TranslateManager* texts = TranslateManager::getInstance();
    DataManager& data = *DataManager::getInstance();
    Modal* window = Modal::create();
    window->createWindow({550, 780}, true);
    eng::Node* layer = window->getChildLayer();
    const float cx = centre_.x, cy = centre_.y;

    eng::Label* title = texts->getTLabel("status", 30);
    title->setAnchorPoint({0, 0});
    title->setPosition(cx - 230, cy + 310);
    layer->addChild(title, 1);

    // Draws a heading bar at `y` and the rows beneath it, starting at `firstRow` and going down 20
    // at a time. The starting heights are set by hand, so the number of rows matters to the
    // caller.
    auto section = [&](const char* heading, float y, const std::vector<keyValue>& rows,
                       float firstRow) {
        eng::NineSliceSprite* bar = eng::NineSliceSprite::createWithSpriteFrameName(
            "avatar_bonus_bg.png", {30, 30, 30, 30});
        bar->setContentSize({486, 40});
        bar->setColor({93, 93, 93});
        // Keeps the bar's grey from darkening the heading on it.
        bar->setCascadeColorEnabled(false);
        bar->setPosition(cx, y);
        eng::Label* label = texts->getTLabel(heading, 26);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(20, 22);
        bar->addChild(label, 1);
        layer->addChild(bar, 1);
        for (size_t k = 0; k < rows.size(); ++k) {
            const float rowY = firstRow - 20 * static_cast<float>(k);
            eng::Label* key = texts->getTLabel(rows[k].key, 16);
            key->setAnchorPoint({0, 0});
            key->setPosition(cx - 210, rowY);
            layer->addChild(key, 1);
            eng::Label* value = texts->getLabel(rows[k].value, 16);
            // Captions are anchored at the left edge and values at the right, 420 apart, so the
            // two grow towards each other and a long pair can meet in the middle.
            value->setAnchorPoint({1, 0});
            value->setPosition(cx + 210, rowY);
            value->setName(rows[k].key);
            layer->addChild(value, 1);
        }
    };
    // The eight rows run from +200 down to +60. A ninth would land at +40, the upper edge of the
    // next bar, which is 40 high and centred at +20.
    section("now", cy + 240, nowRows(data), cy + 200);
    // Twelve rows run from -30 down to -250, while the window reaches 390 below its middle, so
    // there is room for more at this end.
    section("total", cy + 20, totalRows(data), cy - 30);
    // Added once it is complete, with the tag that the removal at the top of this method looks
    // for.
    addChild(window, kStatisticsTag, kStatisticsTag);
}
