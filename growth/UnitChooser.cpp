/*
 * Builds the two nodes with which the player picks how many levels a purchase buys: a header
 * button with the current step and a pop-up with one item per step. Both take the step as an index
 * and label it through DataManager::getUnitString, so they share its numbering. Neither stores
 * anything: a tap leaves through the given callback, and keeping the choice or closing the pop-up
 * is left to the caller.
 */
#include "growth/UnitChooser.h"

#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "support/text/TranslateManager.h"

namespace unit_chooser {

namespace {
constexpr int kUnitCount = 4;
constexpr float kUnrollSeconds = 0.2f;
}  // namespace

eng::MenuItem* button(int unit, std::function<void()> onTap) {
    TranslateManager* texts = TranslateManager::getInstance();
    // Called once per state, because the menu item needs two separate pictures, each with its own
    // labels.
    auto face = [&](bool pressed) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
        if (pressed) sprite->setColor(eng::Color3B::gray());
        const float middle = sprite->getContentSize().width / 2;
        eng::Label* step = texts->getLabel(DataManager::getUnitString(unit), 20);
        step->setAnchorPoint({0.5f, 0.5f});
        step->setPosition(middle, 24);
        sprite->addChild(step);
        eng::Label* caption = texts->getTLabel("lvup_unit", 12);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(middle, 42);
        sprite->addChild(caption);
        return sprite;
    };
    return eng::SpriteMenuItem::create(face(false), face(true), nullptr,
                                       [onTap = std::move(onTap)](eng::MenuItem*) { onTap(); });
}

eng::Node* popup(int unit, std::function<void(int unit)> onChoose) {
    TranslateManager* texts = TranslateManager::getInstance();
    eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("tab_unit_bg.png");
    back->setAnchorPoint({0.5f, 1});
    // Starts with no height; as the anchor is the top edge, growing to full height moves only the
    // bottom edge.
    back->setScale(1, 0);
    back->runAction(eng::ScaleTo::create(kUnrollSeconds, 1, 1));
    const eng::Size size = back->getContentSize();
    std::vector<eng::MenuItem*> items;
    for (int i = 0; i < kUnitCount; ++i) {
        auto* item = eng::SpriteMenuItem::createWithFrames(
            i == unit ? "tab_unit_1.png" : "tab_unit_0.png", "", "",
            [onChoose, i](eng::MenuItem*) { onChoose(i); });
        eng::Label* label = texts->getLabel(DataManager::getUnitString(i), 20);
        label->setAnchorPoint({0.5f, 0.5f});
        const eng::Size itemSize = item->getContentSize();
        label->setPosition(itemSize.width / 2, itemSize.height / 2);
        item->addChild(label, 1);
        // Four items 130 apart, centred on the plate: offsets -195, -65, 65 and 195 from its
        // middle. Another item count needs another start offset.
        item->setPosition(size.width / 2 - 195 + 130.0f * static_cast<float>(i),
                          size.height / 2 - 8);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    back->addChild(menu);
    return back;
}

}  // namespace unit_chooser
