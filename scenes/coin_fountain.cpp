#include "scenes/coin_fountain.h"

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "world/coin_party.h"

namespace vt {

namespace {

// The fountain moves every particle itself; the systems only carry and draw them.
ParticleSystem& drivenSystem(Engine& e, const char* name, GameObject& parent, ParticleLook look, float size,
                             int count) {
  ParticleSystem::Settings s;
  s.emissionRate = 0.0f;
  s.startSpeed = 0.0f;
  s.radius = 0.0f;
  s.startSize = size;
  s.maxParticles = count;
  s.look = look;
  return e.createObject(name, &parent).addComponent<ParticleSystem>(s);
}

}  // namespace

CoinParty& buildCoinFountain(Engine& e, glm::vec3 at, GameObject* parent) {
  GameObject& root = e.createObject("CoinParty", parent);
  root.transform().setPosition(at);
  CoinParty& party = root.addComponent<CoinParty>();

  ParticleSystem& coins = drivenSystem(e, "CoinSystem", root, ParticleLook::CoinSpin, 1.2f, party.maxCoins);
  // The age fraction runs 0..0.5 over one turn, so the turn's pictures come twice over a life.
  coins.settings.sheetFrames = party.frameCount;
  coins.settings.sheetCycles = 2;
  ParticleSystem& glows = drivenSystem(e, "GlowSystem", root, ParticleLook::Sparkle, 2.4f, party.maxCoins / 8);
  party.coinSystem = &coins;
  party.glowSystem = &glows;

  GameObject& floor = e.createObject("Floor", &root);
  floor.transform().setPosition(at + glm::vec3(0.0f, -2.0f, 0.0f));
  party.floor = &floor;
  GameObject& collector = e.createObject("Collector", &root);
  collector.transform().setPosition(at + glm::vec3(9.0f, -1.6f, 0.0f));
  party.player = &collector;
  party.collectDistance = 1.5f;

  // A warm key light high on the left, a cooler fill low on the right and a
  // white one above, all in front of the coins so that their faces catch them.
  struct Lamp {
    const char* name;
    glm::vec3 offset;
    glm::vec3 colour;
    float range, intensity;
  };
  for (const Lamp& l : {Lamp{"KeyLight", {-7.0f, 8.0f, -6.0f}, {1.0f, 0.85f, 0.55f}, 22.0f, 1.8f},
                        Lamp{"FillLight", {8.0f, 1.0f, -5.0f}, {0.6f, 0.75f, 1.0f}, 18.0f, 1.2f},
                        Lamp{"TopLight", {0.0f, 12.0f, -2.0f}, {1.0f, 1.0f, 0.9f}, 16.0f, 1.4f}}) {
    GameObject& lamp = e.createObject(l.name, &root);
    lamp.transform().setPosition(at + l.offset);
    Light& light = lamp.addComponent<Light>(l.colour, l.range, l.intensity);
    // They shade the coins; lighting the scene around as well would cost
    // every pixel of it three more lights.
    light.lightsMeshes = false;
    party.usedLights.emplace_back(&light);
  }
  party.ambientColor = {0.45f, 0.38f, 0.25f, 1.0f};
  return party;
}

}  // namespace vt
