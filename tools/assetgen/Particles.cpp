// The particle systems: emitter plists with the common keys (emitter type, counts,
// duration, angle, speed, life, colours and sizes with their variances, gravity, blend
// functions, texture). textureFileName is relative to the plist's own folder.

#include <cstdio>
#include <map>
#include <string>

#include "tools/assetgen/Registry.h"

namespace gen {

namespace {

// Each default is one complete setting for a short burst, so a particle system only assigns what
// differs. An angle of 90 with a variance of 180 spans -90 to 270, which is the full circle:
// particles fly in every direction unless both are narrowed.
struct Emitter {
    int maxParticles = 50;
    double duration = 0.2;  // seconds; -1 runs until removed
    double angle = 90, angleVariance = 180;
    double speed = 200, speedVariance = 60;
    double lifespan = 0.6, lifespanVariance = 0.2;
    double gravityX = 0, gravityY = -200;
    double posVarX = 0, posVarY = 0;
    // Both colour arrays run red, green, blue, alpha from 0 to 1. The default finish alpha of 0
    // makes a particle fade out rather than vanish at the end of its life.
    double start[4] = {1, 1, 1, 1}, startVar[4] = {0, 0, 0, 0};
    double finish[4] = {1, 1, 1, 0}, finishVar[4] = {0, 0, 0, 0};
    double startSize = 24, startSizeVar = 8, finishSize = 4, finishSizeVar = 2;
    double rotationStart = 0, rotationStartVar = 180, rotationEnd = 0, rotationEndVar = 180;
    double radialAccel = 0, tangentialAccel = 0;
    int blendSrc = 770, blendDst = 1;  // GL_SRC_ALPHA, GL_ONE: additive glow
    std::string texture = "particle_star.png";
    std::string name;
};

// Collects every entry as a ready XML fragment and then joins them. Texture and name are inserted
// as they stand, so they must hold no characters that XML treats specially, such as & or <.
std::string plist(const Emitter& e) {
    std::map<std::string, std::string> v;
    // Both lambdas write into this one buffer. That works because each call copies the text into
    // the map before the next call overwrites it.
    char b[64];
    // %g keeps six significant digits and drops trailing zeros, so 0.08 becomes <real>0.08</real>
    // and 260.0 becomes <real>260</real>.
    auto real = [&](const char* k, double x) {
        std::snprintf(b, sizeof b, "<real>%g</real>", x);
        v[k] = b;
    };
    auto integer = [&](const char* k, int x) {
        std::snprintf(b, sizeof b, "<integer>%d</integer>", x);
        v[k] = b;
    };
    const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    integer("maxParticles", e.maxParticles);
    real("duration", e.duration);
    // Not a field of Emitter: all systems here share type 0.
    integer("emitterType", 0);
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("particleLifespan", e.lifespan);
    real("particleLifespanVariance", e.lifespanVariance);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    // The source stays at the origin; only the two variances below spread the particles around it.
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("sourcePositionVariancex", e.posVarX);
    real("sourcePositionVariancey", e.posVarY);
    for (int i = 0; i < 4; ++i) {
        // The joined key is a temporary that lives until the end of the statement, long enough for
        // the lambda to copy it into the map. For i = 0 it reads startColorRed.
        real(("startColor" + std::string(ch[i])).c_str(), e.start[i]);
        real(("startColorVariance" + std::string(ch[i])).c_str(), e.startVar[i]);
        real(("finishColor" + std::string(ch[i])).c_str(), e.finish[i]);
        real(("finishColorVariance" + std::string(ch[i])).c_str(), e.finishVar[i]);
    }
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVar);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVar);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVar);
    real("radialAcceleration", e.radialAccel);
    real("radialAccelVariance", 0);
    real("tangentialAcceleration", e.tangentialAccel);
    real("tangentialAccelVariance", 0);
    real("maxRadius", 0);
    real("maxRadiusVariance", 0);
    real("minRadius", 0);
    real("minRadiusVariance", 0);
    real("rotatePerSecond", 0);
    real("rotatePerSecondVariance", 0);
    integer("blendFuncSource", e.blendSrc);
    integer("blendFuncDestination", e.blendDst);
    v["textureFileName"] = "<string>" + e.texture + "</string>";
    v["configName"] = "<string>" + e.name + "</string>";
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The map iterates in byte order of the keys, so the text doesn't depend on the order of the
    // calls above, and the same emitter gives the same file each time.
    for (const auto& [k, val] : v)
        s += "\t<key>" + k + "</key>\n\t" + val + "\n";
    s += "</dict>\n</plist>\n";
    return s;
}

// Also used for variances, where the four numbers are spreads around the matching colour. dst must
// have room for four values.
void color(double* dst, double r, double g, double b, double a) {
    dst[0] = r;
    dst[1] = g;
    dst[2] = b;
    dst[3] = a;
}

}  // namespace

// The lambdas capture nothing and each starts from a fresh Emitter, so no setting leaks from one
// system into the next.
void registerParticles(Registry& r) {
    r.text("plist/particle_texture_tap.plist", [](const assetman::Item&) {
        Emitter e;  // a quick spray of sparks where the finger lands
        e.name = "tap";
        e.maxParticles = 18;
        e.duration = 0.08;
        e.speed = 260;
        e.speedVariance = 90;
        e.lifespan = 0.35;
        e.lifespanVariance = 0.1;
        e.gravityY = -420;
        color(e.start, 1, 0.95, 0.6, 1);
        color(e.finish, 1, 0.6, 0.2, 0);
        e.startSize = 26;
        e.finishSize = 4;
        return plist(e);
    });
    r.text("plist/skill_on_texture.plist", [](const assetman::Item&) {
        Emitter e;  // embers rising over the field while a skill runs
        e.name = "skill_on";
        e.maxParticles = 60;
        e.duration = -1;
        e.angle = 90;
        // 90 plus or minus 15 keeps the embers between 75 and 105 degrees, nearly straight up, and
        // the positive gravity below speeds them on their way.
        e.angleVariance = 15;
        e.speed = 70;
        e.speedVariance = 30;
        e.lifespan = 1.6;
        e.lifespanVariance = 0.5;
        e.gravityY = 30;
        // The variance counts to both sides, so the embers start anywhere in an area of 640 by
        // 520.
        e.posVarX = 320;
        e.posVarY = 260;
        color(e.start, 0.5, 1, 0.85, 0.9);
        // The spreads stay within 0 to 1: red runs from 0.2 to 0.8, blue from 0.7 to 1 and alpha
        // from 0.8 to 1. Green is already at 1 and gets none.
        color(e.startVar, 0.3, 0, 0.15, 0.1);
        color(e.finish, 1, 0.9, 0.4, 0);
        e.startSize = 22;
        e.finishSize = 6;
        e.texture = "particle_dot.png";
        return plist(e);
    });
    r.text("plist/goddess_particle_texture.plist", [](const assetman::Item&) {
        Emitter e;  // a trail of glitter behind the goddess
        e.name = "goddess";
        e.maxParticles = 40;
        e.duration = 20;
        e.angle = 0;
        e.angleVariance = 25;
        e.speed = 50;
        e.speedVariance = 20;
        e.lifespan = 1.2;
        e.lifespanVariance = 0.3;
        e.gravityY = -40;
        e.posVarX = 10;
        e.posVarY = 14;
        color(e.start, 1, 0.85, 0.95, 1);
        color(e.startVar, 0, 0.15, 0.05, 0);
        color(e.finish, 1, 0.95, 0.5, 0);
        e.startSize = 20;
        e.finishSize = 2;
        return plist(e);
    });
    r.text("plist/particle_texture.plist", [](const assetman::Item&) {
        Emitter e;  // the celebration burst of a new armor, avatar or relic
        e.name = "celebrate";
        e.maxParticles = 80;
        e.duration = 0.3;
        e.speed = 320;
        e.speedVariance = 120;
        e.lifespan = 1.1;
        e.lifespanVariance = 0.3;
        e.gravityY = -160;
        color(e.start, 1, 0.9, 0.5, 1);
        // Blue at 0.5 plus or minus 0.5 covers its whole range, so the sparks vary from strong
        // yellow to almost white.
        color(e.startVar, 0, 0.1, 0.5, 0);
        color(e.finish, 1, 1, 1, 0);
        e.startSize = 34;
        e.startSizeVar = 10;
        e.finishSize = 0;
        return plist(e);
    });
}

}  // namespace gen
