#pragma once
// What the casino's files share: its constants and the makers of its tinted buttons.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Menu;
class MenuItem;
class Sprite;
class SpriteMenuItem;
}  // namespace eng

namespace casino {

inline constexpr const char* kMusic = "bgm/casino_bgm.mp3";
// The stem of the casino's own sheet (cards, host, dealer, help pages), held while it is open.
inline constexpr const char* kSheet = "images/casino";
inline constexpr const char* kButtonSound = "se/btn.mp3";
inline constexpr const char* kDigits = "fonts/sf-intellivised.fnt";
inline constexpr const char* kButtonFrame = "window_button_00.png";
inline constexpr const char* kBetWindowName = "betWindow";
inline constexpr const char* kResultWindowName = "resultWindow";
inline constexpr const char* kHelpWindowName = "helpWindow";
inline constexpr const char* kBetMenuName = "betMenu";
inline constexpr const char* kOfferMenuName = "offerMenu";
inline constexpr const char* kResultMenuName = "resultMenu";

inline constexpr int kLowestCard = 2;
inline constexpr int kHighestCard = 14;
inline constexpr int kBetHundredthKind = 0;
inline constexpr int kBetTenthKind = 1;
inline constexpr int kBetMaxKind = 2;

inline constexpr eng::Color3B kGreen{80, 164, 128};
inline constexpr eng::Color3B kPink{255, 132, 132};
inline constexpr eng::Color3B kGrey{146, 146, 146};
inline constexpr eng::Color3B kGold{254, 215, 0};
inline constexpr eng::Color3B kWinColor{255, 49, 124};
inline constexpr eng::Color3B kLoseColor{45, 221, 198};
inline constexpr eng::Color3B kRedSuit{255, 0, 93};

// A button of a sheet frame: tinted, mirrored if asked, 1.05 times larger while pressed and
// grey while disabled; `dress` puts the texts on each of its pictures.
eng::SpriteMenuItem* tintedButton(const std::string& frame, eng::Color3B tint, bool mirrored,
                                  const std::function<void(eng::Sprite*)>& dress,
                                  std::function<void(eng::MenuItem*)> onPress);
// The same with the translated text of `key` in its middle.
eng::SpriteMenuItem* textButton(const std::string& key, eng::Color3B tint, bool mirrored,
                                std::function<void(eng::MenuItem*)> onPress);
// A menu at (0, 0) holding one item.
eng::Menu* menuOf(eng::MenuItem* item);
// The pressed picture grows about its centre.
void centreZoom(eng::SpriteMenuItem* item);

}  // namespace casino
