/*
 * Creates scenes and layers sized to the Director's visible area at the time init() runs; later
 * size changes are not followed here.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace eng
