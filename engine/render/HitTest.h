#pragma once
// Touch hit-testing in world (design) space: a point hits a node when it lies in the
// node's content box, mapped through every parent transform (rotation and scale
// included), and inside the view of every scroll view above the node.

#include "engine/core/Geometry.h"

namespace eng {

class Node;
class ScrollView;

bool hitTest(const Node* node, Vec2 world);
// Whether no scroll view above `node` hides the point.
bool isUnclipped(const Node* node, Vec2 world);
// The nearest scroll view above `node`, or nullptr.
ScrollView* enclosingScrollView(const Node* node);

}  // namespace eng
