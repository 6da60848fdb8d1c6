#pragma once
// Index checks of the game state record: a bad index is logged and the caller ignores it.

#include "engine/core/Log.h"

inline bool validRecordIndex(int i, int count, const char* what) {
    if (i >= 0 && i < count) return true;
    eng::logError("%s: index %d is outside 0..%d; ignored", what, i, count - 1);
    return false;
}
