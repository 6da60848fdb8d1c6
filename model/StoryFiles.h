#pragma once
// The story files the game plays ("story/_help_02.plist"). Paths are what `Scenario`
// loads and what `DataManager::setShowStoryFile` records.

#include <array>
#include <string>

namespace story {

inline constexpr char kFolder[] = "story/";

// The tutorial's stories, 0 to kTutorialNum - 1.
inline constexpr int kTutorialNum = 5;
// Areas whose world change tells a story the first time.
inline constexpr std::array<int, 21> kWorldAreas = {
    10, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600};

std::string tutorialFile(int n);  // "story/_tutorial_00.plist"
std::string helpFile(int help);   // "story/_help_00.plist"
std::string worldFile(int area);  // "story/_story_11.plist" for the change after area 10
// Told on the return from every prestige but the first (which tells its help).
std::string prestigeFile();  // "story/_risutora.plist"

}  // namespace story
