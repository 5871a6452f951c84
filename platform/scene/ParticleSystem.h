// A particle emitter read from a particle-designer property list, simulated every frame.
#pragma once
#include <vector>

#include "base/RefPtr.h"
#include "render/DrawList.h"
#include "scene/Node.h"
#include "render/Texture.h"

namespace pf {

struct ParticleConfig {
    int emitterType = 0; // 0 gravity, 1 radial
    int maxParticles = 0;
    float duration = -1; // -1: for ever
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    float life = 0, lifeVariance = 0;
    float startSize = 0, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    Vec2 gravity, sourcePositionVariance;
    float radialAccel = 0, radialAccelVariance = 0, tangentialAccel = 0, tangentialAccelVariance = 0;
    // Radial mode (emitterType 1): particles circle the emitter, radius going from max to min.
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;                                       // degrees
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0; // degrees, clockwise
    float emissionRate = 0;                        // particles per second (maxParticles / life when absent)
    int blendSource = 770, blendDestination = 771; // GL blend factors
    std::string textureFileName;                   // beside the plist
    bool hasEmbeddedTexture = false;
};

// Reads a particle property list; false (and a log line naming the file) when it is missing or malformed.
bool parseParticleFile(const std::string& plistPath, ParticleConfig& out, RefPtr<Texture2D>& texture);

class ParticleSystemQuad : public Node {
public:
    static ParticleSystemQuad* create(const std::string& plistPath);
    bool initWithFile(const std::string& plistPath);

    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void resetSystem(); // starts emitting again from the beginning
    void stopSystem();  // no new particles; living ones finish
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    const ParticleConfig& getConfig() const { return config_; }
    // Advances the simulation; particles live in the emitter's own space (they move with it).
    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    const char* getDumpClassName() const override { return "ParticleSystemQuad"; }
    std::string getDumpPicture() const override { return plistPath_; }

    struct Particle {
        Vec2 pos, dir, startPos;
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, timeToLive = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0; // radial mode (radians)
        float rotation = 0, deltaRotation = 0;                              // the quad's own turn (degrees)
    };

protected:
    ParticleSystemQuad();
    void emitParticle();
    void finish(); // auto-removal once emitting has stopped and the last particle has died
    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::string plistPath_;
    std::vector<Particle> particles_;
    float elapsed_ = 0, emitCounter_ = 0;
    bool active_ = true, autoRemoveOnFinish_ = false;
};

} // namespace pf
