/*
 * Checks the magnet's pull on coins through whole engine frames rather than by calling the pull
 * directly. Each test builds a world, runs one frame so that the coins look up their rider, and
 * only then changes the magnet, the clock or the objects. Positions are compared relative to the
 * rider, since the pull scales that offset.
 */
#include "world/coin.h"

#include "world/coin_group.h"
#include "world/coin_magnet.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

const glm::vec3 kRider{1.0f, -0.7f, 200.0f};

// The share of the offset that remains equals the scaled frame time clamped to 1, so a shorter
// frame pulls harder. From 29.75 ahead, a frame of 0.25 leaves 0.25 * 29.75 = 7.4375.
TEST(Coin, MagnetPullsCoinsStrictlyWithinThirtyOntoTheRiderByTheFrameTime) {
  struct Case {
    glm::vec3 offset;  // from the rider
    bool magnet;
    float dt;
    float timeScale;
    float keep;  // share of the offset left after the frame
  };
  const glm::vec3 ahead{0.0f, 0.0f, 20.0f};
  for (const Case c : {
           Case{{0.0f, 0.0f, 30.0f}, true, 0.25f, 1.0f, 1.0f},  // exactly 30: out of reach
           Case{{0.0f, 0.0f, 29.75f}, true, 0.25f, 1.0f, 0.25f},
           Case{{18.0f, 0.0f, 24.0f}, true, 0.25f, 1.0f, 1.0f},   // 30 across the road too
           Case{{0.0f, 0.0f, -20.0f}, true, 0.25f, 1.0f, 0.25f},  // behind the rider
           Case{{3.0f, 4.0f, 0.0f}, true, 0.5f, 1.0f, 0.5f},
           Case{ahead, true, 1.0f, 1.0f, 1.0f},  // t clamped to 1: stays
           Case{ahead, true, 2.5f, 1.0f, 1.0f},
           Case{ahead, true, 0.25f, 0.0f, 0.0f},  // paused: lands on the rider
           Case{ahead, false, 0.25f, 1.0f, 1.0f},
           Case{ahead, false, 0.25f, 0.0f, 1.0f},
       }) {
    World w;
    MotobicleScript& rider = w.addRider(kRider);
    GameObject& coin = w.addCoin(kRider + c.offset);
    w.frames(1);  // the coin finds its rider
    EXPECT_EQ(coin.getComponent<Coin>()->moto.get(), &w.moto());
    // Switched on only after the lookup frame, so the coin still has its full offset when the
    // measured frame begins.
    rider.isMagnet = c.magnet;
    w.e.setTimeScale(c.timeScale);
    w.frames(1, c.dt);
    const glm::vec3 got = coin.transform().position() - kRider;
    EXPECT_NEAR(glm::distance(got, c.offset * c.keep), 0.0f, 1e-4f)
        << c.offset.x << "," << c.offset.y << "," << c.offset.z << " magnet " << c.magnet << " dt " << c.dt;
  }
}

TEST(Coin, PullFollowsTheRiderEveryFrameAndSurvivesCollectedAndHiddenCoins) {
  World w;
  MotobicleScript& rider = w.addRider(kRider);
  GameObject& near = w.addCoin(kRider + glm::vec3(0.0f, 0.0f, 16.0f));
  GameObject& collected = w.addCoin(kRider + glm::vec3(0.0f, 0.0f, 8.0f));
  GameObject& hidden = w.addCoin(kRider + glm::vec3(0.0f, 0.0f, 4.0f));
  w.frames(1);
  ASSERT_NE(w.e.findObjectOfType<CoinMagnet>(), nullptr);
  EXPECT_EQ(w.e.findObjectOfType<CoinMagnet>()->coinCount(), 3u);

  rider.isMagnet = true;
  w.e.destroy(collected);
  // Hiding the parent makes the coin inactive without destroying it, so it must keep its place but
  // stay in the count.
  hidden.transform().parent()->gameObject().setActive(false);
  w.frames(1, 0.5f);  // the collected coin goes at this frame's end
  w.frames(1, 0.5f);
  w.moto().transform().setPosition(kRider + glm::vec3(0.0f, 0.0f, 2.0f));
  w.frames(1, 0.5f);
  // 16 -> 8 -> 4 from the rider, then the rider comes 2 closer: (4 - 2) / 2.
  EXPECT_NEAR(glm::distance(near.transform().position(), kRider + glm::vec3(0.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
  EXPECT_EQ(hidden.transform().position(), kRider + glm::vec3(0.0f, 0.0f, 4.0f));
  // The near and the hidden coin remain; only the destroyed one has dropped out.
  EXPECT_EQ(w.e.findObjectOfType<CoinMagnet>()->coinCount(), 2u);
}

TEST(Coin, WithoutARiderACoinIsNeverPulled) {
  World w;
  GameObject& coin = w.addCoin(kRider);
  w.frames(1);
  // This rider is 1 away with the magnet on, well within reach, but arrives after the coin's first
  // frame. The coin staying put shows that the lookup is not repeated.
  w.addRider(kRider + glm::vec3(0.0f, 0.0f, 1.0f)).isMagnet = true;
  w.frames(3);
  EXPECT_EQ(coin.transform().position(), kRider);
}

}  // namespace
}  // namespace vt::test
