#pragma once
// Node tags and z-orders of the battle scene. Other screens find these nodes by tag, so
// each number lives here once.

namespace tags {

// Children of the battle scene `Game` (the tag is also the z-order unless noted).
constexpr int kBattleLayer = 5;
constexpr int kGroundTexture = 6;
constexpr int kMainStatus = 8251;
constexpr int kSkillButtonBase = 8240;  // + skill 1..5
constexpr int kSkillReset = 8250;
constexpr int kArmorSkillBase = 8257;  // + skill 1..5
constexpr int kNoticeBase = 8268;      // + notice id
constexpr int kCoin2xButton = 9269;    // the double-coin cat
constexpr int kHeaderBackdrop = 9278;
constexpr int kLoginBonusButton = 9279;
constexpr int kPigOrWarningButton = 9280;
constexpr int kPigOrWarningButtonZ = 9283;  // over the header strip, which would hide it
constexpr int kFooterBackdrop = 9281;
constexpr int kUi = 9282;
constexpr int kCasinoButton = 9285;
constexpr int kAchievementButton = 9287;
constexpr int kSettingButton = 9288;
constexpr int kMobStatusPanel = 9289;
constexpr int kMobHpBar = 9290;
constexpr int kBossTimeBar = 9291;
constexpr int kMobHpText = 9293;
constexpr int kMobName = 9294;
constexpr int kBossTimeText = 9295;
constexpr int kStageNumber = 9298;
constexpr int kStageOfTen = 9299;
constexpr int kAreaPanel = 9301;
constexpr int kAreaNumber = 9304;
constexpr int kChallengeMenu = 9306;
constexpr int kEscapeMenu = 9307;
constexpr int kEditionTapMenu = 9308;
constexpr int kEditionTapMenuZ = 9269;
constexpr int kTapFlash = 9311;
constexpr int kTapParticles = 9312;
constexpr int kSkillParticleBase = 9313;  // + skill 1..5
constexpr int kGoddess = 9324;
constexpr int kTutorialArrow = 9325;
constexpr int kModal = 9326;
constexpr int kStory = 9327;
constexpr int kWorldChangeDark = 9328;
constexpr int kWorldChangeFlash = 9329;
constexpr int kBossCutin = 9330;
constexpr int kNewWorldCutin = 9331;
constexpr int kHeroTab = 9274;
constexpr int kMercenaryTab = 9275;
constexpr int kRelicTab = 9276;
constexpr int kShop = 9277;
// Children of the running scene.
constexpr int kPigWindow = 147501;  // z-order kModal

// Children of the battle layer.
constexpr int kMobBase = 7;    // + stage: a living monster; 7 alone: a dying one
constexpr int kMobBaseZ = 17;  // z-order 17 - stage
constexpr int kDyingMob = 7;
constexpr int kBoss = 16;  // 7 + 9
constexpr int kEscapeMob = 15;
constexpr int kEscapeMobZ = 9;
constexpr int kDamageNumber = 2019;
constexpr int kMercenary = 4121;
constexpr int kProjectileZ = 4020;
constexpr int kHero = 6122;
constexpr int kAura = 6123;
constexpr int kShadow = 6124;
constexpr int kSparkZ = 6125;
constexpr int kPickup = 6237;
constexpr int kFrontStripZ = 8238;
constexpr int kGroundShade = 8239;
constexpr int kHitEffectZ = 18;

}  // namespace tags
