// The particle array as a driving component sees it: taken out, changed and
// handed back, with the system still moving and ageing what it holds.

#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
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

// Motion is applied, and the dead dropped, when the particles are read: a
// system read once after many frames must hold, to the bit, what one read
// every frame holds, through uneven frames, births in between, deaths, a
// gravity changed midway and, with a low cap, births held back until the
// dead make room.
struct ReadCase {
  const char* what;
  float rate;
  float lifetime;
  int cap;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }
class ParticleReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ParticleReadTest, MovesTheSameWhetherReadEveryFrameOrSeldom) {
  struct Ride {
    Engine e;
    ParticleSystem* system = nullptr;
  };
  auto make = [](Ride& r) {
    r.e.random().seed(7);
    ParticleSystem::Settings s;
    s.emissionRate = GetParam().rate;
    s.startLifetime = GetParam().lifetime;
    s.maxParticles = GetParam().cap;
    s.spread = 1.0f;
    s.gravity = {0.3f, -9.0f, 0.1f};
    r.system = &r.e.createObject("Smoke").addComponent<ParticleSystem>(s);
  };
  Ride every, seldom;
  make(every);
  make(seldom);
  const float frames[] = {1 / 60.0f, 1 / 30.0f, 0.021f, 1 / 60.0f, 0.0f, 0.05f, 1 / 144.0f};
  for (int i = 0; i < 140; ++i) {
    if (i == 70) every.system->settings.gravity = seldom.system->settings.gravity = {0.0f, 2.0f, -1.0f};
    const float dt = frames[i % std::size(frames)];
    every.e.runFrame(dt);
    seldom.e.runFrame(dt);
    (void)every.system->particles();
    if (i % 37 == 0) (void)seldom.system->particles();
    ASSERT_EQ(every.system->particleCount(), seldom.system->particleCount()) << "frame " << i;
  }
  const std::vector<State>& a = every.system->particles();
  const std::vector<State>& b = seldom.system->particles();
  ASSERT_GE(a.size(), std::min<size_t>(GetParam().cap, 10u));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(std::memcmp(&a[i].position, &b[i].position, sizeof(glm::vec3)), 0) << "particle " << i;
    EXPECT_EQ(std::memcmp(&a[i].velocity, &b[i].velocity, sizeof(glm::vec3)), 0) << "particle " << i;
    EXPECT_EQ(a[i].remainingLifetime, b[i].remainingLifetime) << "particle " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, ParticleReadTest,
                         testing::Values(ReadCase{"smoke", 90.0f, 0.3f, 256}, ReadCase{"capped", 240.0f, 0.5f, 8}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vt
