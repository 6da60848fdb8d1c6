/*
 * Gives actors short calls for walking up the node tree, fetching sprite frames and playing
 * sounds. Frame lookups always yield something to show, and sounds go through the shared
 * AudioManager.
 */
#include "battle/ActorKit.h"

#include "battle/Game.h"
#include "support/AudioManager.h"

namespace actor {

// The walk starts at the node itself, so passing the battle scene returns that scene.
Game* gameOf(const eng::Node* node) {
    for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
        if (auto* game = dynamic_cast<const Game*>(n)) return const_cast<Game*>(game);
    }
    return nullptr;
}

eng::Node* layerOf(const eng::Node* node) {
    return node != nullptr ? node->getParent() : nullptr;
}

eng::SpriteFrame* frame(const std::string& name) {
    if (eng::SpriteFrame* f = eng::spriteFrames().getSpriteFrame(name)) return f;
    // The key contains the name, so each missing frame gets its own log entry.
    eng::logErrorOnce("frame:" + name, "sprite frame \"%s\" is not loaded", name.c_str());
    return eng::SpriteFrame::placeholder();
}

// The result has one entry per name, in order, with placeholders for missing frames.
std::vector<eng::Ref*> frames(std::initializer_list<std::string> names) {
    std::vector<eng::Ref*> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.push_back(frame(n));
    return out;
}

void playBgm(const std::string& file) {
    AudioManager::getInstance()->playBGM(file);
}

void playSE(const std::string& file) {
    AudioManager::getInstance()->playSE(file);
}

void playVoice(const std::string& file) {
    AudioManager::getInstance()->playVOICE(file);
}

}  // namespace actor
