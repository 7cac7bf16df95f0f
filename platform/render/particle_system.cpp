#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace vt {

void ParticleSystem::Start() {
  particles_.reserve(static_cast<size_t>(settings.maxParticles));
  if (settings.burst > 0 && !burstDone_) {
    burstDone_ = true;
    Emit(settings.burst);
  }
}

void ParticleSystem::Emit(int n) {
  Random& random = engine().random();
  const glm::vec3 origin = transform().position();
  const glm::quat rotation = transform().rotation();
  const glm::vec3 mean = glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : glm::vec3(0, 1, 0);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    const glm::vec3 scatter = random.onUnitSphere();
    const glm::vec3 dir = glm::normalize(glm::mix(mean, scatter, settings.spread) + glm::vec3(1e-5f));
    particles_.push_back({origin + scatter * settings.radius * random.value(),
                          rotation * dir * settings.startSpeed * random.range(0.7f, 1.0f), 0.0f,
                          settings.startLifetime * random.range(0.8f, 1.0f)});
  }
}

void ParticleSystem::Update() {
  const float dt = engine().time().deltaTime;
  for (State& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const State& p) { return p.age >= p.lifetime; });
  emitDebt_ += settings.emissionRate * dt;
  const int due = static_cast<int>(emitDebt_);
  if (due > 0) {
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
}

void ParticleSystem::appendTo(std::vector<Particle>& out) const {
  for (const State& p : particles_) {
    out.push_back({p.position, settings.startSize, settings.colour, std::clamp(p.age / p.lifetime, 0.0f, 1.0f)});
  }
}

void ParticleSystem::inspect(Inspector& in) {
  in.field("emissionRate", settings.emissionRate);
  in.field("particleCount", static_cast<int32_t>(particles_.size()));
}

}  // namespace vt
