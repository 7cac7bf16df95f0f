#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace vt {

// A fountain of spinning gold coins. The coins are not objects: this
// component drives two particle systems, one for the coins and one for their
// glows, taking every particle out each frame, simulating, shading and
// handing them back; the systems only move them by their velocity and draw
// them. Every particle is made at start and none after, so a frame allocates
// nothing.
//
// A coin's spin angle reaches the coin system's renderer through the
// particle's age fraction, (1 - rotation / 360) / 2, which is why lifetimes
// are set every frame to values that never run out.
class CoinParty final : public Component {
  VT_COMPONENT(CoinParty)
 public:
  struct Coin {
    float rotation;       // degrees, kept within 0..360
    float rotationSpeed;  // degrees a second, signed
    float lifetime;       // seconds left; a free slot holds longLifetime
  };

  void Start() override;
  void Update() override;
  // Throws one coin into slot coinID, whatever it held.
  void Emit();

  Ref<ParticleSystem> coinSystem;
  Ref<ParticleSystem> glowSystem;
  float emissionRate = 10.0f;
  int32_t maxCoins = 1000;
  float minLifetime = 10.0f;
  float maxLifetime = 10.0f;
  float minSpin = 100.0f;
  float maxSpin = 360.0f;
  float initialSpeed = 5.0f;
  float gravity = 5.0f;
  float bounceFactor = 0.8f;
  int32_t frameCount = 16;
  glm::vec4 ambientColor{0.0f};  // red, green and blue are used
  float shinyness = 10.0f;
  float specularBrightness = 5.0f;
  float glowThreshold = 1.5f;
  float glowCutoff = 1.5f;
  float glowAmount = 0.5f;
  ObjectRef floor;                     // its height is the floor the coins bounce on; none: no floor
  std::vector<Ref<Light>> usedLights;  // at least one
  ObjectRef player;                    // coins that come within collectDistance vanish; none: nothing collects
  float collectDistance = 1.0f;
  float collectSqrDist = 0.0f;
  int32_t maxGlows = 0;
  float arbitraryLifetime = 1000.0f;
  float longLifetime = 1000.0f;
  std::vector<Coin> coins;
  std::vector<ParticleSystem::State> coinParticles;
  std::vector<ParticleSystem::State> glowParticles;
  std::vector<glm::vec3> frameNormals;  // per spin frame, along the camera's right, up and forward
  float toEmit = 0.0f;
  int32_t coinID = 0;
  int32_t glowID = 0;
  glm::vec3 parkPos{0.0f};
  bool firstFrame = true;

  // Coins in flight: thrown and not yet run out.
  int32_t liveCoins() const;
  static constexpr Field kFields[] = {VT_FIELD(coinSystem),
                                      VT_FIELD(glowSystem),
                                      VT_FIELD(emissionRate),
                                      VT_FIELD(maxCoins),
                                      VT_FIELD(minLifetime),
                                      VT_FIELD(maxLifetime),
                                      VT_FIELD(minSpin),
                                      VT_FIELD(maxSpin),
                                      VT_FIELD(initialSpeed),
                                      VT_FIELD(gravity),
                                      VT_FIELD(bounceFactor),
                                      VT_FIELD(frameCount),
                                      VT_FIELD(ambientColor),
                                      VT_FIELD(shinyness),
                                      VT_FIELD(specularBrightness),
                                      VT_FIELD(glowThreshold),
                                      VT_FIELD(glowCutoff),
                                      VT_FIELD(glowAmount),
                                      VT_FIELD(floor),
                                      VT_FIELD(usedLights),
                                      VT_FIELD(player),
                                      VT_FIELD(collectDistance),
                                      VT_FIELD(collectSqrDist),
                                      VT_FIELD(maxGlows),
                                      VT_FIELD(arbitraryLifetime),
                                      VT_FIELD(longLifetime),
                                      VT_FIELD(liveCoins),
                                      VT_FIELD(toEmit),
                                      VT_FIELD(coinID),
                                      VT_FIELD(glowID),
                                      VT_FIELD(parkPos),
                                      VT_FIELD(firstFrame)};

 private:
  void parkEverything();
  bool live(const Coin& c) const { return c.lifetime < longLifetime - 1.0f; }

  // A light's values for one frame: its position, and colour x intensity
  // with 1 / range (all zero when it is off).
  struct LightValues {
    glm::vec3 position;
    glm::vec4 colourInverseRange;
  };
  std::vector<LightValues> lights_;
};

}  // namespace vt
