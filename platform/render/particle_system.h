#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/render_list.h"

namespace vt {

// A simple emitter: particles are born at the object (spread over a sphere
// of `radius`), fly with their velocity under `gravity`, age over their
// lifetime and die. The renderer draws each as a puff whose picture follows
// its age. Runs only while its object is shown.
class ParticleSystem final : public Component {
  VT_COMPONENT(ParticleSystem)
 public:
  struct Settings {
    float emissionRate = 20.0f;  // particles a second
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // mean direction, in the object's own axes
    float spread = 0.5f;                     // 0 straight along direction .. 1 any way
    float radius = 0.1f;
    float startSize = 0.5f;
    glm::vec4 colour{1.0f};
    glm::vec3 gravity{0.0f};
    int burst = 0;               // particles emitted at once when shown
    int maxParticles = 256;
  };
  struct State {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };

  explicit ParticleSystem(Settings settings) : settings(settings) {}
  void Start() override;
  void Update() override;
  void inspect(Inspector& in) override;

  // Emits n particles now.
  void Emit(int n);
  const std::vector<State>& particles() const { return particles_; }
  std::vector<State>& particles() { return particles_; }
  // Appends the living particles to a render list.
  void appendTo(std::vector<Particle>& out) const;

  Settings settings;

 private:
  std::vector<State> particles_;
  float emitDebt_ = 0.0f;
  bool burstDone_ = false;
};

}  // namespace vt
