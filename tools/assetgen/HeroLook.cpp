#include "tools/assetgen/HeroLook.h"

namespace gen {

using art::Color;
using chibi::Hair;
using chibi::Hat;

chibi::Look heroLook(int armor) {
    chibi::Look L;
    L.hair = Color::rgb(110, 70, 40);
    L.eyes = Color::rgb(50, 110, 210);
    auto rgb = [](int r, int g, int b) { return Color::rgb(r, g, b); };
    switch (armor) {
        case 0:  // traveller's tunic
            L.main = rgb(160, 110, 65);
            L.second = rgb(90, 75, 70);
            L.trim = rgb(200, 160, 90);
            L.hairStyle = Hair::Spiky;
            break;
        case 1:  // leather and a red bandana
            L.main = rgb(125, 85, 55);
            L.second = rgb(70, 60, 55);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(210, 50, 50);
            L.hairStyle = Hair::Spiky;
            break;
        case 2:  // chainmail
            L.main = rgb(160, 168, 180);
            L.plate = true;
            L.hat = Hat::Knight;
            L.hatColor = rgb(170, 175, 190);
            L.hatTrim = rgb(120, 125, 140);
            L.trim = rgb(120, 100, 80);
            break;
        case 3:  // blue knight
            L.main = rgb(60, 105, 210);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(230, 200, 90);
            L.hat = Hat::Knight;
            L.hatColor = rgb(200, 210, 225);
            L.cape = true;
            L.capeColor = rgb(200, 40, 50);
            L.emblem = 1;
            break;
        case 4:  // ranger
            L.main = rgb(70, 150, 75);
            L.second = rgb(90, 70, 50);
            L.hat = Hat::Hood;
            L.hatColor = rgb(50, 110, 60);
            L.cape = true;
            L.capeColor = rgb(40, 95, 55);
            L.hair = rgb(200, 150, 70);
            break;
        case 5:  // fire mage
            L.main = rgb(210, 65, 45);
            L.robe = true;
            L.hat = Hat::Wizard;
            L.hatColor = rgb(190, 50, 40);
            L.hatTrim = rgb(255, 200, 60);
            L.hair = rgb(240, 130, 40);
            L.emblem = 4;
            L.trim = rgb(255, 190, 60);
            break;
        case 6:  // frost mage
            L.main = rgb(130, 195, 245);
            L.robe = true;
            L.hat = Hat::Wizard;
            L.hatColor = rgb(90, 150, 225);
            L.hatTrim = rgb(235, 250, 255);
            L.hair = rgb(235, 240, 250);
            L.eyes = rgb(60, 160, 230);
            L.emblem = 3;
            L.trim = rgb(225, 245, 255);
            break;
        case 7:  // samurai
            L.main = rgb(185, 40, 45);
            L.pauldrons = true;
            L.trim = rgb(40, 35, 40);
            L.hat = Hat::Kabuto;
            L.hatColor = rgb(45, 40, 50);
            L.hatTrim = rgb(240, 190, 60);
            L.hair = rgb(30, 30, 40);
            break;
        case 8:  // northman
            L.main = rgb(150, 115, 75);
            L.second = rgb(110, 80, 60);
            L.hat = Hat::Horned;
            L.hatColor = rgb(150, 150, 160);
            L.hatTrim = rgb(120, 90, 50);
            L.cape = true;
            L.capeColor = rgb(60, 90, 170);
            L.hair = rgb(230, 180, 80);
            break;
        case 9:  // paladin
            L.main = rgb(235, 235, 245);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(240, 195, 70);
            L.hat = Hat::Knight;
            L.hatColor = rgb(240, 240, 250);
            L.hatTrim = rgb(240, 195, 70);
            L.cape = true;
            L.capeColor = rgb(50, 80, 190);
            L.emblem = 2;
            break;
        case 10:  // thief
            L.main = rgb(85, 60, 115);
            L.second = rgb(50, 45, 60);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(40, 35, 45);
            L.hair = rgb(40, 35, 45);
            L.trim = rgb(160, 140, 190);
            break;
        case 11:  // musketeer
            L.main = rgb(50, 75, 150);
            L.trim = rgb(235, 200, 90);
            L.hat = Hat::Feather;
            L.hatColor = rgb(40, 50, 110);
            L.hatTrim = rgb(250, 250, 250);
            L.cape = true;
            L.capeColor = rgb(235, 235, 240);
            L.emblem = 2;
            break;
        case 12:  // dark knight
            L.main = rgb(55, 55, 68);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(150, 60, 190);
            L.hat = Hat::Horned;
            L.hatColor = rgb(45, 45, 55);
            L.hatTrim = rgb(150, 60, 190);
            L.cape = true;
            L.capeColor = rgb(110, 30, 140);
            L.eyes = rgb(255, 50, 60);
            L.glowEyes = true;
            break;
        case 13:  // royal
            L.main = rgb(200, 40, 60);
            L.trim = rgb(250, 210, 80);
            L.hat = Hat::Crown;
            L.hatTrim = rgb(250, 210, 80);
            L.cape = true;
            L.capeColor = rgb(140, 30, 70);
            L.hair = rgb(250, 220, 120);
            L.emblem = 4;
            break;
        case 14:  // monk
            L.main = rgb(245, 145, 40);
            L.second = rgb(120, 60, 40);
            L.hairStyle = Hair::Bald;
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(250, 210, 70);
            L.hatColor = rgb(60, 200, 120);
            L.trim = rgb(120, 60, 40);
            break;
        case 15:  // druid
            L.main = rgb(95, 160, 70);
            L.robe = true;
            L.hat = Hat::Leaf;
            L.hatColor = rgb(120, 200, 80);
            L.hairStyle = Hair::Long;
            L.hair = rgb(120, 80, 40);
            L.trim = rgb(180, 130, 70);
            break;
        case 16:  // corsair
            L.main = rgb(205, 55, 55);
            L.second = rgb(240, 235, 225);
            L.hat = Hat::Beret;
            L.hatColor = rgb(40, 40, 50);
            L.hatTrim = rgb(240, 200, 70);
            L.cape = true;
            L.capeColor = rgb(40, 40, 60);
            L.hair = rgb(60, 40, 30);
            break;
        case 17:  // ninja
            L.main = rgb(45, 45, 80);
            L.second = rgb(35, 35, 60);
            L.hat = Hat::Hood;
            L.hatColor = rgb(40, 40, 75);
            L.trim = rgb(200, 50, 60);
            L.hair = rgb(30, 30, 40);
            break;
        case 18:  // angel
            L.main = rgb(250, 250, 255);
            L.robe = true;
            L.hat = Hat::Halo;
            L.hatTrim = rgb(255, 225, 90);
            L.wings = true;
            L.wingColor = rgb(255, 255, 255);
            L.hair = rgb(250, 225, 130);
            L.trim = rgb(255, 215, 90);
            break;
        case 19:  // demon
            L.main = rgb(130, 25, 45);
            L.hat = Hat::Horned;
            L.hatColor = rgb(90, 20, 35);
            L.hatTrim = rgb(60, 20, 30);
            L.wings = true;
            L.wingColor = rgb(70, 30, 50);
            L.tail = true;
            L.tailColor = rgb(130, 25, 45);
            L.hair = rgb(50, 20, 30);
            L.eyes = rgb(255, 200, 40);
            L.glowEyes = true;
            break;
        case 20:  // golden
            L.main = rgb(250, 205, 70);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(255, 245, 200);
            L.hat = Hat::Knight;
            L.hatColor = rgb(250, 205, 70);
            L.hatTrim = rgb(255, 245, 200);
            L.cape = true;
            L.capeColor = rgb(250, 250, 250);
            L.emblem = 1;
            break;
        case 21:  // crystal
            L.main = rgb(130, 235, 250);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(220, 255, 255);
            L.hat = Hat::Circlet;
            L.hatColor = rgb(120, 240, 255);
            L.hatTrim = rgb(220, 255, 255);
            L.hair = rgb(170, 230, 255);
            L.emblem = 3;
            L.eyes = rgb(40, 200, 230);
            break;
        case 22:  // blossom
            L.main = rgb(250, 160, 195);
            L.robe = true;
            L.hairStyle = Hair::Ponytail;
            L.hair = rgb(240, 120, 170);
            L.trim = rgb(250, 240, 250);
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(255, 230, 240);
            L.hatColor = rgb(255, 120, 170);
            break;
        case 23:  // storm
            L.main = rgb(60, 60, 95);
            L.plate = true;
            L.trim = rgb(255, 220, 40);
            L.hat = Hat::Knight;
            L.hatColor = rgb(75, 75, 110);
            L.hatTrim = rgb(255, 220, 40);
            L.cape = true;
            L.capeColor = rgb(255, 210, 40);
            L.emblem = 1;
            L.eyes = rgb(255, 230, 60);
            break;
        case 24:  // dragon scale
            L.main = rgb(45, 130, 85);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(230, 190, 70);
            L.hat = Hat::Horned;
            L.hatColor = rgb(40, 115, 75);
            L.hatTrim = rgb(230, 190, 70);
            L.tail = true;
            L.tailColor = rgb(45, 130, 85);
            L.eyes = rgb(240, 180, 40);
            break;
        case 25:  // phantom
            L.main = rgb(140, 100, 210);
            L.robe = true;
            L.hat = Hat::Hood;
            L.hatColor = rgb(100, 70, 170);
            L.eyes = rgb(90, 240, 255);
            L.glowEyes = true;
            L.hair = rgb(200, 190, 240);
            L.trim = rgb(90, 240, 255);
            break;
        default:  // legend
            L.main = rgb(250, 250, 255);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(255, 200, 60);
            L.hat = Hat::Crown;
            L.hatTrim = rgb(255, 200, 60);
            L.cape = true;
            L.capeColor = rgb(230, 50, 90);
            L.wings = true;
            L.wingColor = rgb(255, 230, 140);
            L.emblem = 1;
            L.hair = rgb(255, 230, 150);
            break;
    }
    return L;
}

}  // namespace gen
