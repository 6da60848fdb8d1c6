#pragma once
// Keys of the one-shot callbacks the screens schedule on themselves. Scheduling again
// under a key replaces the pending callback, so each key names one job.

namespace oneshot {

// Splash: on to the loading scene.
inline constexpr char kGameStart[] = "gameStart";
// Loading: on to the battle scene.
inline constexpr char kWinCutin[] = "wincutin";

// Battle scene.
inline constexpr char kShow2xBtn[] = "show2xBtn";          // the double-coin offer check
inline constexpr char kPrevChallenge[] = "prevchallenge";  // the next escape-mode monster
inline constexpr char kChangeBg[] = "changeBg";            // the world change
inline constexpr char kShowEscape[] = "showEscape";        // the escape button turns on
inline constexpr char kShowChallenge[] = "showChallenge";  // the challenge button turns on
inline constexpr char kGameFinishedPlaying[] = "gamefinishedPlaying";  // video reward window
inline constexpr char kTutorialHand[] = "tutorialHand";  // the tutorial's delayed hand

// Shop: the free-diamond video's reward window.
inline constexpr char kShopFinishedPlaying[] = "shopfinishedPlaying";

}  // namespace oneshot
