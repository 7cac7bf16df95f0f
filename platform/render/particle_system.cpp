#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace vt {

namespace {
glm::u8vec4 toBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void ParticleSystem::Start() {
  particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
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
  const glm::u8vec4 colour = toBytes(settings.colour);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    const glm::vec3 scatter = random.onUnitSphere();
    const glm::vec3 dir = glm::normalize(glm::mix(mean, scatter, settings.spread) + glm::vec3(1e-5f));
    State p;
    p.position = origin + scatter * settings.radius * random.value();
    p.velocity = rotation * dir * settings.startSpeed * random.range(0.7f, 1.0f);
    p.startLifetime = p.remainingLifetime = settings.startLifetime * random.range(0.8f, 1.0f);
    p.colour = colour;
    p.size = settings.startSize;
    particles_.push_back(p);
  }
}

int ParticleSystem::GetParticles(std::span<State> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(std::span<const State> in, int count) {
  const size_t n = std::min(
      {in.size(), static_cast<size_t>(std::max(count, 0)), static_cast<size_t>(std::max(settings.maxParticles, 0))});
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Update() {
  const float dt = engine().time().deltaTime;
  for (State& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const State& p) { return p.remainingLifetime <= 0.0f; });
  emitDebt_ += settings.emissionRate * dt;
  const int due = static_cast<int>(emitDebt_);
  if (due > 0) {
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
}

Particle ParticleSystem::toRender(const State& p) const {
  const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  Particle r;
  r.position = p.position;
  r.size = p.size;
  r.colour = glm::vec4(p.colour) / 255.0f;
  r.age01 = std::clamp(age, 0.0f, 1.0f);
  r.look = settings.look;
  r.sheetFrames = static_cast<std::uint16_t>(std::clamp(settings.sheetFrames, 1, 1024));
  r.sheetCycles = static_cast<std::uint16_t>(std::clamp(settings.sheetCycles, 1, 1024));
  return r;
}

}  // namespace vt
