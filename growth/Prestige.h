#pragma once
// The reset scene between two battle scenes: when its layer enters the stage it performs
// the prestige on the record (crystals paid, the next mercenary armor granted, progress
// reset), saves it, and replaces itself with a new battle scene built from the reset
// state. It resets once per layer, however often it enters.

#include "engine/core/Scene.h"

class Prestige : public eng::Layer {
public:
    static eng::Scene* scene();
    static Prestige* create();
    void onEnter() override;

private:
    bool done_ = false;
};
