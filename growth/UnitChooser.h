#pragma once
// The purchase-step chooser of the tabs' headers: a button showing the current step
// ("x1", "x10", "x100", "Max") and the pop-up of the four steps it opens.

#include <functional>

namespace eng {
class MenuItem;
class Node;
}  // namespace eng

namespace unit_chooser {

// Two "tab_header_button.png" pictures (the pressed one grey), each with the step text of
// `unit` and the translated "lvup_unit".
eng::MenuItem* button(int unit, std::function<void()> onTap);
// "tab_unit_bg.png", anchored at its top middle, unrolling downwards in 0.2 s, with one
// item per step (the current one highlighted); `onChoose` gets the step tapped.
eng::Node* popup(int unit, std::function<void(int unit)> onChoose);

}  // namespace unit_chooser
