/*
 * Shared helpers for the growth screens: finding the running game from a node, sending events and
 * sounds, building frame names, and setting up layers and labels. They keep no state of their own
 * and go through the engine's Director and the audio and text managers.
 */
#include "growth/GrowthKit.h"

#include "battle/Game.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

namespace growth {

// The search starts at the node itself and climbs the parents; null if none of them is a Game.
Game* gameOf(const eng::Node* node) {
    for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
        if (auto* game = dynamic_cast<const Game*>(n)) return const_cast<Game*>(game);
    }
    return nullptr;
}

eng::EventDispatcher& events() {
    return eng::Director::instance().getEventDispatcher();
}

void post(const std::string& name) {
    events().dispatchCustomEvent(name);
}

void playSE(const std::string& file) {
    AudioManager::getInstance()->playSE(file);
}

// Fills the first placeholder only: "a_%02d.png" with 7 gives "a_07.png", and "a_%d.png" gives
// "a_7.png". A pattern without one comes back unchanged.
std::string frameName(const std::string& pattern, int index) {
    std::string digits = std::to_string(index);
    std::string name = pattern;
    if (const auto at = name.find("%02d"); at != std::string::npos) {
        if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
        return name.replace(at, 4, digits);
    }
    if (const auto at = name.find("%d"); at != std::string::npos) name.replace(at, 2, digits);
    return name;
}

Screen screen() {
    eng::Director& director = eng::Director::instance();
    Screen s;
    s.origin = director.getVisibleOrigin();
    s.size = director.getVisibleSize();
    s.cx = s.origin.x + s.size.width / 2;
    s.cy = s.origin.y + s.size.height / 2;
    return s;
}

bool initTabLayer(eng::ColorLayer& layer, eng::Size& visibleSize, eng::Vec2& origin, float& cx,
                  float& cy) {
    if (!layer.initWithColor({255, 0, 0, 0})) return false;
    // The layer is fully transparent, and cascading that opacity would hide its children too.
    layer.setCascadeOpacityEnabled(false);
    layer.setCascadeColorEnabled(false);
    const Screen s = screen();
    visibleSize = s.size;
    origin = s.origin;
    cx = s.cx;
    cy = s.cy;
    return true;
}

void outlineButtonText(eng::Label& label) {
    label.enableOutline({20, 40, 44, 255}, 2);
}

// Only shrinks: 400 wide with a limit of 300 gives scale 0.75. Any earlier scale is overwritten,
// and a zero width gets 1.
void fitWidth(eng::Node& node, float maxWidth) {
    const float width = node.getContentSize().width;
    node.setScale(width > maxWidth && width > 0 ? maxWidth / width : 1.0f);
}

eng::Label* labelOn(eng::Node* parent, int tag, int size, bool outline) {
    // An existing label is returned as it is; `size` and `outline` count only when it is created.
    if (auto* label = parent->getChildByTag<eng::Label>(tag)) return label;
    eng::Label* label = TranslateManager::getInstance()->getLabel("", size);
    if (outline) outlineButtonText(*label);
    parent->addChild(label, tag, tag);
    return label;
}

}  // namespace growth
