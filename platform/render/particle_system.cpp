#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace vt {

namespace {
// firstPending_ of a particle that died and is not yet dropped.
constexpr uint32_t kDead = ~uint32_t{0};
// Rounds to the nearest byte: 0.5 becomes 127.5, plus 0.5 is 128.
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
  for (int i = 0; i < n && particleCount() < settings.maxParticles; ++i) {
    // The dead make room before the storage would have to grow.
    if (dead_ > 0 && particles_.size() == particles_.capacity()) dropDead();
    const glm::vec3 scatter = random.onUnitSphere();
    const glm::vec3 dir = glm::normalize(glm::mix(mean, scatter, settings.spread) + glm::vec3(1e-5f));
    State p;
    p.position = origin + scatter * settings.radius * random.value();
    p.velocity = rotation * dir * settings.startSpeed * random.range(0.7f, 1.0f);
    p.startLifetime = p.remainingLifetime = settings.startLifetime * random.range(0.8f, 1.0f);
    p.colour = colour;
    p.size = settings.startSize;
    particles_.push_back(p);
    firstPending_.push_back(static_cast<uint32_t>(pending_.size()));
  }
}

int ParticleSystem::GetParticles(std::span<State> out) const {
  settle();  // drops the dead too
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(std::span<const State> in, int count) {
  const size_t n = std::min(
      {in.size(), static_cast<size_t>(std::max(count, 0)), static_cast<size_t>(std::max(settings.maxParticles, 0))});
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
  // Handed back as they stand now: no earlier frame's motion is theirs.
  firstPending_.assign(n, static_cast<uint32_t>(pending_.size()));
  dead_ = 0;
}

void ParticleSystem::dropDead() const {
  if (dead_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (firstPending_[i] == kDead) continue;
    if (kept != i) {
      particles_[kept] = particles_[i];
      firstPending_[kept] = firstPending_[i];
    }
    ++kept;
  }
  particles_.resize(kept);
  firstPending_.resize(kept);
  dead_ = 0;
}

void ParticleSystem::settle() const {
  dropDead();
  if (pending_.empty()) return;
  for (size_t i = 0; i < particles_.size(); ++i) {
    State& p = particles_[i];
    for (size_t k = firstPending_[i]; k < pending_.size(); ++k) {
      p.velocity += pending_[k].gravityKick;
      p.position += p.velocity * pending_[k].dt;
    }
  }
  pending_.clear();
  std::fill(firstPending_.begin(), firstPending_.end(), 0u);
}

void ParticleSystem::Update() {
  const float dt = engine().time().deltaTime;
  // Age the living; the dead are marked and dropped, in order, once they are
  // half of those kept, or before the particles are read. Note the oldest
  // frame a survivor still has to move by.
  uint32_t oldest = static_cast<uint32_t>(pending_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (firstPending_[i] == kDead) continue;
    particles_[i].remainingLifetime -= dt;
    if (particles_[i].remainingLifetime <= 0.0f) {
      firstPending_[i] = kDead;
      ++dead_;
      continue;
    }
    oldest = std::min(oldest, firstPending_[i]);
  }
  if (2 * size_t{dead_} > particles_.size()) dropDead();
  // Frames no survivor needs are forgotten once they are half of those
  // kept, so an unread system keeps about two lifetimes of them.
  if (oldest > 0 && 2 * size_t{oldest} >= pending_.size()) {
    pending_.erase(pending_.begin(), pending_.begin() + oldest);
    for (uint32_t& first : firstPending_) {
      if (first != kDead) first -= oldest;
    }
  }
  pending_.push_back({settings.gravity * dt, dt});
  emitDebt_ += settings.emissionRate * dt;
  const int due = static_cast<int>(emitDebt_);
  if (due > 0) {
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
}

Particle ParticleSystem::toRender(const State& p) const {
  // A particle without a positive start lifetime counts as fully aged, which avoids a division by
  // zero.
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
