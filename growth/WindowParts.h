#pragma once
// Pieces that the windows of the relic tab, the prestige and the shop share: the tinted
// yes/no answer buttons, a header button picture with its labels, and a label placed in
// one call.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Label;
class MenuItem;
class Sprite;
}  // namespace eng

namespace growth {

// A translated label of `size` anchored at `anchor` and placed at `at`.
eng::Label* textLabel(const std::string& text, int size, eng::Vec2 at,
                      eng::Vec2 anchor = {0.5f, 0.5f});

// "window_button_00.png" tinted `tint`, flipped when `flip`, with the translated `key` in
// the same tint; the pressed picture is scaled by `pressedScale`.
eng::MenuItem* answerButton(const std::string& key, eng::Color3B tint, bool flip,
                            float pressedScale, std::function<void()> onPress);
// The unpressable picture of such a button.
eng::Sprite* answerPicture(const std::string& key, eng::Color3B tint, bool flip);

// "tab_header_button.png" with one label per line: text, size and height on the plate;
// `pressed` greys the plate.
struct HeaderLine {
    std::string text;
    int size = 20;
    float y = 32;
    float x = -1;  // centred when negative
};
eng::Sprite* headerPicture(const std::vector<HeaderLine>& lines, bool pressed);

}  // namespace growth
