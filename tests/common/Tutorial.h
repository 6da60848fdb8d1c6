#pragma once
// A record whose tutorial has ended, nothing else recorded.

#include "model/DataManager.h"

namespace testkit {

inline void endTutorial(DataManager& data) {
    while (data.getTutorialState() <= DataManager::kTutorialLastState)
        data.incTutorialState();
}

}  // namespace testkit
