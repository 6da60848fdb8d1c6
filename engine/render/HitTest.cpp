/*
 * Both checks map the world point into a node's own space and compare it with a box from (0, 0) to
 * the content size, so rotated or scaled nodes need no special case.
 */
#include "engine/render/HitTest.h"

#include "engine/core/Node.h"
#include "engine/render/ScrollView.h"

namespace eng {

bool hitTest(const Node* node, Vec2 world) {
    if (node == nullptr) return false;
    Size s = node->getContentSize();
    Vec2 local = node->convertToNodeSpace(world);
    return Rect{0, 0, s.width, s.height}.contains(local) && isUnclipped(node, world);
}

bool isUnclipped(const Node* node, Vec2 world) {
    // The walk starts at the parent, so a scroll view is not clipped by its own box. It goes on
    // past the first view found, because nested views each clip.
    for (const Node* p = node != nullptr ? node->getParent() : nullptr; p != nullptr;
         p = p->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(p)) {
            Size s = view->getContentSize();
            if (!Rect{0, 0, s.width, s.height}.contains(view->convertToNodeSpace(world))) {
                return false;
            }
        }
    }
    return true;
}

ScrollView* enclosingScrollView(const Node* node) {
    for (Node* p = node != nullptr ? node->getParent() : nullptr; p != nullptr;
         p = p->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    }
    return nullptr;
}

}  // namespace eng
