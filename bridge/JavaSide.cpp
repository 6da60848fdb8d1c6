/*
 * Default cloud calls for a side without a cloud: they log and send no answer.
 */
#include "bridge/JavaSide.h"

#include "engine/core/Log.h"

void JavaSide::cloudSave(const std::string& payload) {
    eng::logInfo("cloud save of %zu bytes: no cloud here", payload.size());
}

void JavaSide::cloudLoad() {
    eng::logInfo("cloud load: no cloud here");
}
