#pragma once
// Preview sheets for judging the art in context: the hero composed from body and weapon
// frames as the game composes him, and each world laid out as the battle screen shows it.

#include <map>
#include <string>

#include "tools/assetgen/Art.h"

namespace gen {

void writePreviews(const std::map<std::string, const art::Picture*>& pictures,
                   const std::string& dir);

}  // namespace gen
