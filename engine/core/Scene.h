#pragma once
// The root of a running tree, and the plain full-screen layer screens derive from.

#include "engine/core/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A node that covers the visible area (anchor at its bottom-left corner).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace eng
