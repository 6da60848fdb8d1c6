/*
 * Turns an index into a chibi::Look, the colours and costume switches that describe a figure: one
 * function covers the hero's armors, the other the mercenaries. Both work the same way. They start
 * from a default-built Look, run a switch whose cases overwrite just the fields that set a costume
 * apart, and return the result by value. Nothing is kept between calls, so the order of calls does
 * not matter. An index without a case of its own falls to the default branch and still gets a full
 * costume rather than an error.
 */
#include "tools/assetgen/HeroLook.h"

namespace gen {

using art::Color;
using chibi::Hair;
using chibi::Hat;

// The 27 armors, as the armor master data names them.
chibi::Look heroLook(int armor) {
    // L begins with the default values of chibi::Look. A field that neither the next three lines
    // nor the chosen case assigns reaches the caller with that default, so a change to a default
    // there also changes the armors that are silent about the field.
    chibi::Look L;
    // Brown hair, blue eyes and the spiky style belong to the hero, not to an armor, so they are
    // set ahead of the switch and a case replaces them where the costume needs it. Case 4 changes
    // the hair and keeps the eyes; case 18 changes the eyes and keeps the hair.
    L.hair = Color::rgb(110, 70, 40);
    L.eyes = Color::rgb(50, 110, 210);
    L.hairStyle = Hair::Spiky;
    // Takes three channels and leaves any further argument of Color::rgb at its default, so the
    // table below stays a list of plain triples.
    auto rgb = [](int r, int g, int b) { return Color::rgb(r, g, b); };
    // The break at the end of a case matters: without it the next armor's assignments would run as
    // well and overwrite main and the rest. Cases with neither plate nor robe give second a
    // colour; the plated ones and the robe leave second at its default.
    switch (armor) {
        // No hat is chosen here, nor in cases 5 and 17, so for these three the hat stays at the
        // default of Look.
        case 0:  // traveller's cloth
            L.main = rgb(160, 110, 65);
            L.second = rgb(90, 75, 70);
            L.trim = rgb(200, 160, 90);
            break;
        case 1:  // leather vest
            L.main = rgb(125, 85, 55);
            L.second = rgb(70, 60, 55);
            // hat picks the shape and hatColor its colour. Bandanas and hoods get a hatColor but
            // no hatTrim throughout this file; most other shapes are given both.
            L.hat = Hat::Bandana;
            L.hatColor = rgb(210, 50, 50);
            break;
        case 2:  // chainmail
            L.main = rgb(160, 168, 180);
            // plate can stand without pauldrons, as here. In this function pauldrons do not come
            // without plate, but two mercenaries below wear them on unplated clothes, so neither
            // flag implies the other.
            L.plate = true;
            L.hat = Hat::Knight;
            L.hatColor = rgb(170, 175, 190);
            // This helmet has a grey trim of its own. The other knight helmets in this switch
            // repeat the body's trim colour, so a change to their trim has to be made in both
            // places to keep helmet and armor matched.
            L.hatTrim = rgb(120, 125, 140);
            L.trim = rgb(120, 100, 80);
            break;
        case 3:  // bronze armor
            L.main = rgb(205, 140, 70);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(150, 90, 40);
            L.hat = Hat::Knight;
            L.hatColor = rgb(210, 150, 80);
            L.hatTrim = rgb(150, 90, 40);
            break;
        case 4:  // hunter's gear
            L.main = rgb(70, 150, 75);
            L.second = rgb(90, 70, 50);
            L.hat = Hat::Feather;
            L.hatColor = rgb(60, 120, 60);
            L.hatTrim = rgb(220, 60, 60);
            L.hair = rgb(200, 150, 70);
            break;
        case 5:  // plains coat
            L.main = rgb(120, 190, 90);
            L.second = rgb(110, 90, 60);
            L.trim = rgb(250, 230, 120);
            // The flag and capeColor are set as a pair wherever a cape appears in this file. A
            // cape switched on without a colour would be left with the default one.
            L.cape = true;
            L.capeColor = rgb(230, 220, 150);
            L.hair = rgb(230, 180, 80);
            break;
        case 6:  // forest cloak
            L.main = rgb(90, 110, 60);
            L.second = rgb(70, 60, 45);
            L.hat = Hat::Hood;
            L.hatColor = rgb(50, 100, 55);
            L.cape = true;
            L.capeColor = rgb(40, 95, 55);
            break;
        case 7:  // desert travel wear
            L.main = rgb(230, 200, 140);
            L.second = rgb(170, 130, 80);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(245, 235, 210);
            L.cape = true;
            L.capeColor = rgb(200, 90, 60);
            L.trim = rgb(190, 80, 60);
            break;
        case 8:  // iron armor
            L.main = rgb(130, 135, 145);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(90, 95, 105);
            L.hat = Hat::Knight;
            L.hatColor = rgb(135, 140, 150);
            L.hatTrim = rgb(90, 95, 105);
            break;
        case 9:  // knight's armor
            L.main = rgb(225, 228, 240);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(240, 195, 70);
            L.hat = Hat::Knight;
            L.hatColor = rgb(230, 232, 245);
            L.hatTrim = rgb(240, 195, 70);
            L.cape = true;
            L.capeColor = rgb(50, 80, 190);
            // emblem is a number, not a flag; the cases here use 1 to 4, and an armor that sets
            // none keeps the default.
            L.emblem = 2;
            break;
        case 10:  // salamander leather
            L.main = rgb(220, 90, 50);
            L.second = rgb(110, 50, 40);
            L.trim = rgb(250, 190, 60);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(250, 160, 40);
            L.hair = rgb(200, 60, 40);
            L.emblem = 4;
            break;
        case 11:  // frost armor
            L.main = rgb(150, 210, 245);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(235, 250, 255);
            L.hat = Hat::Knight;
            L.hatColor = rgb(180, 225, 250);
            L.hatTrim = rgb(235, 250, 255);
            L.hair = rgb(230, 240, 250);
            L.emblem = 3;
            break;
        case 12:  // sailor's coat
            L.main = rgb(40, 60, 130);
            L.second = rgb(240, 240, 240);
            L.trim = rgb(240, 200, 70);
            L.hat = Hat::Beret;
            L.hatColor = rgb(245, 245, 250);
            L.hatTrim = rgb(40, 60, 130);
            L.cape = true;
            L.capeColor = rgb(235, 235, 240);
            break;
        case 13:  // sky-island flying suit
            L.main = rgb(150, 100, 60);
            L.second = rgb(90, 70, 50);
            L.trim = rgb(230, 220, 200);
            // A circlet is given two colours: hatTrim, here the same brown as second, and
            // hatColor, a bright accent that differs from the other colours of the costume.
            L.hat = Hat::Circlet;
            L.hatColor = rgb(120, 210, 255);
            L.hatTrim = rgb(90, 70, 50);
            L.cape = true;
            L.capeColor = rgb(230, 60, 60);
            break;
        case 14:  // fortress heavy armor
            L.main = rgb(110, 100, 95);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(190, 110, 60);
            L.hat = Hat::Knight;
            L.hatColor = rgb(110, 100, 95);
            L.hatTrim = rgb(190, 110, 60);
            break;
        case 15:  // star armor
            L.main = rgb(50, 50, 110);
            L.plate = true;
            L.trim = rgb(250, 230, 130);
            L.emblem = 1;
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(250, 230, 130);
            L.hatColor = rgb(170, 160, 255);
            L.cape = true;
            L.capeColor = rgb(90, 70, 180);
            break;
        case 16:  // marsh protective suit
            L.main = rgb(120, 170, 80);
            L.second = rgb(80, 110, 60);
            L.hat = Hat::Hood;
            L.hatColor = rgb(100, 140, 70);
            L.trim = rgb(230, 220, 60);
            L.emblem = 3;
            break;
        case 17:  // lantern-light kimono
            L.main = rgb(200, 50, 60);
            // The one armor that sets robe. It leaves second alone and also replaces two of the
            // three features set before the switch, the hairstyle and the hair colour, while the
            // eyes stay blue.
            L.robe = true;
            L.trim = rgb(250, 200, 80);
            L.hairStyle = Hair::Ponytail;
            L.hair = rgb(40, 30, 40);
            L.emblem = 4;
            break;
        case 18:  // thunder god armor
            L.main = rgb(250, 210, 60);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(60, 60, 90);
            L.hat = Hat::Horned;
            L.hatColor = rgb(70, 70, 100);
            // The scheme is crossed over here: hatTrim repeats main (250, 210, 60), while the
            // helmet takes a dark tone near trim and the cape. Recolouring main alone would break
            // the match with the horned helmet.
            L.hatTrim = rgb(250, 210, 60);
            L.cape = true;
            L.capeColor = rgb(70, 70, 110);
            L.eyes = rgb(255, 230, 60);
            break;
        case 19:  // deep-sea scale
            L.main = rgb(40, 150, 160);
            L.plate = true;
            L.trim = rgb(240, 200, 90);
            L.hat = Hat::Circlet;
            L.hatColor = rgb(255, 120, 150);
            L.hatTrim = rgb(240, 200, 90);
            L.hair = rgb(40, 90, 120);
            break;
        case 20:  // bone armor
            L.main = rgb(235, 228, 210);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(120, 110, 100);
            L.hat = Hat::Horned;
            L.hatColor = rgb(230, 222, 205);
            L.hatTrim = rgb(120, 110, 100);
            L.eyes = rgb(120, 255, 200);
            // glowEyes is separate from the eye colour. The two armors that set it, this one and
            // case 22, also replace the hero's blue with a brighter colour.
            L.glowEyes = true;
            break;
        case 21:  // angel's armor
            L.main = rgb(250, 250, 255);
            L.plate = true;
            L.hat = Hat::Halo;
            // The halo is given a hatTrim and no hatColor, and so is the crown in the default
            // case; for both, hatColor stays at the default.
            L.hatTrim = rgb(255, 225, 90);
            L.wings = true;
            L.wingColor = rgb(255, 255, 255);
            L.hair = rgb(250, 225, 130);
            L.trim = rgb(255, 215, 90);
            break;
        case 22:  // shadow cloak
            L.main = rgb(45, 40, 70);
            L.second = rgb(35, 30, 55);
            L.hat = Hat::Hood;
            L.hatColor = rgb(40, 35, 65);
            L.cape = true;
            L.capeColor = rgb(70, 40, 110);
            L.eyes = rgb(200, 120, 255);
            L.glowEyes = true;
            break;
        case 23:  // armor of time
            L.main = rgb(190, 150, 80);
            L.plate = true;
            L.trim = rgb(110, 230, 220);
            L.emblem = 4;
            L.hat = Hat::Knight;
            L.hatColor = rgb(180, 140, 80);
            L.hatTrim = rgb(110, 230, 220);
            L.cape = true;
            L.capeColor = rgb(50, 120, 130);
            break;
        case 24:  // dragon king armor
            L.main = rgb(45, 130, 85);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(230, 190, 70);
            L.hat = Hat::Horned;
            L.hatColor = rgb(40, 115, 75);
            L.hatTrim = rgb(230, 190, 70);
            // tailColor repeats main (45, 130, 85), so the tail looks like part of the scales of
            // the armor. Change the two together.
            L.tail = true;
            L.tailColor = rgb(45, 130, 85);
            L.eyes = rgb(240, 180, 40);
            break;
        case 25:  // armor of the legendary hero
            L.main = rgb(70, 110, 220);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(250, 210, 80);
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(250, 210, 80);
            L.hatColor = rgb(80, 200, 255);
            L.cape = true;
            L.capeColor = rgb(230, 50, 70);
            L.emblem = 1;
            break;
        // Index 26 lands here, and so does any value outside 0 to 25, negative ones included. A
        // new armor needs a case of its own above, otherwise it wears this golden set.
        default:  // golden holy armor
            L.main = rgb(250, 210, 80);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(255, 250, 230);
            L.hat = Hat::Crown;
            L.hatTrim = rgb(255, 230, 120);
            L.cape = true;
            L.capeColor = rgb(250, 250, 255);
            L.wings = true;
            L.wingColor = rgb(255, 230, 140);
            L.emblem = 2;
            L.hair = rgb(255, 230, 150);
            break;
    }
    // The caller receives its own copy and may recolour it without affecting what the next call
    // returns.
    return L;
}

// The thirteen mercenaries before armor, as the mercenary master data names them.
chibi::Look mercenaryLook(int m) {
    // Unlike in heroLook, nothing is assigned before the switch. A mercenary who sets no hair,
    // eyes or hairStyle gets the defaults of Look, not the hero's brown, blue and spiky features.
    chibi::Look L;
    auto rgb = [](int r, int g, int b) { return Color::rgb(r, g, b); };
    // Cases 0 to 11 are spelled out and 12 is the default. Two of them, 4 and 6, choose no hat,
    // which leaves the hairstyle to tell them apart.
    switch (m) {
        case 0:  // Brugg, the veteran knight
            L.main = rgb(150, 160, 175);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(200, 60, 60);
            L.hat = Hat::Knight;
            L.hatColor = rgb(160, 170, 185);
            L.hatTrim = rgb(200, 60, 60);
            L.beard = true;
            L.hair = rgb(150, 110, 70);
            L.cape = true;
            L.capeColor = rgb(190, 50, 50);
            break;
        case 1:  // Fei'er, the thief
            L.main = rgb(120, 85, 60);
            L.second = rgb(60, 50, 60);
            L.hairStyle = Hair::Ponytail;
            L.hair = rgb(110, 70, 150);
            L.eyes = rgb(150, 90, 200);
            L.trim = rgb(200, 160, 90);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(60, 50, 70);
            break;
        case 2:  // Ilsa, the storm mage
            L.main = rgb(60, 110, 210);
            L.robe = true;
            L.hairStyle = Hair::Long;
            L.hair = rgb(200, 230, 255);
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(255, 220, 60);
            L.hatColor = rgb(120, 220, 255);
            L.eyes = rgb(80, 180, 255);
            L.trim = rgb(255, 220, 60);
            L.emblem = 1;
            break;
        case 3:  // Gode, the miner with the axe
            L.main = rgb(150, 110, 70);
            L.second = rgb(90, 70, 55);
            L.hat = Hat::Bandana;
            L.hatColor = rgb(200, 150, 50);
            L.beard = true;
            L.hair = rgb(210, 110, 50);
            // Pauldrons over unplated clothes, as also in case 9: there is a second colour for the
            // clothes, and trim is a metal grey.
            L.pauldrons = true;
            L.trim = rgb(160, 160, 170);
            // skin is assigned for two mercenaries, here and in case 8, and for none of the hero's
            // armors; everyone else keeps the default tone.
            L.skin = rgb(240, 200, 170);
            break;
        case 4:  // Xiao Lian, the fist fighter
            L.main = rgb(220, 60, 60);
            L.second = rgb(60, 40, 40);
            L.hairStyle = Hair::Twin;
            L.hair = rgb(40, 30, 40);
            L.trim = rgb(250, 200, 70);
            L.eyes = rgb(180, 60, 60);
            break;
        case 5:  // Tiger, the lancer of the beast folk
            L.main = rgb(235, 150, 60);
            L.second = rgb(90, 70, 50);
            L.hat = Hat::CatEars;
            // Ears, hair and tail share (240, 160, 60) so that they read as one coat of fur; main
            // is a slightly different orange to keep the clothes apart from it. A new fur colour
            // has to be entered three times.
            L.hatColor = rgb(240, 160, 60);
            L.hatTrim = rgb(255, 235, 210);
            L.hair = rgb(240, 160, 60);
            L.tail = true;
            L.tailColor = rgb(240, 160, 60);
            L.eyes = rgb(90, 180, 90);
            L.trim = rgb(60, 50, 40);
            break;
        case 6:  // Seren, the wandering swordsman
            L.main = rgb(60, 80, 140);
            L.second = rgb(40, 40, 60);
            L.hairStyle = Hair::Ponytail;
            L.hair = rgb(30, 30, 45);
            L.trim = rgb(220, 220, 230);
            break;
        case 7:  // Nova, the star witch
            L.main = rgb(60, 50, 120);
            L.robe = true;
            L.hat = Hat::Wizard;
            L.hatColor = rgb(50, 40, 100);
            L.hatTrim = rgb(250, 210, 80);
            L.hair = rgb(180, 120, 230);
            L.hairStyle = Hair::Long;
            L.eyes = rgb(250, 200, 70);
            L.emblem = 1;
            L.trim = rgb(250, 210, 80);
            break;
        case 8:  // Ez, the clockwork automaton
            L.skin = rgb(210, 180, 120);
            L.main = rgb(190, 150, 70);
            L.second = rgb(120, 100, 60);
            // Bald, so no hair colour is given. The metal look comes from a brass skin tone
            // together with plate, and from glowEyes with a pale blue that is close to the
            // circlet's hatColor.
            L.hairStyle = Hair::Bald;
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(120, 100, 60);
            L.hatColor = rgb(120, 240, 255);
            L.eyes = rgb(90, 230, 255);
            L.glowEyes = true;
            L.plate = true;
            L.emblem = 3;
            L.trim = rgb(140, 120, 80);
            break;
        case 9:  // Barton, the gunner
            L.main = rgb(110, 90, 70);
            L.second = rgb(60, 60, 70);
            L.hat = Hat::Beret;
            L.hatColor = rgb(180, 50, 50);
            L.hatTrim = rgb(250, 210, 80);
            L.hair = rgb(60, 40, 30);
            L.pauldrons = true;
            L.trim = rgb(200, 170, 90);
            L.beard = true;
            break;
        case 10:  // Setsuka, the ice lancer
            L.main = rgb(150, 200, 240);
            L.plate = true;
            // Plate and second are both set here, as in case 8. The habit of heroLook, where
            // plated armors leave second alone, does not hold for mercenaries.
            L.second = rgb(70, 90, 130);
            L.hairStyle = Hair::Long;
            L.hair = rgb(230, 240, 255);
            L.eyes = rgb(70, 150, 230);
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(200, 240, 255);
            L.hatColor = rgb(120, 220, 255);
            L.trim = rgb(230, 245, 255);
            break;
        case 11:  // Gran, the dragon knight
            L.main = rgb(190, 50, 50);
            L.plate = true;
            L.pauldrons = true;
            L.trim = rgb(240, 190, 60);
            L.hat = Hat::Horned;
            L.hatColor = rgb(170, 40, 45);
            L.hatTrim = rgb(240, 190, 60);
            L.tail = true;
            // The tail again repeats main, as for the dragon king armor above. No hair colour or
            // style is set in this case, so both are the defaults.
            L.tailColor = rgb(190, 50, 50);
            L.eyes = rgb(240, 170, 40);
            break;
        // Index 12, and any index outside 0 to 11, ends up here. A further mercenary has to be
        // added as a case above this branch.
        default:  // Aurelia, the paladin of dawn
            L.main = rgb(245, 245, 250);
            L.plate = true;
            L.hat = Hat::Circlet;
            L.hatTrim = rgb(250, 200, 70);
            L.hatColor = rgb(90, 160, 255);
            L.hairStyle = Hair::Long;
            L.hair = rgb(250, 220, 120);
            L.trim = rgb(250, 200, 70);
            L.emblem = 2;
            L.cape = true;
            L.capeColor = rgb(60, 100, 200);
            break;
    }
    return L;
}

}  // namespace gen
