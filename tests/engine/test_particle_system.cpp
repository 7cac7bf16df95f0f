// The particle array as a driving component sees it: taken out, changed and
// handed back, with the system still moving and ageing what it holds.

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/render/render_scene.h"

namespace vt {
namespace {

using State = ParticleSystem::State;

TEST(ParticleSystem, HandsItsParticlesOutAndBackThenMovesAndAgesThem) {
  Engine e;
  ParticleSystem::Settings s;
  s.emissionRate = 0.0f;
  s.maxParticles = 3;
  ParticleSystem& system = e.createObject("Sparks").addComponent<ParticleSystem>(s);
  e.runFrame(0.0f);

  std::vector<State> in(4);
  for (int i = 0; i < 4; ++i) in[i] = {{float(i), 0, 0}, {0, 1, 0}, 1.0f + float(i), 4.0f, {255, 0, 0, 255}, 0.5f};
  in[0].remainingLifetime = 0.25f;
  system.SetParticles(in, 4);  // one more than fits
  ASSERT_EQ(system.particleCount(), 3);

  e.runFrame(0.5f);  // the first dies of age, the others move up by half their speed
  std::vector<State> out(3, State{{7, 7, 7}, {}, 0, 0, {}, 0});
  ASSERT_EQ(system.GetParticles(out), 2);
  EXPECT_EQ(out[0].position, glm::vec3(1.0f, 0.5f, 0.0f));
  EXPECT_FLOAT_EQ(out[0].remainingLifetime, 1.5f);
  EXPECT_EQ(out[1].position, glm::vec3(2.0f, 0.5f, 0.0f));
  EXPECT_EQ(out[2].position, glm::vec3(7.0f));  // past the count: left as it was

  RenderList list;
  collectScene(e, list);
  ASSERT_EQ(list.particles.size(), 2u);
  EXPECT_FLOAT_EQ(list.particles[0].age01, 1.0f - 1.5f / 4.0f);
  EXPECT_EQ(list.particles[0].colour, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace vt
