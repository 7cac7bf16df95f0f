/*
 * Simulates a coin fountain on the CPU over two fixed particle sets. Start builds the tables and
 * emits the particles, and the first Update moves them out of sight. A later Update reads both
 * sets, throws the coins that are due, steps and shades the live ones and writes both sets back.
 * Slot i of coins and slot i of coinParticles describe the same coin, so a particle has to keep
 * its index between reads.
 */
#include "world/coin_party.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/math.h"

namespace vt {

namespace {

// Colour channels as the particle record keeps them: clamped, then truncated
// to 8 bits.
glm::u8vec4 toBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f); }

// Equal lifetimes put the age fraction at 0. Velocity and colour keep their old values.
void park(ParticleSystem::State& p, const glm::vec3& at, float lifetime) {
  p.position = at;
  p.remainingLifetime = lifetime;
  p.startLifetime = lifetime;
}

}  // namespace

void CoinParty::Start() {
  for (ParticleSystem* system : {coinSystem.get(), glowSystem.get()}) {
    if (system == nullptr) continue;
    // With the systems at the origin and unrotated, particle positions can be mixed with world
    // positions, as Emit and the collector test do.
    system->transform().setPosition(glm::vec3(0.0f));
    system->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  frameNormals.assign(static_cast<size_t>(std::max(frameCount, 0)), glm::vec3(0.0f));
  for (int32_t i = 0; i < frameCount; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(frameCount) * 360.0f;
    // Half a turn gives the same normal: of 16 frames, frame 10 is 225 degrees, taken as 45, like
    // frame 2.
    const float theta = glm::radians(a > 180.0f ? a - 180.0f : a);
    const glm::vec3 n(std::sin(theta), 0.0f, std::cos(theta));
    // Always facing the camera (z <= 0) whichever way the coin has turned.
    frameNormals[static_cast<size_t>(i)] = glm::vec3(-n.x, 0.0f, n.z) * (n.z > 0.0f ? -1.0f : 1.0f);
  }

  parkPos = glm::vec3(-9999.0f);
  collectSqrDist = collectDistance * collectDistance;
  maxCoins = std::max(maxCoins, 0);
  // 1000 coins give 125 glows; fewer than 8 give none, which the glow step checks for.
  maxGlows = maxCoins / 8;

  // live() treats a lifetime of longLifetime - 1 or more as free, 999 by default, so maxLifetime
  // has to stay below that.
  coins.assign(static_cast<size_t>(maxCoins), Coin{0.0f, 0.0f, longLifetime});
  coinParticles.assign(static_cast<size_t>(maxCoins), ParticleSystem::State{});
  glowParticles.assign(static_cast<size_t>(maxGlows), ParticleSystem::State{});
  lights_.reserve(usedLights.size());

  auto fill = [&](ParticleSystem* system, int32_t count) {
    if (system == nullptr) return;
    // Set before Emit, so the particles start with the long lifetime and the system adds none of
    // its own to the slots.
    system->settings.emissionRate = 0.0f;
    system->settings.startLifetime = longLifetime;
    // The fixed set has to fit the system.
    system->settings.maxParticles = std::max(system->settings.maxParticles, count);
    system->Emit(count);
  };
  fill(coinSystem.get(), maxCoins);
  fill(glowSystem.get(), maxGlows);
}

// Needs both systems present, which Update checks first. Every slot becomes free, so a coin thrown
// before the first frame is dropped.
void CoinParty::parkEverything() {
  coinSystem->GetParticles(coinParticles);
  for (Coin& c : coins) c.lifetime = longLifetime;
  for (ParticleSystem::State& p : coinParticles) p.position = parkPos;
  coinSystem->SetParticles(coinParticles, maxCoins);
  glowSystem->GetParticles(glowParticles);
  for (ParticleSystem::State& p : glowParticles) p.position = parkPos;
  glowSystem->SetParticles(glowParticles, maxGlows);
}

void CoinParty::Update() {
  if (!coinSystem || !glowSystem || coins.empty() || frameNormals.empty()) return;
  if (firstFrame) {
    parkEverything();
    firstFrame = false;
    return;
  }

  coinSystem->GetParticles(coinParticles);
  glowSystem->GetParticles(glowParticles);
  const float dt = engine().time().deltaTime;

  // The fraction carries over: at 10 a second and 0.05 s frames, toEmit reaches 0.5, throws one
  // and drops to -0.5, then reaches 0 and throws none.
  toEmit += emissionRate * dt;
  while (toEmit > 0.0f) {
    Emit();
    toEmit -= 1.0f;
  }

  glm::vec3 eye(0.0f), right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
  if (const Camera* camera = Camera::main(engine())) {
    eye = camera->transform().position();
    right = camera->transform().right();
    up = camera->transform().up();
    forward = camera->transform().forward();
  }
  // A coin's centre stops half its size above the floor, the first particle's size standing for
  // all. Minus infinity makes the floor test fail at every height.
  const float floorHeight =
      floor ? floor->transform().position().y + 0.5f * coinParticles[0].size : -std::numeric_limits<float>::infinity();
  lights_.clear();
  for (const Ref<Light>& ref : usedLights) {
    const Light* l = ref.get();
    LightValues v{l ? l->transform().position() : glm::vec3(0.0f), glm::vec4(0.0f)};
    // A missing or disabled light stays all zero and adds nothing, yet still counts in share.
    if (l && l->enabled) v.colourInverseRange = glm::vec4(l->colour * l->intensity, 1.0f / l->range);
    lights_.push_back(v);
  }
  const float k = static_cast<float>(frameCount) / 360.0f;
  const float share = lights_.empty() ? 0.0f : 1.0f / static_cast<float>(lights_.size());

  for (int32_t g = 0; g < glowID; ++g) park(glowParticles[static_cast<size_t>(g)], parkPos, longLifetime);
  glowID = 0;

  const glm::vec3 collector = player ? player->transform().position() : glm::vec3(0.0f);
  for (size_t i = 0; i < coins.size(); ++i) {
    Coin& coin = coins[i];
    if (!live(coin)) continue;
    ParticleSystem::State& p = coinParticles[i];

    if ((player && glm::dot(p.position - collector, p.position - collector) < collectSqrDist) || coin.lifetime < 0.0f) {
      // Free from the next frame on; the steps below still run for it now.
      park(p, parkPos, longLifetime);
      // The step below still subtracts dt: 1000 - 0.02 is 999.98, within the margin of 1 that
      // live() allows, so the slot stays free.
      coin.lifetime = longLifetime;
    }

    coin.rotation += coin.rotationSpeed * dt;
    if (coin.rotation < 0.0f) coin.rotation += 360.0f;
    if (coin.rotation > 360.0f) coin.rotation -= 360.0f;
    coin.lifetime -= dt;

    // With 16 frames, 100 degrees gives 4.44, so frame 4; exactly 360 gives 16, which the clamp
    // brings back to 15.
    const int32_t m = std::clamp(static_cast<int32_t>(k * coin.rotation), 0, frameCount - 1);
    const glm::vec3& fn = frameNormals[static_cast<size_t>(m)];
    const glm::vec3 normal = right * fn.x + up * fn.y + forward * fn.z;
    const glm::vec3 toEye = normalizedOrZero(eye - p.position);

    glm::vec3 c(ambientColor);
    float a = 0.0f;
    for (const LightValues& l : lights_) {
      glm::vec3 toLight = l.position - p.position;
      const float d = glm::length(toLight);
      if (d != 0.0f) toLight /= d;
      const float inverseRange = l.colourInverseRange.w;
      // Linear fade: at distance 4 from a light of range 10 it is 0.6, and 0 from the range
      // outward.
      const float falloff = 1.0f - std::min(d * inverseRange, 1.0f);
      const float diffuse = std::max(glm::dot(normal, toLight), 0.0f);
      const float facing = std::max(glm::dot(normal, normalizedOrZero(toLight + toEye)), 0.0f);
      // 0 to any positive power is 0: the power, the dearest step, is skipped.
      const float specular = facing > 0.0f || shinyness <= 0.0f ? std::pow(facing, shinyness) : 0.0f;
      c += glm::vec3(l.colourInverseRange) * (diffuse + specular * specularBrightness) * falloff;
      a += toLight.y * falloff * inverseRange * 5.0f;
    }
    // The quarter lets colour sums up to 4 through before clamping. Alpha is 0.5 without lights,
    // more when lit from above, less from below.
    p.colour = toBytes(glm::vec4(c * 0.25f, a * share + 0.5f));

    // 90 degrees leaves 1250 of 2000, an age fraction of 0.375.
    const float spinLifetime = arbitraryLifetime * (1.0f + coin.rotation / 360.0f);
    p.remainingLifetime = spinLifetime;
    p.startLifetime = 2.0f * arbitraryLifetime;

    p.velocity.y -= gravity * dt;
    // A falling coin only has its velocity turned, -5 becoming 4 at a factor of 0.8; one already
    // rising but still under is lifted to the floor.
    if (p.position.y < floorHeight) {
      if (p.velocity.y < 0.0f) {
        p.velocity.y = -bounceFactor * p.velocity.y;
      } else {
        p.position.y = floorHeight;
      }
    }

    // Uses the sum before the quarter scaling. Blue alone counts half, and white at 1 gives 1.5,
    // which does not pass a threshold of 1.5.
    const float brightness = std::max(c.g, std::max(c.r, (c.r + c.g + c.b) / 2.0f));
    if (brightness > glowThreshold && maxGlows > 0) {
      const float excess = std::min(brightness - glowThreshold, glowCutoff);
      ParticleSystem::State& glow = glowParticles[static_cast<size_t>(glowID)];
      glow.position = p.position;
      glow.colour = toBytes(glm::vec4(normalizedOrZero(c) * excess * glowAmount, 1.0f));
      glow.remainingLifetime = spinLifetime;
      glow.startLifetime = 2.0f * arbitraryLifetime;
      if (++glowID == maxGlows) glowID = 0;
    }
  }

  glowSystem->SetParticles(glowParticles, maxGlows);
  coinSystem->SetParticles(coinParticles, maxCoins);
}

// Writes to the local particle copy, so it has to run between GetParticles and SetParticles. Slots
// are reused in a ring: 1000 slots at 10 a second come round after 100 s, well past a 10 s
// lifetime.
void CoinParty::Emit() {
  if (coins.empty()) return;
  Random& random = engine().random();
  Coin& coin = coins[static_cast<size_t>(coinID)];
  coin.lifetime = random.range(minLifetime, maxLifetime);
  coin.rotation = random.value() * 360.0f;
  coin.rotationSpeed = random.range(minSpin, maxSpin);
  if (!(random.value() > 0.5f)) coin.rotationSpeed = -coin.rotationSpeed;

  ParticleSystem::State& p = coinParticles[static_cast<size_t>(coinID)];
  // At speed 5 the upward part lies between 0 and 10, so no coin starts downward.
  p.velocity = random.onUnitSphere() * initialSpeed + glm::vec3(0.0f, initialSpeed, 0.0f);
  p.velocity.z = 0.0f;  // every coin flies in the emitter's plane of constant z
  p.position = transform().position();
  p.remainingLifetime = p.startLifetime = 2.0f * minLifetime;

  if (++coinID == maxCoins) coinID = 0;
}

// Counts by the slots' lifetimes, not the particles, so a collected coin drops out at once.
int32_t CoinParty::liveCoins() const {
  return static_cast<int32_t>(std::count_if(coins.begin(), coins.end(), [&](const Coin& c) { return live(c); }));
}

}  // namespace vt
