// Particle emitters: reading particle-designer property lists, simulating and drawing the particles.
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Trig.h"
#include "scene/EmbeddedPicture.h"
#include "scene/PropertyList.h"

namespace pf {

namespace {

// The sparkles of a purchase need a few dozen particles; a definition asking for more is not one.
constexpr int MAX_PARTICLES = 5000;
// Base64 of a small picture; a whole definition file is a few kilobytes.
constexpr size_t MAX_EMBEDDED_TEXT = 1u << 20;
// Multiplying by this turns degrees, the unit of every angle read from the plist, into the radians
// passed to cosine() and sine().
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

// A uniform value in [-1, 1] from the platform generator.
float minusOneToOne() { return randomUnit() * 2.0f - 1.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Keeps the trailing slash so that a file name can be appended directly: "fx/star.plist" gives
// "fx/", and "star.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Each channel falls back on its own, so a plist may give "startColorRed" alone and the other
// three keep the fallback's values.
Color4F readColor(const plist::Value& d, const std::string& prefix, const Color4F& fallback) {
    return Color4F{float(d.numberAt(prefix + "Red", fallback.r)), float(d.numberAt(prefix + "Green", fallback.g)),
                   float(d.numberAt(prefix + "Blue", fallback.b)), float(d.numberAt(prefix + "Alpha", fallback.a))};
}

// A soft white dot made in memory, for emitters whose picture cannot be had.
Texture2D* whiteDot() {
    // Made on first use and then shared by each emitter that needs it.
    static Texture2D* dot = nullptr;
    if (dot) return dot;
    constexpr int N = 16;
    std::vector<unsigned char> rgba(N * N * 4);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Distances are measured from pixel centres and scaled so that the picture's edge lies
            // at 1. For x = 7, dx is (7.5 - 8) / 8 = -0.0625.
            const float dx = (float(x) + 0.5f - N / 2.0f) / (N / 2.0f), dy = (float(y) + 0.5f - N / 2.0f) / (N / 2.0f);
            // Alpha falls linearly from the centre and is clamped to 0 in the corners. Pixel (7,
            // 7) is about 0.088 from the centre, giving alpha 232; pixel (0, 0) is about 1.33
            // away, giving 0.
            const float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            unsigned char* p = &rgba[size_t(y * N + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * 255.0f));
        }
    }
    dot = Texture2D::createFromPixels("particle:white-dot", N, N, std::move(rgba));
    dot->retain(); // kept for the life of the process
    return dot;
}

// The picture held in textureImageData, decoded once per plist path.
Texture2D* embeddedTexture(const std::string& plistPath, const std::string& base64, std::string& error) {
    // The map is never deleted, so its textures stay referenced for the whole run and the raw
    // pointers returned here remain valid. The key is the path alone: once a picture is stored,
    // later base64 text for the same path is not looked at.
    static auto* decoded = new std::unordered_map<std::string, RefPtr<Texture2D>>();
    if (auto it = decoded->find(plistPath); it != decoded->end()) return it->second.get();
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // A failure is not remembered, so the next load of the same plist decodes again and reports
    // its error again.
    if (!decodeEmbeddedPicture(base64, width, height, rgba, error)) return nullptr;
    Texture2D* texture = Texture2D::createFromPixels(plistPath + "#textureImageData", width, height, std::move(rgba));
    if (texture) decoded->emplace(plistPath, texture);
    return texture;
}

} // namespace

// Values are gathered in a local config and copied to the caller only at the end. Every rejection
// also comes before the texture is touched, so on false both out and texture are as the caller
// left them. A missing or unreadable picture is not a failure: the white dot stands in.
bool parseParticleFile(const std::string& plistPath, ParticleConfig& out, RefPtr<Texture2D>& texture) {
    // Logs the reason and returns false, so that each check below can report and leave in one
    // statement.
    auto fail = [&](const std::string& why) {
        logError("Particles", "\"" + plistPath + "\": " + why);
        return false;
    };
    std::string xml;
    if (!FileUtils::getInstance().readFile(plistPath, xml)) return fail("cannot be read");
    plist::Value d;
    std::string error;
    if (!plist::parse(xml, d, error)) return fail(error);
    if (!d.isDict()) return fail("the top level is not a dictionary");
    // Only these two keys are required; the others have defaults.
    for (const char* key : {"maxParticles", "particleLifespan"}) {
        if (!d.find(key)) return fail(std::string("no ") + key);
    }

    ParticleConfig c;
    const double emitterType = d.numberAt("emitterType", 0);
    // Compared as a double before the cast, so 0.5 is rejected instead of being truncated to 0.
    if (emitterType != 0 && emitterType != 1) return fail("unknown emitterType " + std::to_string(emitterType));
    c.emitterType = int(emitterType);
    const double maxParticles = d.numberAt("maxParticles");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // bound also keeps the cast to int and the later reserve() within reason.
    if (!(maxParticles >= 0 && maxParticles <= MAX_PARTICLES))
        return fail("maxParticles " + std::to_string(maxParticles) + " is outside 0 to " +
                    std::to_string(MAX_PARTICLES));
    c.maxParticles = int(maxParticles);
    // A negative duration means endless emission: update() tests the elapsed time only when the
    // duration is 0 or more.
    c.duration = float(d.numberAt("duration", -1));
    c.angle = float(d.numberAt("angle"));
    c.angleVariance = float(d.numberAt("angleVariance"));
    c.speed = float(d.numberAt("speed"));
    c.speedVariance = float(d.numberAt("speedVariance"));
    c.life = float(d.numberAt("particleLifespan"));
    c.lifeVariance = float(d.numberAt("particleLifespanVariance"));
    c.startSize = float(d.numberAt("startParticleSize"));
    c.startSizeVariance = float(d.numberAt("startParticleSizeVariance"));
    // A negative finish size makes emitParticle() keep the start size for the particle's whole
    // life.
    c.endSize = float(d.numberAt("finishParticleSize", -1));
    c.endSizeVariance = float(d.numberAt("finishParticleSizeVariance"));
    c.startColor = readColor(d, "startColor", Color4F{1, 1, 1, 1});
    c.startColorVariance = readColor(d, "startColorVariance", Color4F{0, 0, 0, 0});
    c.endColor = readColor(d, "finishColor", Color4F{1, 1, 1, 0});
    c.endColorVariance = readColor(d, "finishColorVariance", Color4F{0, 0, 0, 0});
    c.gravity = Vec2(float(d.numberAt("gravityx")), float(d.numberAt("gravityy")));
    c.sourcePositionVariance =
        Vec2(float(d.numberAt("sourcePositionVariancex")), float(d.numberAt("sourcePositionVariancey")));
    c.radialAccel = float(d.numberAt("radialAcceleration"));
    c.radialAccelVariance = float(d.numberAt("radialAccelVariance"));
    c.tangentialAccel = float(d.numberAt("tangentialAcceleration"));
    c.tangentialAccelVariance = float(d.numberAt("tangentialAccelVariance"));
    c.maxRadius = float(d.numberAt("maxRadius"));
    c.maxRadiusVariance = float(d.numberAt("maxRadiusVariance"));
    c.minRadius = float(d.numberAt("minRadius"));
    c.minRadiusVariance = float(d.numberAt("minRadiusVariance"));
    c.rotatePerSecond = float(d.numberAt("rotatePerSecond"));
    c.rotatePerSecondVariance = float(d.numberAt("rotatePerSecondVariance"));
    c.rotationStart = float(d.numberAt("rotationStart"));
    c.rotationStartVariance = float(d.numberAt("rotationStartVariance"));
    c.rotationEnd = float(d.numberAt("rotationEnd"));
    c.rotationEndVariance = float(d.numberAt("rotationEndVariance"));
    c.emissionRate = float(d.numberAt("emissionRate", 0));
    // Without a rate, emission is spread so that about maxParticles are alive at once: 100
    // particles living 2 seconds give 50 per second. With a lifespan of 0 as well, the rate stays
    // 0 and nothing is emitted.
    if (c.emissionRate <= 0 && c.life > 0) c.emissionRate = float(c.maxParticles) / c.life;
    c.blendSource = int(d.numberAt("blendFuncSource", 770));
    c.blendDestination = int(d.numberAt("blendFuncDestination", 771));
    c.textureFileName = d.stringAt("textureFileName");
    const std::string embedded = d.stringAt("textureImageData");
    c.hasEmbeddedTexture = !embedded.empty();
    // Checked even when textureFileName will supply the picture, and before any decoding is
    // attempted.
    if (embedded.size() > MAX_EMBEDDED_TEXT)
        return fail("textureImageData holds " + std::to_string(embedded.size()) + " characters (at most " +
                    std::to_string(MAX_EMBEDDED_TEXT) + ")");

    texture.reset();
    if (!c.textureFileName.empty()) {
        // The picture lies beside the plist; the cache logs when it is missing.
        texture = TextureCache::getInstance().addImage(folderOf(plistPath) + c.textureFileName);
    }
    // The separate file wins; the embedded picture is decoded only when there is no file name or
    // the file gave no texture.
    if (!texture && c.hasEmbeddedTexture) {
        std::string why;
        texture = embeddedTexture(plistPath, embedded, why);
        if (!texture)
            logWarn("Particles", "\"" + plistPath + "\": textureImageData unreadable (" + why + "); using a white dot");
    } else if (!texture) {
        logWarn("Particles", "\"" + plistPath + "\": no usable texture; using a white dot");
    }
    if (!texture) texture = whiteDot();
    out = c;
    return true;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

// Returns an emitter even when the plist is rejected, so callers get a node to place. It is
// autoreleased: a caller that doesn't add it to a parent must retain it to keep it.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistPath) {
    auto* system = new ParticleSystemQuad();
    // A definition that cannot be read (the parser has said why) leaves an emitter that emits nothing.
    if (!system->initWithFile(plistPath)) {
        system->config_ = ParticleConfig{};
        system->config_.duration = 0;
        system->texture_ = whiteDot();
        system->plistPath_ = plistPath;
        // Inactive and without particles, it already counts as finished: with autoRemoveOnFinish_
        // set, its first update() takes it out of its parent.
        system->active_ = false;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistPath) {
    if (!parseParticleFile(plistPath, config_, texture_)) return false;
    plistPath_ = plistPath;
    // update() never emits beyond maxParticles, so with this room set aside emission does not
    // reallocate.
    particles_.reserve(size_t(config_.maxParticles));
    resetSystem();
    return true;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    // The timer may have outlived an earlier exit, for example after a removal without cleanup,
    // and is then left as it is.
    if (!isScheduled("update")) scheduleUpdate();
}

// Starts over from time 0 and drops the live particles at once, unlike stopSystem(), which lets
// them live out their time.
void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Ends emission only. update() goes on moving the remaining particles, and finish() can run once
// the last one is gone.
void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystemQuad::emitParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    // A lifespan of 1 with variance 0.25 gives 0.75 to 1.25 seconds. A negative result becomes 0,
    // and such a particle is dropped in the same update() that emitted it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * minusOneToOne());
    p.pos = Vec2(c.sourcePositionVariance.x * minusOneToOne(), c.sourcePositionVariance.y * minusOneToOne());
    p.startPos = Vec2::ZERO;

    // Clamped here so that the rates of change below are worked out between colours that can be
    // shown: 0.9 with variance 0.3 gives 0.6 to 1.
    auto vary = [](float base, float variance) { return clamp01(base + variance * minusOneToOne()); };
    Color4F start{vary(c.startColor.r, c.startColorVariance.r), vary(c.startColor.g, c.startColorVariance.g),
                  vary(c.startColor.b, c.startColorVariance.b), vary(c.startColor.a, c.startColorVariance.a)};
    Color4F end{vary(c.endColor.r, c.endColorVariance.r), vary(c.endColor.g, c.endColorVariance.g),
                vary(c.endColor.b, c.endColorVariance.b), vary(c.endColor.a, c.endColorVariance.a)};
    // The divisor for every per-second change below; 1 replaces a zero lifetime to avoid dividing
    // by zero.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    // Alpha going from 1 to 0 over 2 seconds changes by -0.5 per second.
    p.deltaColor =
        Color4F{(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * minusOneToOne());
    if (c.endSize < 0) {
        p.deltaSize = 0; // -1: keeps its start size
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * minusOneToOne());
        p.deltaSize = (endSize - p.size) / ttl;
    }

    p.rotation = c.rotationStart + c.rotationStartVariance * minusOneToOne();
    // The end angle gets its own random variation, and the start angle already chosen is then
    // subtracted from it.
    p.deltaRotation = (c.rotationEnd + c.rotationEndVariance * minusOneToOne() - p.rotation) / ttl;

    const float angle = (c.angle + c.angleVariance * minusOneToOne()) * DEG;
    if (c.emitterType == 0) {
        const float speed = c.speed + c.speedVariance * minusOneToOne();
        // Type 0 moves freely: the angle gives the initial direction, and update() then bends the
        // velocity with gravity and the two accelerations.
        p.dir = Vec2(cosine(angle), sine(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * minusOneToOne();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * minusOneToOne();
    } else {
        // Type 1 circles the emitter, starting at maxRadius and reaching minRadius at the end of
        // its life: 100 to 20 over 2 seconds is -40 per second.
        const float startRadius = c.maxRadius + c.maxRadiusVariance * minusOneToOne();
        const float endRadius = c.minRadius + c.minRadiusVariance * minusOneToOne();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = angle;
        // Holds radians per second despite its name, because of the DEG factor; update() adds it
        // to the angle, also in radians, without converting.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * minusOneToOne()) * DEG;
        // Replaces the position chosen above, so sourcePositionVariance has no effect on this
        // type.
        p.pos = Vec2(cosine(angle), sine(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    const size_t capacity = size_t(config_.maxParticles);
    if (active_ && config_.emissionRate > 0) {
        const float rate = 1.0f / config_.emissionRate;
        // Time spent at full capacity is not saved up, so a freed place doesn't set off a burst
        // for the whole wait.
        if (particles_.size() < capacity) emitCounter_ += dt;
        // Emits one particle per whole interval and carries the rest over. At 50 per second the
        // interval is 0.02: a frame of 0.05 emits two and leaves 0.01 for the next.
        while (particles_.size() < capacity && emitCounter_ > rate) {
            emitParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so the frame in which the duration runs out still emits its
        // share.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    } else if (active_) {
        // An emitter with no rate still has to run out its duration, or it would stay active and
        // never reach finish().
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    // Particles emitted just above are aged and moved by the full dt as well. The index advances
    // only past a survivor, since a removal puts an unprocessed particle in the same slot.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Swap with the last: no allocation, order does not matter.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (config_.emitterType == 0) {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly on the emitter's origin has no outward direction, and dividing by
            // its length would spoil its position for good.
            if (len > 0) radial = p.pos / len;
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            // Velocity is updated before position, so the new velocity already counts in this
            // frame. From rest, a gravity of -100 over 0.1 seconds gives a velocity of -10 and a
            // move of -1.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Recomputed from angle and radius each frame, so rounding errors don't build up in
            // the position itself.
            p.pos = Vec2(cosine(p.angle), sine(p.angle)) * p.radius;
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for the last particle to fade, and stays the final step because finish() takes the
    // node out of the tree.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_) finish();
}

void ParticleSystemQuad::finish() {
    unscheduleUpdate();
    if (!parent_) return;
    // Removed now, freed at the end of the frame: this timer callback may still be on the stack.
    retain();
    // The parent's reference goes here; the retain() above keeps the object alive through the
    // call, and autorelease() then balances it.
    removeFromParent();
    autorelease();
}

void ParticleSystemQuad::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty()) return;
    // The visit values already include what cascades from the parents. They are worked out at the
    // start of visit(), so draw() relies on being called from there.
    const float opacity = float(getVisitOpacity()) / 255.0f;
    const Color3B tint = getVisitColor();
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    // Only the destination factor decides: 1 gives additive blending, and any other value, the
    // default 771 included, gives alpha blending.
    cmd.blend = config_.blendDestination == 1 ? BlendMode::Additive : BlendMode::Alpha;
    cmd.texture = texture_.get();
    cmd.source = Rect(Vec2::ZERO, texture_->getContentSize());
    cmd.globalZ = globalZOrder_;
    // One command is reused for all particles; only its size, transform and colour are set anew
    // for each.
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        cmd.size = Size(p.size, p.size);
        // The quad turns clockwise about its centre, which sits on the particle.
        const float half = p.size * 0.5f;
        // Unrotated particles skip the trigonometry.
        const float cs = p.rotation == 0 ? 1.0f : cosine(p.rotation * DEG);
        const float sn = p.rotation == 0 ? 0.0f : sine(p.rotation * DEG);
        AffineTransform at;
        at.a = cs;
        at.b = -sn;
        at.c = sn;
        at.d = cs;
        // Shifts the quad so that its centre (half, half) lands on the particle. For size 10
        // turned by 90 degrees, cs is 0 and sn is 1, so the origin corner goes to pos + (-5, 5).
        at.tx = p.pos.x - (cs * half + sn * half);
        at.ty = p.pos.y - (-sn * half + cs * half);
        // The particle's own placement applies first, then the node's. Positions are kept in node
        // space, so live particles move along with the emitter.
        cmd.toWorld = at.then(nodeToWorld);
        auto channel = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
        // The tint scales the colour channels and the node's opacity scales alpha alone: alpha 0.5
        // at a visit opacity of 128 comes out as 64.
        cmd.color = Color4B{channel(p.color.r * float(tint.r) / 255.0f), channel(p.color.g * float(tint.g) / 255.0f),
                            channel(p.color.b * float(tint.b) / 255.0f), channel(p.color.a * opacity)};
        list.addQuad(cmd);
    }
}

} // namespace pf
