#include "battle/BgObj.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "model/DataManager.h"

namespace {

// A row longer than this means a picture too thin to scroll sensibly.
constexpr size_t kMaxCopies = 256;
// The most a strip moves in one frame, with room to spare.
constexpr float kFrameMargin = 64.0f;

}  // namespace

BgObj* BgObj::create(const std::string& frameName) {
    return eng::createWith<BgObj>([&](BgObj* s) { return s->initWithStrip(frameName); });
}

bool BgObj::initWithStrip(const std::string& frameName) {
    initWithSpriteFrameName(frameName);
    eng::SpriteFrame* frame = getSpriteFrame();
    const eng::Size size = getContentSize();
    const float w = size.width;
    step_ = w - 1.0f;
    if (frame == nullptr || step_ < 1.0f) {
        eng::logError("BgObj: the strip \"%s\" is %.0f wide, too narrow to scroll",
                      frameName.c_str(), w);
        return true;
    }
    // At least two copies and the last one centred beyond twice the screen width; and, so
    // that pictures a little narrower than the screen leave no gap at the right, enough of
    // them that the row less the copy on its way round still spans the screen plus a frame's
    // worth of movement.
    const float screen = eng::Director::instance().getVisibleSize().width;
    auto count = [&] { return static_cast<float>(copies_.size()); };
    while (copies_.size() < 2 || w / 2 + step_ * count() <= 2 * screen ||
           step_ * (count() - 1) < screen + kFrameMargin) {
        if (copies_.size() >= kMaxCopies) {
            eng::logError("BgObj: the strip \"%s\" needs more than %zu copies", frameName.c_str(),
                          kMaxCopies);
            break;
        }
        eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(frame);
        copy->setPosition(w / 2 + step_ * static_cast<float>(copies_.size() + 1), size.height / 2);
        addChild(copy);
        copies_.push_back(copy);
    }
    scheduleUpdate();
    return true;
}

float BgObj::period() {
    return DataManager::getInstance()->getBgObjMoveTime();
}

void BgObj::move() {
    if (isMoving()) return;
    runAction(eng::RepeatForever::create(eng::MoveBy::create(period(), {speed_, 0})));
}

void BgObj::stop() {
    stopAllActions();
}

void BgObj::update(float) {
    const float x = getPositionX();
    if (x >= 0) return;
    const float jump = step_ * static_cast<float>(copies_.size());
    const float halfWidth = getContentSize().width / 2;
    for (eng::Sprite* copy : copies_) {
        while (-x > copy->getPositionX() + halfWidth)
            copy->setPositionX(copy->getPositionX() + jump);
    }
}
