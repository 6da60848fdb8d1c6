#pragma once
// A particle emitter loaded from a particle plist with the usual emitter keys:
// maxParticles (at most 10000), duration (−1 forever), emitterType (0 gravity, 1 radius), angle,
// speed, particleLifespan, start/finish colour and size, rotation, source position variance,
// gravity, radial and tangential acceleration, min/max radius and rotatePerSecond, each
// with its "Variance"; textureFileName (beside the plist) and blendFuncSource/Destination.
// Particles live in the emitter's own space and move with it. The emitter runs while it
// is on stage; with auto-remove it leaves its parent once it has stopped and its last
// particle has died. Its random draws come from a generator of its own, so decorative
// effects never shift the game's random sequence.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class PlistValue;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plist);
    bool initWithFile(const std::string& plist);
    // From an already read plist; `directory` is where the texture is looked for.
    bool initWithPlist(const PlistValue& plist, const std::string& directory);

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    int getMaxParticles() const { return max_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return rate_; }
    void setEmissionRate(float perSecond) { rate_ = perSecond; }

    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toPixels) override;
    void onEnter() override;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float radial = 0, tangential = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        float color[4] = {1, 1, 1, 1};
        float deltaColor[4] = {0, 0, 0, 0};
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    const std::vector<Particle>& getParticles() const { return particles_; }

private:
    void emit();

    enum class Mode { Gravity, Radius };
    Mode mode_ = Mode::Gravity;
    int max_ = 0;
    float duration_ = -1;
    float rate_ = 0;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    bool removing_ = false;

    float angle_ = 90, angleVar_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float startColor_[4] = {1, 1, 1, 1}, startColorVar_[4] = {0, 0, 0, 0};
    float endColor_[4] = {1, 1, 1, 0}, endColorVar_[4] = {0, 0, 0, 0};
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Vec2 sourceVar_;
    // Gravity mode
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    // Radius mode
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Particle> particles_;
};

}  // namespace eng
