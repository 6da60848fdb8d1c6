/*
 * Reads an emitter's settings from a plist, then spawns, moves and draws its particles.
 * initWithPlist() fills the base values and their variances; emit() rolls one particle from them
 * and stores its changes as rates per second, which update() applies each frame. Particles live in
 * the node's own space and draw() applies the node's transform, so moving the node moves the
 * living ones too. Once emission has stopped and the last particle is gone, update() can take the
 * node out of its parent.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Plist.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// At most this many particles live in one emitter.
constexpr int64_t kParticleLimit = 10000;

// −1 .. 1, from a generator that is not the game's.
float spread() {
    // One sequence with a fixed seed serves all emitters, so an added or removed spread() call
    // shifts the values that follow it.
    static std::minstd_rand generator(20240601u);
    static std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return d(generator);
}

float vary(float base, float variance) {
    return base + variance * spread();
}

// The destination factor alone decides: 1 gives additive blending, and 771 or another value gives
// normal blending.
BlendMode blendFrom(int64_t source, int64_t destination) {
    // GL factors: ONE = 1, SRC_ALPHA = 770, ONE_MINUS_SRC_ALPHA = 771.
    if (destination == 1) return BlendMode::Additive;
    (void)source;
    return BlendMode::Normal;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so a file name can be appended directly: "fx/fire.plist" gives "fx/", and
    // a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* p = new ParticleSystem();
    // A missing or damaged plist still counts as success, so create() returns an empty emitter for
    // it and not nullptr.
    if (!p->initWithFile(plist)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    auto root = readPlist(plist);
    if (!root || !root->isDict()) {
        // Logged by readPlist; an emitter that shows nothing keeps callers simple.
        max_ = 0;
        active_ = false;
        return true;
    }
    std::string full = files().fullPathFor(plist);
    return initWithPlist(*root, directoryOf(full.empty() ? plist : full));
}

bool ParticleSystem::initWithPlist(const PlistValue& p, const std::string& directory) {
    auto f = [&](const char* key, float fallback = 0) { return p[key].asFloat(fallback); };
    // The game's emitters hold tens of particles; a damaged file must not reserve gigabytes.
    const int64_t wanted = p["maxParticles"].asInteger(0);
    if (wanted > kParticleLimit)
        logErrorOnce("particle-max:" + directory, "particle plist in '%s' asks for %lld particles",
                     directory.c_str(), static_cast<long long>(wanted));
    // Clamped in 64 bits before narrowing, so 5000000000 becomes 10000 instead of overflowing int,
    // and a negative count becomes 0.
    max_ = static_cast<int>(std::clamp<int64_t>(wanted, 0, kParticleLimit));
    // A negative duration means endless emission; update() compares the elapsed time only from 0
    // upwards.
    duration_ = f("duration", -1);
    mode_ = p["emitterType"].asInteger(0) == 1 ? Mode::Radius : Mode::Gravity;
    angle_ = f("angle", 90);
    angleVar_ = f("angleVariance");
    life_ = f("particleLifespan", 1);
    lifeVar_ = f("particleLifespanVariance");
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = f(("startColor" + c).c_str(), 1);
        startColorVar_[i] = f(("startColorVariance" + c).c_str());
        endColor_[i] = f(("finishColor" + c).c_str(), i == 3 ? 0.0f : 1.0f);
        endColorVar_[i] = f(("finishColorVariance" + c).c_str());
    }
    startSize_ = f("startParticleSize", 10);
    startSizeVar_ = f("startParticleSizeVariance");
    // A negative end size means the particle keeps its start size; emit() tests for it.
    endSize_ = f("finishParticleSize", -1);
    endSizeVar_ = f("finishParticleSizeVariance");
    startSpin_ = f("rotationStart");
    startSpinVar_ = f("rotationStartVariance");
    endSpin_ = f("rotationEnd");
    endSpinVar_ = f("rotationEndVariance");
    sourceVar_ = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};
    gravity_ = {f("gravityx"), f("gravityy")};
    speed_ = f("speed");
    speedVar_ = f("speedVariance");
    radialAccel_ = f("radialAcceleration");
    radialAccelVar_ = f("radialAccelVariance");
    tangentialAccel_ = f("tangentialAcceleration");
    tangentialAccelVar_ = f("tangentialAccelVariance");
    // In radius mode a particle starts at maxRadius and ends at minRadius, so it moves inwards
    // when the maximum is the larger.
    startRadius_ = f("maxRadius");
    startRadiusVar_ = f("maxRadiusVariance");
    endRadius_ = f("minRadius");
    endRadiusVar_ = f("minRadiusVariance");
    rotatePerSecond_ = f("rotatePerSecond");
    rotatePerSecondVar_ = f("rotatePerSecondVariance");
    blend_ =
        blendFrom(p["blendFuncSource"].asInteger(770), p["blendFuncDestination"].asInteger(771));
    // Without a rate in the file, it is the one that keeps the emitter full: 50 particles living 2
    // seconds need 25 per second. A lifespan of 0 gives rate 0, and update() then emits nothing.
    rate_ = p.has("emissionRate") ? f("emissionRate")
                                  : (life_ > 0 ? static_cast<float>(max_) / life_ : 0.0f);

    std::string tex = p["textureFileName"].asString();
    if (!tex.empty()) {
        // A texture next to the plist is preferred; otherwise the bare name is looked up as a
        // resource.
        std::string beside = directory + tex;
        texture_ = textures().addImage(files().exists(beside) ? beside : tex);
    } else {
        logErrorOnce("particle-texture:" + directory, "particle plist in '%s' names no texture",
                     directory.c_str());
        texture_ = Texture::placeholder();
    }
    particles_.reserve(static_cast<size_t>(max_));
    setAnchorPoint({0, 0});
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    // Only emission ends here; the living particles go on moving until their time is up.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Lets a restarted emitter remove itself again when it next runs out.
    removing_ = false;
    particles_.clear();
}

void ParticleSystem::emit() {
    Particle q;
    // A variance larger than the lifespan could make this negative. At 0 the rates below stay 0,
    // which avoids a division by zero.
    q.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
    q.position = {sourceVar_.x * spread(), sourceVar_.y * spread()};
    float start[4];
    float end[4];
    for (int i = 0; i < 4; ++i) {
        start[i] = std::clamp(vary(startColor_[i], startColorVar_[i]), 0.0f, 1.0f);
        end[i] = std::clamp(vary(endColor_[i], endColorVar_[i]), 0.0f, 1.0f);
        q.color[i] = start[i];
        // A change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
        q.deltaColor[i] = q.timeToLive > 0 ? (end[i] - start[i]) / q.timeToLive : 0.0f;
    }
    float startSize = std::max(0.0f, vary(startSize_, startSizeVar_));
    q.size = startSize;
    float endSize = endSize_ < 0 ? startSize : std::max(0.0f, vary(endSize_, endSizeVar_));
    q.deltaSize = q.timeToLive > 0 ? (endSize - startSize) / q.timeToLive : 0.0f;
    float spinStart = vary(startSpin_, startSpinVar_);
    float spinEnd = vary(endSpin_, endSpinVar_);
    q.rotation = spinStart;
    q.deltaRotation = q.timeToLive > 0 ? (spinEnd - spinStart) / q.timeToLive : 0.0f;
    float a = vary(angle_, angleVar_) * kDegToRad;
    if (mode_ == Mode::Gravity) {
        float s = vary(speed_, speedVar_);
        q.velocity = {std::cos(a) * s, std::sin(a) * s};
        q.radial = vary(radialAccel_, radialAccelVar_);
        q.tangential = vary(tangentialAccel_, tangentialAccelVar_);
    } else {
        float r0 = vary(startRadius_, startRadiusVar_);
        float r1 = vary(endRadius_, endRadiusVar_);
        q.radius = r0;
        q.deltaRadius = q.timeToLive > 0 ? (r1 - r0) / q.timeToLive : 0.0f;
        q.angle = a;
        // Holds radians per second despite the field's name, to match q.angle, which is in radians
        // too.
        q.degreesPerSecond = vary(rotatePerSecond_, rotatePerSecondVar_) * kDegToRad;
        // Replaces the random source offset set above; in radius mode the position comes from
        // angle and radius alone.
        q.position = {std::cos(a) * r0, std::sin(a) * r0};
    }
    particles_.push_back(q);
}

void ParticleSystem::update(float dt) {
    if (active_ && rate_ > 0) {
        float interval = 1.0f / rate_;
        emitCounter_ += dt;
        // Unused time carries over to the next frame. At 25 per second the interval is 0.04, so a
        // dt of 0.1 emits two particles and leaves 0.02.
        while (static_cast<int>(particles_.size()) < max_ && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        // Time saved up while the emitter is full is dropped; kept, it would release a burst as
        // soon as places came free.
        if (static_cast<int>(particles_.size()) >= max_) emitCounter_ = 0;
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& q = particles_[i];
        q.timeToLive -= dt;
        if (q.timeToLive <= 0) {
            // The last particle fills the gap, so removal is cheap but the order changes. i stays
            // where it is, because the particle moved here has not been updated yet.
            q = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            Vec2 radial;
            float len = q.position.length();
            // At the exact centre there is no outward direction, so radial stays zero and only
            // gravity acts.
            if (len > 0) radial = q.position / len;
            // The outward direction turned 90 degrees anticlockwise.
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * q.radial + tangential * q.tangential + gravity_;
            q.velocity += accel * dt;
            q.position += q.velocity * dt;
        } else {
            q.angle += q.degreesPerSecond * dt;
            q.radius += q.deltaRadius * dt;
            q.position = {std::cos(q.angle) * q.radius, std::sin(q.angle) * q.radius};
        }
        for (int c = 0; c < 4; ++c)
            q.color[c] = std::clamp(q.color[c] + q.deltaColor[c] * dt, 0.0f, 1.0f);
        q.size = std::max(0.0f, q.size + q.deltaSize * dt);
        q.rotation += q.deltaRotation * dt;
        ++i;
    }
    if (!active_ && particles_.empty() && autoRemove_ && !removing_ && getParent() != nullptr) {
        // Gone at the end of the frame: the pool holds the last reference till then.
        removing_ = true;
        // The parent's reference may be the last one, and releasing it would destroy this object
        // inside its own update(). The extra reference must therefore be taken before
        // removeFromParent().
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (particles_.empty() || !texture_ || getDisplayedOpacity() == 0) return;
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& q : particles_) {
        float h = q.size / 2;
        // Skipped particles add no vertices, so the index base further down is taken from the
        // vertex count, not from the particle's position in the list.
        if (h <= 0) continue;
        // Particle rotation is clockwise in degrees, like node rotation.
        float r = -q.rotation * kDegToRad;
        float c = std::cos(r);
        float s = std::sin(r);
        const Vec2 offsets[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // The particle's channels lie in 0 to 1, so the products fit a byte. Fractions are cut
        // off: 0.5 times 255 gives 127.
        Color4B color{static_cast<uint8_t>(q.color[0] * tint.r),
                      static_cast<uint8_t>(q.color[1] * tint.g),
                      static_cast<uint8_t>(q.color[2] * tint.b),
                      static_cast<uint8_t>(q.color[3] * opacity * 255)};
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 o = offsets[k];
            Vec2 local{q.position.x + o.x * c - o.y * s, q.position.y + o.x * s + o.y * c};
            vertices.push_back({toPixels.apply(local), color, uvs[k]});
        }
        // Two triangles share the diagonal from corner 3 to corner 1. For the second square base
        // is 4, so its indices are 7, 4, 5 and 7, 5, 6.
        for (int k : {3, 0, 1, 3, 1, 2})
            indices.push_back(base + k);
    }
    // All the particles share one texture and blend mode, so a single call can draw them.
    renderer.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()), blend_);
}

}  // namespace eng
