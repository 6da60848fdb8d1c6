/*
 * Builds the small labelled pictures and buttons that several windows put together. The answer
 * button is made of two answer pictures, and each of those places its text through the shared
 * label helper; the header picture makes its labels itself, one per line. Nothing is remembered
 * between calls, so every call gives new nodes.
 */
#include "growth/WindowParts.h"

#include "engine/render/Label.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "support/text/TranslateManager.h"

namespace growth {

// The text goes to getLabel as it is, so answerPicture looks its key up with getString first.
eng::Label* textLabel(const std::string& text, int size, eng::Vec2 at, eng::Vec2 anchor) {
    eng::Label* l = TranslateManager::getInstance()->getLabel(text, size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

eng::Sprite* answerPicture(const std::string& key, eng::Color3B tint, bool flip) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    s->setFlippedX(flip);
    s->setColor(tint);
    // The label is given the tint itself; if the plate's colour were passed down as well, it would
    // be tinted twice.
    s->setCascadeColorEnabled(false);
    const eng::Size size = s->getContentSize();
    eng::Label* text = textLabel(TranslateManager::getInstance()->getString(key), 30,
                                 {size.width / 2, size.height / 2});
    text->setColor(tint);
    s->addChild(text);
    return s;
}

eng::MenuItem* answerButton(const std::string& key, eng::Color3B tint, bool flip,
                            float pressedScale, std::function<void()> onPress) {
    eng::Sprite* pressed = answerPicture(key, tint, flip);
    pressed->setScale(pressedScale);
    return eng::SpriteMenuItem::create(answerPicture(key, tint, flip), pressed, nullptr,
                                       [onPress = std::move(onPress)](eng::MenuItem*) {
                                           // An empty onPress is allowed: calling an empty
                                           // std::function would throw.
                                           if (onPress) onPress();
                                       });
}

eng::Sprite* headerPicture(const std::vector<HeaderLine>& lines, bool pressed) {
    eng::Sprite* image = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
    if (pressed) image->setColor(kInactiveColor);
    const eng::Size size = image->getContentSize();
    for (const HeaderLine& line : lines) {
        eng::Label* label = TranslateManager::getInstance()->getLabel(line.text, line.size);
        // Zero is a real position at the left edge; only a negative x, such as the default -1,
        // means the middle of the plate.
        label->setPosition(line.x < 0 ? size.width / 2 : line.x, line.y);
        image->addChild(label);
    }
    return image;
}

}  // namespace growth
