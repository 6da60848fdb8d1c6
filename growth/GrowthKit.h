#pragma once
// Small helpers shared by the growth screens: the battle scene above a node, the event
// dispatcher, sounds and the colours the tabs share.

#include <functional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"

class Game;
namespace eng {
class ColorLayer;
class Label;
class Node;
}  // namespace eng

namespace growth {

// Button and text colours of the tabs.
inline constexpr eng::Color3B kLevelUpColor{95, 157, 165};
inline constexpr eng::Color3B kLearnColor{255, 132, 132};
inline constexpr eng::Color3B kInactiveColor{146, 146, 146};
inline constexpr eng::Color3B kNameColor{144, 169, 158};
inline constexpr eng::Color3B kStatusCaptionColor{166, 166, 166};
inline constexpr eng::Color3B kBonusCaptionColor{51, 51, 51};
inline constexpr eng::Color3B kGreen{80, 164, 128};
inline constexpr eng::Color3B kWhite{255, 255, 255};
inline constexpr eng::Color3B kDark{100, 100, 100};
inline constexpr eng::Color3B kGrey{166, 166, 166};
// The line width of a tab row's detail text (at x 123): it ends before the row's button,
// which starts 267 to the right of the text's left edge.
inline constexpr float kRowDetailWidth = 260;

// The battle scene that holds `node` among its ancestors, or nullptr.
Game* gameOf(const eng::Node* node);

eng::EventDispatcher& events();
// Posts a custom event without payload.
void post(const std::string& name);
void playSE(const std::string& file);

// A sheet frame name from a pattern with "%02d" (two digits) or "%d" in it.
std::string frameName(const std::string& pattern, int index);

// Visible origin, size and centre, read when a screen is built.
struct Screen {
    eng::Vec2 origin;
    eng::Size size;
    float cx = 0, cy = 0;
};
Screen screen();

// Starts a tab: an invisible full-screen layer whose fill neither fades nor tints what it
// holds, and the visible area it covers. False when the layer could not be set up.
bool initTabLayer(eng::ColorLayer& layer, eng::Size& visibleSize, eng::Vec2& origin, float& cx,
                  float& cy);

// The text on a button tinted with its state's colour: a dark outline keeps it readable.
void outlineButtonText(eng::Label& label);

// Scales a node down (never up) so that it is at most `maxWidth` wide: a text that would
// run past the room it has reads smaller instead.
void fitWidth(eng::Node& node, float maxWidth);

// The label under `parent` found by tag, made (empty, at z-order `tag`) on first use.
eng::Label* labelOn(eng::Node* parent, int tag, int size, bool outline);

}  // namespace growth
