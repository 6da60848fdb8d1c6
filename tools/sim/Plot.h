#pragma once
// The run's picture: area, log10 of the coins and log10 of the damage per second against
// game time in three stacked panels, prestiges marked by vertical lines.

#include <string>
#include <vector>

namespace sim {

struct PlotPoint {
    double hours = 0;
    double area = 0;  // shown as area + 1, as the game does
    double log10Coins = 0;
    double log10Dps = 0;
    double log10Tap = 0;
};

// Writes a PNG of `width` × `height`; false (and a message on stderr) when cairo fails.
bool writePlot(const std::string& path, const std::string& title,
               const std::vector<PlotPoint>& points, const std::vector<double>& prestigeHours,
               int width = 1200, int height = 900);

}  // namespace sim
