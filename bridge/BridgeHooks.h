#pragma once
// The bridge's implementation of the model's EditionHooks.

#include "model/EditionHooks.h"

class BridgeHooks : public EditionHooks {
public:
    void checkServerTime(std::function<void(int result)> done) override;
};
