#pragma once
// The custom events of the game and the poster the model uses for them. By default the
// model's events go to the engine's event dispatcher, on the calling (main) thread; tests
// may install a sink.

#include <functional>
#include <string>

// Every custom event name, written once.
namespace event {

// Payload `DamageMessage`: a hero, shadow or mercenary hit on the front monster.
inline constexpr char kDamageMob[] = "damageMob";
// No payload: every mercenary pauses / resumes its attack cycle.
inline constexpr char kStayMercenary[] = "stayMercenary";
inline constexpr char kAttackMercenary[] = "attackMercenary";
// No payload: the achievement button and window recheck the trophies.
inline constexpr char kReloadAchivement[] = "reloadAchivement";
// No payload: hero, shadow and aura put on the equipment now worn.
inline constexpr char kPlayerReload[] = "playerReload";
// No payload: one mercenary reloads its armor; filled with the mercenary index.
inline constexpr char kReloadMercenaryFormat[] = "reloadMercenary_%d";

// Posted by the edition bridge after a completed video or display, and "KivShowZS" by
// the model when the welcome reward is first shown.
inline constexpr char kKivADOKSJ[] = "KivADOKSJ";
inline constexpr char kKivADOKAuto[] = "KivADOKAuto";
inline constexpr char kKivADOKShopZS[] = "KivADOKShopZS";
inline constexpr char kKivShowZS[] = "KivShowZS";
inline constexpr char kKivADOKSkillReset[] = "KivADOKSkillReset";
inline constexpr char kKivADOKDuBo[] = "KivADOKDuBo";
inline constexpr char kKivNADOKDuBo[] = "KivNADOKDuBo";
inline constexpr char kKivADOKPig[] = "KivADOKPig";
inline constexpr char kKivADNOKPig[] = "KivADNOKPig";
inline constexpr char kKivADOKBox[] = "KivADOKBox";
inline constexpr char kKivADOK2xCoin[] = "KivADOK2xCoin";

// The reload event of mercenary `index` ("reloadMercenary_3").
std::string reloadMercenary(int index);

}  // namespace event

using GameEventSink = std::function<void(const std::string& name)>;

// Posts a custom event without payload.
void postGameEvent(const std::string& name);
// Installs a sink that receives the events instead of the dispatcher; nullptr restores
// the dispatcher. Returns the previous sink.
GameEventSink setGameEventSink(GameEventSink sink);
