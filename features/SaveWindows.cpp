/*
 * Carries the whole save through the clipboard as text. install() puts two buttons into the list
 * of extra controls that the settings window reads, and a press lands in showExport() or
 * showImport(). Import takes two steps: showImport() waits for the clipboard's answer, then
 * showImportOf() has the text inspected and asks. The yes button alone calls importSave(), and on
 * success the battle scene is replaced. Both windows are children of the settings window, and
 * their parts are found again by tag or name.
 */
#include "features/SaveWindows.h"

#include <optional>
#include <utility>

#include "battle/Game.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "features/Setting.h"
#include "model/DataManager.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

namespace savewindows {
namespace {

constexpr const char* kButtonSound = "se/btn.mp3";
constexpr const char* kButtonPicture = "main_button_mini.png";
constexpr eng::Size kWindowSize{550, 600};
constexpr size_t kPreviewChars = 360;
constexpr eng::Color3B kYesTint{80, 164, 128};
constexpr eng::Color3B kNoTint{255, 132, 132};

std::string text(const std::string& key) {
    return TranslateManager::getInstance()->getString(key);
}

// The text with each "%s" replaced by the next of `values`.
std::string fill(std::string pattern, std::initializer_list<std::string> values) {
    // `from` moves past each inserted value, so a "%s" inside a value is not filled in turn. With
    // "%s/%s" and the values 3 and 12, the first goes in at 0, the search resumes at 1, and the
    // result is "3/12".
    size_t from = 0;
    for (const std::string& value : values) {
        size_t at = pattern.find("%s", from);
        // Values beyond the last "%s" are dropped; with too few values the remaining "%s" stay in
        // the text.
        if (at == std::string::npos) break;
        pattern.replace(at, 2, value);
        from = at + value.size();
    }
    return pattern;
}

eng::Vec2 centre() {
    eng::Director& director = eng::Director::instance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

// A window over the settings window with its title; the message below it is named.
Modal* openWindow(Setting& parent, int tag, const char* titleKey, const std::string& message) {
    // A window left from an earlier press goes first, so two presses do not stack two windows
    // under one tag.
    parent.removeChildByTag(tag);
    Modal* window = Modal::create();
    window->createWindow(kWindowSize, true);
    const eng::Vec2 c = centre();
    eng::Node* layer = window->getChildLayer();
    TranslateManager* texts = TranslateManager::getInstance();
    eng::Label* title = texts->getTLabel(titleKey, 30);
    title->setAnchorPoint({0.5f, 1});
    // The window reaches 300 above the centre, which puts the title's top at +260 and the
    // message's top at +200. Both hang from their top edge, so a longer message grows downwards.
    title->setPosition(c.x, c.y + kWindowSize.height / 2 - 40);
    layer->addChild(title, 1);
    eng::Label* body = texts->getLabel(message, 22);
    body->setDimensions({460, 0});
    body->setAlignment(eng::TextAlign::Center);
    body->setAnchorPoint({0.5f, 1});
    body->setPosition(c.x, c.y + kWindowSize.height / 2 - 100);
    body->setName(kMessageName);
    layer->addChild(body, 1);
    parent.addChild(window, tag, tag);
    return window;
}

void setMessage(Modal& window, const std::string& message) {
    // A window without such a label gives a null pointer here, and the call then does nothing.
    if (auto* label =
            dynamic_cast<eng::Label*>(window.getChildLayer()->getChildByName(kMessageName)))
        label->setString(message);
}

// "window_button_00.png" in `tint` with the translated `key` on it.
eng::Sprite* answerPicture(const char* key, eng::Color3B tint, bool flip) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    s->setFlippedX(flip);
    s->setColor(tint);
    // The button's tint is kept from its children; the label gets the same tint itself below, so
    // it is applied once.
    s->setCascadeColorEnabled(false);
    const eng::Size size = s->getContentSize();
    eng::Label* label = TranslateManager::getInstance()->getTLabel(key, 30);
    label->setPosition(size.width / 2, size.height / 2);
    label->setColor(tint);
    s->addChild(label);
    return s;
}

eng::MenuItem* answerButton(const char* key, eng::Color3B tint, bool flip,
                            std::function<void()> onPress) {
    // The two states need separate pictures, because the pressed one is scaled and the normal one
    // must keep its size.
    eng::Sprite* pressed = answerPicture(key, tint, flip);
    pressed->setScale(1.05f);
    auto* item = eng::SpriteMenuItem::create(answerPicture(key, tint, flip), pressed, nullptr,
                                             [onPress = std::move(onPress)](eng::MenuItem*) {
                                                 AudioManager::getInstance()->playSE(kButtonSound);
                                                 onPress();
                                             });
    // The translation key doubles as the item's name, so kYesName and kNoName serve for both the
    // wording and the lookup.
    item->setName(key);
    return item;
}

}  // namespace

std::string preview(const std::string& whole, size_t shown) {
    // `shown` counts bytes, and the dots come on top of it: "abcdef" cut at 4 gives "abcd...",
    // while a text of exactly 4 comes back whole.
    if (whole.size() <= shown) return whole;
    return whole.substr(0, shown) + "...";
}

void showExport(Setting& parent, DataManager& data) {
    std::string why;
    std::optional<std::string> save = data.exportSave(&why);
    // On failure the clipboard keeps what it held, and the same window opens with the failure
    // message in place of the copied one.
    if (!save) {
        eng::logError("export: %s", why.c_str());
        openWindow(parent, kExportTag, "save_export", text("save_export_failed"));
        return;
    }
    eng::clipboard().setText(*save);
    // The number in the message is the length of the full text, not of the shortened piece shown
    // below it.
    Modal* window = openWindow(parent, kExportTag, "save_export",
                               fill(text("save_export_copied"), {std::to_string(save->size())}));
    // The start of the text, broken into lines of the box's width.
    const eng::Vec2 c = centre();
    eng::Label* shown =
        TranslateManager::getInstance()->getLabel(preview(*save, kPreviewChars), 16);
    shown->setDimensions({440, 0});
    shown->setAnchorPoint({0.5f, 1});
    shown->setPosition(c.x, c.y + 60);
    shown->setName(kTextName);
    window->getChildLayer()->addChild(shown, 1);
}

void showImport(Setting& parent, DataManager& data) {
    // The phone's clipboard answers later; the window asks only if it is still open then.
    eng::RefPtr<Setting> keep(&parent);
    // The captured reference keeps the settings window's object alive until the answer comes, so
    // isRunning() can be asked even after the window has closed. `data` is held by plain reference
    // and must outlive the wait.
    eng::clipboard().requestText([keep, &data](const std::string& pasted) {
        if (keep->isRunning()) showImportOf(*keep, data, pasted);
    });
}

void showImportOf(Setting& parent, DataManager& data, const std::string& pasted) {
    std::string why;
    // An empty text is turned down without calling inspectSave(), which is why the log line below
    // supplies its own reason for that case.
    std::optional<DataManager::SaveSummary> summary =
        pasted.empty() ? std::nullopt : data.inspectSave(pasted, &why);
    if (!summary) {
        eng::logWarn("import: the clipboard holds no save (%s)",
                     pasted.empty() ? "it is empty" : why.c_str());
        openWindow(parent, kImportTag, "save_import", text("save_import_bad"));
        return;
    }
    // The values fill the pattern in the order area, level, coins, so each translation must name
    // them in that order. Areas count from 0 and are shown from 1: area 4 reads as 5.
    const std::string message =
        fill(text("save_import_summary"),
             {std::to_string(summary->area + 1), std::to_string(summary->playerLv),
              Utils::formatNumberK(summary->coin)}) +
        "\n\n" + text("save_import_ask");
    Modal* window = openWindow(parent, kImportTag, "save_import", message);
    const eng::Vec2 c = centre();
    // The text is captured as a copy, since `pasted` is a reference that may be gone by the time
    // of the press. The bare `window` pointer will do because the button sits inside that window.
    eng::MenuItem* yes = answerButton(kYesName, kYesTint, false, [window, pasted, &data]() {
        if (!window->getCloseOkFlg()) return;
        std::string reason;
        if (!data.importSave(pasted, &reason)) {
            setMessage(*window, text("save_import_failed"));
            // With the answers gone a failed import cannot be confirmed again. Removing the menu
            // can free the button that owns these captures, so nothing captured is used
            // afterwards.
            window->getChildLayer()->removeChildByName("answers");
            return;
        }
        // The battle scene is built anew from the record just loaded.
        eng::Director::instance().replaceScene(Game::scene());
    });
    yes->setPosition(c.x - 110, c.y - 200);
    eng::MenuItem* no = answerButton(kNoName, kNoTint, true, [window]() { window->close(); });
    no->setPosition(c.x + 110, c.y - 200);
    // The menu sits at (0, 0), so its items' positions are coordinates of the window's layer.
    eng::Menu* menu = eng::Menu::create({yes, no});
    menu->setPosition(0, 0);
    menu->setName("answers");
    window->getChildLayer()->addChild(menu, 1);
}

void install() {
    // This is the one list shared by the settings windows. A window copies it while it is set up,
    // so a button added later does not show in one already open.
    std::vector<Setting::Control>& extra = Setting::extraControls();
    for (const Setting::Control& c : extra)
        if (c.caption == text("save_export")) return;
    // isOn stays unset, which makes these plain buttons that never carry the cross. The wording is
    // looked up here, at install time, and not when the window opens.
    auto button = [](const char* key, void (*open)(Setting&, DataManager&)) {
        Setting::Control control;
        control.picture = kButtonPicture;
        control.caption = text(key);
        control.mark = text(key + std::string("_mark"));
        control.press = [open](Setting& window) {
            AudioManager::getInstance()->playSE(kButtonSound);
            open(window, *DataManager::getInstance());
        };
        return control;
    };
    // The order here is the order in the grid: after the game's six controls these two take slots
    // 6 and 7, at the start of the third row.
    extra.push_back(button("save_export", showExport));
    extra.push_back(button("save_import", showImport));
}

}  // namespace savewindows
