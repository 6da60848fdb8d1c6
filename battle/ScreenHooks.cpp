/*
 * Keeps one set of hooks for the whole program, built on first use.
 */
#include "battle/ScreenHooks.h"

ScreenHooks& screenHooks() {
    static ScreenHooks hooks;
    return hooks;
}
