/*
 * Keeps the implementation in use in a function-local static that is created on first use and
 * never left null, so editionHooks() can dereference it unchecked.
 */
#include "model/EditionHooks.h"

namespace {
std::shared_ptr<EditionHooks>& current() {
    static std::shared_ptr<EditionHooks> hooks = std::make_shared<EditionHooks>();
    return hooks;
}
}  // namespace

EditionHooks& editionHooks() {
    return *current();
}

std::shared_ptr<EditionHooks> setEditionHooks(std::shared_ptr<EditionHooks> hooks) {
    std::shared_ptr<EditionHooks> old = current();
    current() = hooks ? std::move(hooks) : std::make_shared<EditionHooks>();
    return old;
}
