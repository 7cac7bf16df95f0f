#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/render/render_list.h"

namespace vt {

// An emitter: particles are born at the object (spread over a sphere of
// `radius`), fly with their velocity under `gravity`, age over their lifetime
// and die. The renderer draws each in the system's look, its picture chosen
// by the particle's age fraction. Runs only while its object is shown.
//
// A component that drives the particles itself takes them out with
// GetParticles, changes them and hands them back with SetParticles; between
// frames the system still moves and ages them.
//
// Ages are kept every frame (deaths decide how many are born, and with them
// the random draws), but motion only when the particles are read: drawn,
// handed out or listed. A system nothing reads (a headless ride's exhaust)
// pays only for its ages and births.
class ParticleSystem final : public Component {
  VT_COMPONENT(ParticleSystem)
 public:
  struct Settings {
    float emissionRate = 20.0f;  // particles a second
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // mean direction, in the object's own axes
    float spread = 0.5f;                    // 0 straight along direction .. 1 any way
    float radius = 0.1f;
    float startSize = 0.5f;
    glm::vec4 colour{1.0f};
    glm::vec3 gravity{0.0f};
    int burst = 0;  // particles emitted at once when shown
    int maxParticles = 256;
    ParticleLook look = ParticleLook::Puff;
    int sheetFrames = 16;  // CoinSpin: pictures in one turn of the coin
    int sheetCycles = 1;   // CoinSpin: turns the pictures make over a particle's life
  };
  // One particle, as the system keeps it.
  struct State {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;  // seconds; the particle dies when it runs out
    float startLifetime = 0.0f;      // its age fraction is 1 - remaining / start
    glm::u8vec4 colour{255};
    float size = 0.0f;  // world units across
  };

  explicit ParticleSystem(Settings settings) : settings(settings) {}
  void Start() override;
  void Update() override;

  // Emits n particles now, up to maxParticles.
  void Emit(int n);
  // Copies the particles into `out`, as many as fit; returns how many the
  // system holds. Entries of `out` past that count are left as they were.
  int GetParticles(std::span<State> out) const;
  // Replaces the particles with the first `count` of `in` (and no more than
  // maxParticles). Keeps its storage, so a fixed set handed back every frame
  // allocates nothing.
  void SetParticles(std::span<const State> in, int count);
  int particleCount() const { return static_cast<int>(particles_.size() - dead_); }
  const std::vector<State>& particles() const {
    settle();
    return particles_;
  }

  // Appends the living particles that `keep(position, size)` accepts to a
  // render list.
  template <class Keep>
  void appendTo(std::vector<Particle>& out, Keep&& keep) const {
    settle();
    for (const State& p : particles_) {
      if (keep(p.position, p.size)) out.push_back(toRender(p));
    }
  }

  Settings settings;

  float emissionRate() const { return settings.emissionRate; }
  static constexpr Field kFields[] = {VT_FIELD(emissionRate), VT_FIELD(particleCount)};

 private:
  Particle toRender(const State& p) const;
  // Drops the dead, then applies the motion of the frames not yet applied,
  // in their order, with the same sums each frame would have made.
  void settle() const;
  // Drops the particles that died, keeping the order of the others.
  void dropDead() const;

  // A frame's change of velocity under gravity, and its time.
  struct Step {
    glm::vec3 gravityKick{0.0f};
    float dt = 0.0f;
  };
  mutable std::vector<State> particles_;
  // The frames whose motion is still to apply, oldest first, and for each
  // particle the first of them it takes: one born later skips the earlier.
  mutable std::vector<Step> pending_;
  mutable std::vector<uint32_t> firstPending_;
  mutable uint32_t dead_ = 0;  // died, still held until dropped
  float emitDebt_ = 0.0f;
  bool burstDone_ = false;
};

}  // namespace vt
