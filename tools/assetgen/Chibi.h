#pragma once
// The game's character figure: a big-headed chibi facing right, drawn in a 160 x 180
// box with the feet on y = 176. The hero, the mercenaries, the story cast and the casino
// hosts are all this figure with a different look; callers scale and flip the box.

#include <cairo.h>

#include "tools/assetgen/Art.h"

namespace chibi {

enum class Hat {
    None,
    Bandana,
    Knight,
    Horned,
    Wizard,
    Crown,
    Kabuto,
    Hood,
    Feather,
    Circlet,
    RabbitEars,
    CatEars,
    Beret,
    Halo,
    Leaf,
};

enum class Hair { Short, Spiky, Long, Ponytail, Twin, Bob, Bald };

struct Look {
    art::Color skin = art::Color::rgb(255, 220, 190);
    art::Color hair = art::Color::rgb(120, 80, 50);
    art::Color eyes = art::Color::rgb(60, 110, 200);
    art::Color main = art::Color::rgb(120, 90, 60);   // tunic / armor
    art::Color second = art::Color::rgb(70, 60, 60);  // trousers
    art::Color trim = art::Color::rgb(200, 170, 90);  // belt, pauldrons, edges
    art::Color boots = art::Color::rgb(90, 60, 40);
    art::Color glove = art::Color::rgb(80, 56, 40);
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    art::Color hatColor = art::Color::rgb(160, 160, 170);
    art::Color hatTrim = art::Color::rgb(230, 190, 80);
    bool cape = false;
    art::Color capeColor = art::Color::rgb(180, 40, 50);
    bool pauldrons = false;
    bool robe = false;   // long robe instead of trousers
    bool plate = false;  // metal breastplate shine
    int emblem = 0;      // 0 none, 1 star, 2 cross, 3 gem, 4 sun
    bool beard = false;
    bool wings = false;
    art::Color wingColor = art::Color::rgb(255, 255, 255);
    bool tail = false;  // animal tail
    art::Color tailColor = art::Color::rgb(240, 240, 240);
    bool glowEyes = false;
};

struct Pose {
    double lean = 0;  // degrees, positive leans forward (to the right)
    double bob = 0;   // pixels up
    double frontFootX = 90, backFootX = 70;
    double frontFootLift = 0, backFootLift = 0;
    double frontHandX = 110, frontHandY = 118;
    double backHandX = 56, backHandY = 118;
    bool hover = false;   // legs hidden under a floating robe or tucked
    int expression = 0;   // 0 normal, 1 smiling, 2 angry, 3 worried, 4 surprised, 5 shout
    double wingFlap = 0;  // 0 open, 1 lifted
};

enum Layers : unsigned { kBody = 1, kHead = 2, kFace = 4, kAll = 7 };

// Draws the figure in the 160 x 180 box (current transform applies).
void draw(cairo_t* cr, const Look& look, const Pose& pose, unsigned layers = kAll);

// Where the front hand ends up after the pose's lean (weapons are drawn there).
void frontHand(const Pose& pose, double& x, double& y);

// Standard poses of the battle figures.
Pose stand();
Pose walk(int frame);
Pose attackWindUp();
Pose attackStrike();

}  // namespace chibi
