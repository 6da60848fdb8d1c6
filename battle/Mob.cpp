/*
 * Runs a monster's part of the fight, from the hit it receives to its death or retreat. A damage
 * event reaches showDamage, which has the model turn the raw hit into the damage for this mob,
 * plays the hero-only effects, lowers the hit points and passes them to the battle scene. remove
 * pays the rewards and sets dying_, the flag that stops further hits from changing hit points or
 * starting a recoil. Effects and numbers are added to the battle layer instead of the mob, so its
 * scaling and removal leave them alone.
 */
#include "battle/Mob.h"

#include <array>

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/render/BitmapLabel.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/SkillKinds.h"

using namespace eng;

namespace {

constexpr float kBreathSeconds = 0.3f;
constexpr float kBreathScaleY = 0.95f;
constexpr float kFloatHeight = 30.0f;
constexpr float kFloatSeconds = 0.4f;
constexpr float kRecoilSeconds = 0.1f;
constexpr float kRecoilDistance = 10.0f;
constexpr float kEffectFrameSeconds = 0.05f;
constexpr float kNumberRise = 160.0f;
constexpr float kNumberSeconds = 0.7f;
constexpr float kDeathSeconds = 0.2f;
constexpr float kDeathScale = 0.1f;
constexpr int kFloatingOverlay = 3;  // special boss whose overlay floats
const char* const kNumberFont = "fonts/sf-intellivised.fnt";

// Hit effect number by aura avatar (index mod 12, from 1), and frames per effect.
constexpr std::array<int, 11> kEffectByAura = {1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 7};
constexpr std::array<int, 8> kEffectFrames = {6, 8, 8, 8, 10, 8, 8, 8};

Action* breathing() {
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(kBreathSeconds, 1.0f, kBreathScaleY),
                          ScaleTo::create(kBreathSeconds, 1.0f, 1.0f)}));
}

// Moves the anchor without moving the picture on screen.
void setAnchorKeepingPlace(Node* node, Vec2 anchor) {
    // Position is where the anchor sits, so it has to shift by the anchor change times the scaled
    // size. Going from anchor y 0.5 to 0 with a height of 200 at scale 1 lowers y by 100; in
    // mid-breath at scale 0.95 it lowers y by 95.
    Vec2 old = node->getAnchorPoint();
    Size s = node->getContentSize();
    Vec2 p = node->getPosition();
    node->setAnchorPoint(anchor);
    node->setPosition(p.x + (anchor.x - old.x) * s.width * node->getScaleX(),
                      p.y + (anchor.y - old.y) * s.height * node->getScaleY());
}

}  // namespace

Mob* Mob::create(const std::string& fileName, const BigInt& hp, bool isBoss) {
    return makeAutoreleased<Mob>(fileName, hp, isBoss);
}

bool Mob::init(const std::string& fileName, const BigInt& hp, bool isBoss) {
    if (!initWithSpriteFrame(actor::frame(fileName))) return false;
    setFileName(fileName);
    setHp(hp);
    setMaxHp(hp);
    // The flag and the sprite frame must be in place before the branch below: spBoss and
    // scaleAction both test the flag, and spBoss places its overlay by the content size.
    setBossFlg(isBoss);
    if (isBoss) {
        spBoss();
    } else {
        setScale(1.0f);
        scaleAction();
    }
    return true;
}

void Mob::addEvents() {
    // Dropping the old listener first keeps a repeated call from leaving two of them, which would
    // apply every hit twice.
    removeEvents();
    damageListener_ = Director::instance().getEventDispatcher().addCustomListener(
        event::kDamageMob,
        [this](CustomEvent& e) {
            if (const auto* hit = e.get<DamageMessage>()) {
                showDamage(hit->damage, hit->critical, hit->fromHero);
            } else {
                logError("damageMob: the payload is not a DamageMessage");
            }
        },
        this);
}

void Mob::removeEvents() {
    if (damageListener_ == nullptr) return;
    Director::instance().getEventDispatcher().removeListener(damageListener_);
    damageListener_ = nullptr;
}

void Mob::scaleAction() {
    if (getBossFlg()) return;
    // The tag lets a restart replace the running breath without touching a recoil.
    stopActionByTag(kBreathTag);
    Action* a = breathing();
    a->setTag(kBreathTag);
    runAction(a);
}

void Mob::spBoss() {
    if (!getBossFlg()) return;
    // Clears an earlier overlay, so a repeated call replaces it and a kind of 0 or less leaves
    // none.
    removeChildByName("spChara");
    spKind_ = DataManager::getInstance()->getSpBoss();
    if (spKind_ <= 0) return;
    Sprite* overlay =
        Sprite::createWithSpriteFrame(actor::frame(formatString("monster_g_%02d.png", spKind_)));
    float x = getContentSize().width / 3;
    if (spKind_ == kFloatingOverlay) {
        overlay->setPosition(x, 300);
        overlay->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(kFloatSeconds, {0, kFloatHeight}),
                              MoveBy::create(kFloatSeconds, {0, -kFloatHeight})})));
    } else {
        // Anchored at its bottom edge, the overlay keeps its feet in place while breathing
        // squashes its height.
        overlay->setAnchorPoint({0.5f, 0.0f});
        overlay->setPosition(x, 110);
        overlay->runAction(breathing());
    }
    addChild(overlay, 0, "spChara");
}

Rect Mob::box() const {
    return getBoundingBox();
}

void Mob::attackEffect() {
    if (actor::lowSpec()) return;
    Node* layer = actor::layerOf(this);
    if (layer == nullptr) return;
    // The remainder 1 to 11 picks table entry 0 to 10. Avatar 14 gives 2, hence effect 2 with 8
    // frames, ef_02_0.png to ef_02_7.png; avatar 12 gives 0, hence effect 0 with 6 frames.
    int v = DataManager::getInstance()->getEquipAvatar(2) % 12;
    int e = v < 1 ? 0 : kEffectByAura[static_cast<size_t>(v - 1)];
    std::vector<Ref*> frames;
    for (int i = 0; i < kEffectFrames[static_cast<size_t>(e)]; ++i)
        frames.push_back(actor::frame(formatString("ef_%02d_%d.png", e, i)));

    Sprite* effect = Sprite::createWithSpriteFrame(static_cast<SpriteFrame*>(frames.front()));
    Rect b = box();
    // Effect 2 stands on its bottom edge near the mob's feet, while the others are centred on the
    // box.
    if (e == 2) {
        effect->setAnchorPoint({0.5f, 0.0f});
        if (getBossFlg()) {
            effect->setPosition(b.minX() + b.size.width / 3, b.minY() + b.size.height / 3 - 30);
        } else {
            effect->setPosition(b.minX() + b.size.width / 2, b.minY() - 30);
        }
    } else {
        effect->setPosition(b.midX(), b.midY());
    }
    layer->addChild(effect, tags::kHitEffectZ);
    effect->runAction(Sequence::create(
        {Animate::create(Animation::create(frames, kEffectFrameSeconds)), RemoveSelf::create()}));
}

void Mob::showDamageNumber(const BigInt& damage, bool critical) {
    Node* layer = actor::layerOf(this);
    if (layer == nullptr) return;
    BitmapLabel* label = BitmapLabel::create(Utils::formatNumberK(damage), kNumberFont);
    label->setAnchorPoint({0.5f, 0.5f});
    if (critical) {
        label->setColor({255, 36, 116});
        label->setScale(0.7f);
    } else {
        label->setColor(Color3B::white());
        label->setScale(0.5f);
    }
    Rect b = box();
    // A boss's number starts at half its height, an ordinary mob's at its top edge; both then rise
    // 160 units while fading.
    float y = getBossFlg() ? b.minY() + b.size.height / 2 : b.maxY();
    label->setPosition(b.midX(), y);
    layer->addChild(label, tags::kDamageNumber, tags::kDamageNumber);
    label->runAction(
        Sequence::create({Spawn::create({MoveBy::create(kNumberSeconds, {0, kNumberRise}),
                                         FadeOut::create(kNumberSeconds)}),
                          RemoveSelf::create()}));
}

void Mob::recoil() {
    // Both ends of the recoil come from the base position, not the current one, so quick hits that
    // cut each other short can't push the mob further and further right. The base position must
    // therefore be set before the first hero hit.
    stopActionByTag(kRecoilTag);
    Vec2 base = getBasePos();
    Action* a = Sequence::create(
        {MoveTo::create(kRecoilSeconds, {base.x + kRecoilDistance, base.y}), Place::create(base)});
    a->setTag(kRecoilTag);
    runAction(a);
}

void Mob::showDamage(const BigInt& hit, bool critical, bool fromHero) {
    DataManager* data = DataManager::getInstance();
    Game* game = actor::gameOf(this);
    // The record takes the raw hit, before the model adjusts it for this mob; the number shown and
    // the hit points use the adjusted damage.
    data->setMaxDmg(hit);
    const bool gold = getFileName() == kGoldMonster;
    BigInt damage = data->getMobDmg(hit, getBossFlg(), fromHero);
    if (fromHero) {
        attackEffect();
        if (game != nullptr) {
            Vec2 c = actor::center();
            // Skill coins start from a fixed point beside the screen centre, wherever the mob
            // stands.
            Vec2 from{c.x + 150, c.y + 120};
            if (data->isActiveSkill(skill::kGoldRain))
                game->dropCoins(data->getSkillCoinRain(getBossFlg(), gold), 1, from);
            if (data->isUsingArmorSkill(armorskill::kCoinRain)) {
                game->dropCoins(data->getArmorCoinRain(getBossFlg(), gold),
                                data->getUseArmorSkillNum(armorskill::kCoinRain), from);
            }
        }
        showDamageNumber(damage, critical);
        if (critical) data->setTotalCriticalNum(data->getTotalCriticalNum() + 1);
        // A dying mob still shows the effect and number, but a recoil would end by placing it at
        // its base position, although remove may have shifted its position along with the anchor.
        if (!isDying()) recoil();
    }
    if (isDying()) return;

    setHp(getHp() - damage);
    if (game != nullptr) {
        game->showHp(getHp(), getMaxHp());
        // The scene reacts to any critical hit that lands, whereas the critical counter above goes
        // up for the hero's alone.
        if (critical) game->queke();
    }
}

BigInt Mob::getPlusPrice(const BigInt& coins) const {
    return DataManager::getInstance()->getMobCoin(coins, getFileName() == kGoldMonster);
}

void Mob::dropRewards() {
    DataManager* data = DataManager::getInstance();
    Game* game = actor::gameOf(this);
    Rect b = box();
    Vec2 from{b.midX(), b.midY()};
    // Kinds 1 to 3 pay their special reward instead of coins. Ordinary mobs keep kind 0, because
    // spBoss returns before setting it, and so fall through to the coin branch, as does any other
    // kind.
    if (spKind_ == 1 || spKind_ == 2) {
        if (game != nullptr) game->dropCrystalSeeds(data->getSpBossCrystalSeeds(), from);
    } else if (spKind_ == 3) {
        data->addSpBossCasinoTickets();
        if (game != nullptr) game->showCasinoBtn();
    } else if (game != nullptr) {
        game->dropCoins(getPlusPrice(data->getEnemyCoin()),
                        DataManager::getMobCoinDrops(getBossFlg()), from);
    }
}

void Mob::remove() {
    if (isDying()) return;
    // Rewards start from the middle of the box, so they are dropped before the shrinking begins.
    dropRewards();
    DataManager::getInstance()->rollArmorSkillsOnKill();

    actor::playSE("se/enemy.mp3");
    // Ends breathing and recoil before the anchor moves; either would otherwise go on changing the
    // scale or position during the death animation.
    stopAllActions();
    dying_ = true;
    // With the anchor at the bottom centre, the mob shrinks towards its feet.
    setAnchorKeepingPlace(this, {0.5f, 0.0f});
    if (Game* game = actor::gameOf(this)) game->countKill(getBossFlg());

    // Gives up the living mob's tag of 7 + stage, so a lookup by that tag no longer finds this one
    // while it shrinks.
    setTag(tags::kDyingMob);
    Node* layer = actor::layerOf(this);
    if (!actor::lowSpec() && layer != nullptr) {
        Sprite* smoke = Sprite::createWithSpriteFrame(actor::frame("smoke.png"));
        Rect b = box();
        smoke->setPosition(b.midX(), b.minY() + b.size.height / 2 - 20);
        // The smoke shares the mob's z-order and fades in the same 0.2 s, but as a child of the
        // layer it isn't shrunk with the mob.
        layer->addChild(smoke, getLocalZOrder());
        smoke->runAction(Sequence::create({FadeOut::create(kDeathSeconds), RemoveSelf::create()}));
    }
    Action* a =
        Sequence::create({ScaleTo::create(kDeathSeconds, kDeathScale), RemoveSelf::create()});
    a->setTag(kShrinkTag);
    runAction(a);
}

void Mob::escape() {
    if (isDying()) return;
    // A recoil still running would finish by putting the mob back at its base position, undoing
    // the move below. Breathing stops too, so scaleAction starts it again at the end, which for a
    // boss does nothing.
    stopAllActions();
    setHp(getMaxHp());
    removeEvents();
    setPositionX(actor::center().x - 50 + 150);
    scaleAction();
}
