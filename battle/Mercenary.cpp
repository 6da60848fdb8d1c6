/*
 * Holds what the four kinds of mercenary share: choosing the class, the listeners, the entrance,
 * the approach and the hit. A kind's attackMove() begins a round, runAtMonster() ends in its
 * attack(), and hit() refills moveTime_ and reports the damage to the battle scene. state_ decides
 * which events count, and moveTime_ runs down only while approaching, which is how a paused
 * approach keeps its remainder. Movements run as tagged actions, so that one can be stopped or
 * replaced without touching the others.
 */
#include "battle/Mercenary.h"

#include <array>

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "battle/MercenaryTypeA.h"
#include "battle/MercenaryTypeB.h"
#include "battle/MercenaryTypeC.h"
#include "battle/MercenaryTypeD.h"
#include "battle/Mob.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"

using namespace eng;

namespace {

constexpr float kEntranceOffset = 500.0f;
constexpr float kWalkFrameSeconds = 0.2f;
constexpr float kSparkSeconds = 0.5f;
constexpr float kSparkScale = 0.5f;
constexpr int kArmorLevelForM = 5;  // the "_m" pictures above this level

// Start places by index, as offsets from the visible centre.
constexpr std::array<Vec2, DataManager::kMercenaryNum> kStartOffsets = {{
    {10, 130},
    {20, 180},
    {-160, 120},
    {-80, 100},
    {-150, 320},
    {-80, 310},
    {-110, 130},
    {-230, 250},
    {-160, 220},
    {-240, 120},
    {-170, 140},
    {-120, 210},
    {-220, 100},
}};

}  // namespace

// An index out of range also falls to kind A, so createForIndex() checks the range before it asks.
Mercenary::Kind Mercenary::kindOf(int index) {
    switch (index) {
        case 4:
        case 5:
            return Kind::B;
        case 9:
            return Kind::C;
        case 2:
        case 7:
        case 8:
            return Kind::D;
        default:
            return Kind::A;
    }
}

Mercenary* Mercenary::createForIndex(int index) {
    if (index < 0 || index >= DataManager::kMercenaryNum) {
        logError("Mercenary::createForIndex: no mercenary %d", index);
        return nullptr;
    }
    switch (kindOf(index)) {
        case Kind::A:
            return MercenaryTypeA::create(index);
        case Kind::B:
            return MercenaryTypeB::create(index);
        case Kind::C:
            return MercenaryTypeC::create(index);
        case Kind::D:
            return MercenaryTypeD::create(index);
    }
    return nullptr;
}

// index_ must be set first: the frame name, the attack speed and the name of the reload event all
// depend on it.
bool Mercenary::init(int index) {
    index_ = index;
    if (!initWithSpriteFrame(actor::frame(frameName("r", 0)))) return false;
    state_ = kIdle;
    moveTime_ = getTime();
    addEvents();
    scheduleUpdate();
    return true;
}

// Reads the worn armor and its level on each call, so new equipment shows once the frames are
// built again. Index 4 with armor 2 at level 6, pose "r", frame 0 gives "h_04_2_r_0_m.png"; at
// level 5 the "_m" is absent.
std::string Mercenary::frameName(const char* pose, int n) const {
    DataManager* data = DataManager::getInstance();
    int armor = data->getMercenaryEquipArmorNo(index_);
    bool upgraded = data->getMercenaryArmorLv(index_, armor) > kArmorLevelForM;
    return formatString("h_%02d_%d_%s_%d%s.png", index_, armor, pose, n, upgraded ? "_m" : "");
}

void Mercenary::update(float dt) {
    // A lower place on the screen is drawn in front: y 100 gives 5045, y 300 gives 4845.
    setLocalZOrder(static_cast<int>(static_cast<float>(kDrawOrderBase) - getPositionY()));
    // This can take the time slightly below zero on the last frame; getMoveTime() clamps it for
    // the actions.
    if (state_ == kApproaching) moveTime_ -= dt;
}

// Can be called again: the old listeners are removed first, so one event never runs a handler
// twice.
void Mercenary::addEvents() {
    auto& events = Director::instance().getEventDispatcher();
    for (CustomListener* l : {stayListener_, attackListener_, reloadListener_}) {
        if (l != nullptr) events.removeListener(l);
    }
    stayListener_ = events.addCustomListener(
        event::kStayMercenary,
        [this](CustomEvent&) {
            // The entrance isn't interrupted; its own callback starts the first round.
            if (state_ == kEntering) return;
            state_ = kIdle;
            stay();
            // Stopping the sequence also drops its closing attack() call. moveTime_ is left alone,
            // so an approach of 1.5 s stopped after 1.1 s has 0.4 s to go when it resumes.
            stopActionByTag(kApproachTag);
        },
        this);
    attackListener_ = events.addCustomListener(
        event::kAttackMercenary,
        [this](CustomEvent&) {
            // Only an idle mercenary answers, so a repeated event can't start a second round
            // beside the first.
            if (state_ != kIdle) return;
            state_ = kCalled;
            // An attack still in the air carries on into the next approach when it ends.
            if (!isAttackRunning()) attackMove();
        },
        this);
    reloadListener_ = events.addCustomListener(
        event::reloadMercenary(index_), [this](CustomEvent&) { move(); }, this);
}

// Reads the table without a range check and relies on the one in createForIndex(). With the centre
// at (320, 480), index 2 stands at (160, 600).
void Mercenary::setStartPos() {
    Vec2 c = actor::center();
    Vec2 o = kStartOffsets[static_cast<size_t>(index_)];
    setPosition(c.x + o.x, c.y + o.y);
}

// Scatters the aim by up to 19 units across and 9 up or down, so two calls seldom agree. A monster
// at (400, 500) sized 150 by 200 gives a point around (450, 600).
Vec2 Mercenary::getAttackPos() const {
    Game* game = actor::gameOf(this);
    if (game == nullptr || game->getCurrentMob() == nullptr) return {0, 0};
    Vec2 p = game->getCurrentMobPos();
    Size s = game->getCurrentMobSize();
    float dx = static_cast<float>(actor::rnd() % 20) * actor::randomSign();
    float dy = static_cast<float>(actor::rnd() % 10) * actor::randomSign();
    return {p.x + s.width / 3 + dx, p.y + s.height / 2 + dy};
}

float Mercenary::getAttackSpeed() const {
    return DataManager::getInstance()->getMercenaryAttackSpeed(index_);
}

float Mercenary::getTime() const {
    return getAttackSpeed() * 0.5f;
}

float Mercenary::getMoveTime() const {
    return moveTime_ < 0 ? 0.0f : moveTime_;
}

void Mercenary::runWalkFrames() {
    // Without this a second call would leave two endless animations setting frames on the same
    // sprite.
    stopActionByTag(kWalkTag);
    auto walk = actor::frames({frameName("r", 0), frameName("r", 1)});
    Action* a = RepeatForever::create(Animate::create(Animation::create(walk, kWalkFrameSeconds)));
    a->setTag(kWalkTag);
    runAction(a);
}

// The start place is read before the shift to the left, as the walk needs it as its goal: a start
// x of 160 begins at -340.
void Mercenary::enter(float seconds, bool approachState) {
    setStartPos();
    Vec2 start = getPosition();
    move();
    setPositionX(start.x - kEntranceOffset);
    // Set after move() and held until the walk ends, which keeps both battle events from acting on
    // the way in.
    state_ = kEntering;
    stopActionByTag(kEntranceTag);
    Action* in =
        Sequence::create({MoveTo::create(seconds, start), CallFunc::create([this, approachState] {
                              // runAtMonster() returns at once while the state is kEntering, so a
                              // kind whose attackMove() leads there has to pass true.
                              if (approachState) state_ = kApproaching;
                              attackMove();
                          })});
    in->setTag(kEntranceTag);
    runAction(in);
}

void Mercenary::runAtMonster(float aimDrop) {
    if (state_ == kEntering) return;
    state_ = kApproaching;
    float seconds = getMoveTime();
    FiniteTimeAction* run = nullptr;
    if (actor::lowSpec()) {
        // The wait lasts as long as the run would, so the pace of the hits is the same in both
        // modes.
        run = DelayTime::create(seconds);
    } else {
        Vec2 target = getAttackPos();
        target.y -= aimDrop;
        run = MoveTo::create(seconds, target);
    }
    stopActionByTag(kApproachTag);
    // attack() is called from the end of the sequence, so stopping kApproachTag cancels the strike
    // along with the run.
    Action* a = Sequence::create({run, CallFunc::create([this] { attack(); })});
    a->setTag(kApproachTag);
    runAction(a);
}

void Mercenary::hit() {
    // Refilled at the hit, so the next approach gets its full time: an attack speed of 3 gives 1.5
    // s.
    moveTime_ = getTime();
    if (!actor::lowSpec()) {
        if (Node* layer = actor::layerOf(this)) {
            Sprite* spark = Sprite::createWithSpriteFrame(actor::frame("battle_ef_00.png"));
            // Draws a new random aim point, so the spark needn't appear exactly where the run
            // ended. It belongs to the layer and stays put when the mercenary moves off.
            spark->setPosition(getAttackPos());
            layer->addChild(spark, tags::kSparkZ);
            spark->runAction(
                Sequence::create({Spawn::create({ScaleTo::create(kSparkSeconds, kSparkScale),
                                                 FadeOut::create(kSparkSeconds)}),
                                  RemoveSelf::create()}));
        }
    }
    // Outside the low-effects check, so damage counts with or without a spark.
    if (Game* game = actor::gameOf(this)) game->mercenaryHit(index_);
}

void Mercenary::playAttackVoice() {
    actor::playVoice(formatString("voice/se_v_b_%u.mp3", actor::rnd() % 2));
}

// The sign is a child standing on the top edge of the sprite, so it walks along, and it removes
// itself after 4 s.
void Mercenary::showNewComer() {
    actor::playVoice(formatString("voice/se_v_n_%u.mp3", actor::rnd() % 2));
    Sprite* sign = Sprite::createWithSpriteFrame(actor::frame("main_newcomer.png"));
    sign->setAnchorPoint({0.5f, 0.0f});
    Size size = getContentSize();
    sign->setPosition(size.width / 2, size.height);
    addChild(sign);
    sign->runAction(
        Sequence::create({DelayTime::create(3.0f), FadeOut::create(1.0f), RemoveSelf::create()}));
}
