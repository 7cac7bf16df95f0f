/*
 * Makes the prefabs of a ride: vehicles, road segments, traffic cars, coin groups, pickups and the
 * contact effect. makeRidePrefabs builds no object itself; it wraps each template in a closure,
 * and the build function for that kind runs when the prefab is called with an engine. The closures
 * that read the content share its ownership, so their pointers into it stay valid as long as the
 * prefabs live. Vehicles and traffic cars carry parts that start inactive, and pointers to these
 * go to MotobicleScript and CarScript.
 */
#include "scenes/ride_prefabs.h"

#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/blinker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/spinner.h"
#include "ride/banh_xe_script.h"
#include "ride/motobicle_script.h"
#include "scenes/look_builder.h"
#include "world/car_script.h"
#include "world/coin.h"
#include "world/coin_group.h"
#include "world/path_script.h"

namespace vt {

namespace {

using physics::kFreezeAll;

// The crash pushes the vehicle with (±300, 0, 2000) and the rider with
// (0, 1000, 5000) for one fixed step; these masses make that a tumble a
// player can watch: the bike slides on at 10 units a second, the rider
// arcs up and ahead of it.
constexpr float kVehicleMass = 4.0f;
// By the figures above, the step that turns 2000 / 4 into 10 units a second gives the rider 5000 /
// 6, about 16.7 ahead, and 1000 / 6, about 3.3 up. A lighter rider would fly further.
constexpr float kRiderMass = 6.0f;

GameObject& effect(Engine& e, const char* name, GameObject& parent, glm::vec3 at, ParticleSystem::Settings s) {
  GameObject& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<ParticleSystem>(s);
  return o;
}

// The diameter goes into the mesh's own matrix, so the Shell object's transform stays unscaled.
void addGlowShell(Engine& e, GameObject& on, glm::vec4 colour, float diameter) {
  GameObject& shell = e.createObject("Shell", &on);
  shell.addComponent<MeshRenderer>(MeshKind::Sphere, glm::scale(glm::mat4(1.0f), glm::vec3(diameter)), colour, 0.8f);
}

// Sets up the root with its body and collider, hangs the model, the rider and the effects on it,
// and last fills MotobicleScript with the template's numbers and pointers to those children. Apart
// from the model and the seated rider, the children start inactive.
GameObject& buildVehicle(Engine& e, const VehicleTemplate& t, const Prefab& contactEffect) {
  GameObject& root = e.createObject(t.name);
  root.setTag("Player");
  // Every vehicle stands at a yaw of 90: its local -x runs along the road.
  root.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  // Moved by its own step, not by forces, until the crash releases it.
  // Swept, so that no tilt carries it through a barrier between two steps.
  root.addComponent<Rigidbody>(kVehicleMass, false, false, kFreezeAll, kFreezeAll).setSweepMoves(true);
  root.addComponent<BoxCollider>(t.collider.centre, t.collider.size, false);

  GameObject& model = e.createObject("Model", &root);
  const std::vector<GameObject*> parts = buildLook(e, t.look, model);
  // A look may lack a wheel or the headlight; the part is then skipped and the vehicle is built
  // without it.
  for (const char* wheel : {"wheel_front", "wheel_back"}) {
    if (GameObject* w = findPart(parts, wheel)) w->addComponent<BanhXeScript>();
  }
  if (GameObject* lamp = findPart(parts, "headlight")) {
    lamp->addComponent<Light>(glm::vec3(1.0f, 0.93f, 0.75f), 28.0f, 1.4f);
  }

  // Both stay null when typeMoto is not 0 or the template has no rider, and player1 and player2 of
  // the script are then null too.
  GameObject* seated = nullptr;
  GameObject* thrown = nullptr;
  if (t.typeMoto == 0 && !t.rider.empty()) {
    seated = &e.createObject("Rider", &root);
    buildLook(e, t.rider, *seated);
    // A second copy of the rider with a body of its own. Unlike the vehicle's body it has nothing
    // frozen, so forces can move and turn it as soon as it is active.
    thrown = &e.createObject("RiderThrown", &root);
    buildLook(e, t.rider, *thrown);
    thrown->addComponent<Rigidbody>(kRiderMass, false, false, 0, 0);
    thrown->addComponent<BoxCollider>(t.riderCollider.centre, t.riderCollider.size, false);
    thrown->setActive(false);
  }

  ParticleSystem::Settings smoke;
  smoke.emissionRate = 30.0f;
  smoke.startLifetime = 0.7f;
  smoke.startSpeed = 3.0f;
  smoke.direction = {1.0f, 0.35f, 0.0f};  // out of the pipe, backward
  smoke.spread = 0.25f;
  smoke.startSize = 0.45f;
  smoke.colour = {0.62f, 0.62f, 0.66f, 0.45f};
  // Positive y, so the smoke drifts upward.
  smoke.gravity = {0.0f, 0.8f, 0.0f};
  GameObject& exhaust = effect(e, "Exhaust", root, t.exhaust, smoke);
  exhaust.setActive(false);

  ParticleSystem::Settings sparkle;
  sparkle.emissionRate = 60.0f;
  sparkle.startLifetime = 0.35f;
  sparkle.startSpeed = 4.0f;
  sparkle.spread = 0.8f;
  sparkle.startSize = 0.25f;
  sparkle.colour = {1.0f, 0.85f, 0.2f, 0.9f};
  GameObject& coinEffect = effect(e, "CoinEffect", root, {0.0f, 0.8f, 0.0f}, sparkle);
  coinEffect.setActive(false);

  // The bonus shell, gold like its shield and unlike the orb's blue; its
  // ending flicker is part of it, so both go together.
  GameObject& bonus = e.createObject("BonusEffect", &root);
  addGlowShell(e, bonus, {1.0f, 0.78f, 0.22f, 0.26f}, 3.4f);
  bonus.addComponent<Light>(glm::vec3(1.0f, 0.8f, 0.3f), 10.0f, 1.2f);
  // A copy of the coin sparkle with another colour and rate: a change to `sparkle` above also
  // reaches this one and the magnet's `pull`.
  ParticleSystem::Settings flicker = sparkle;
  flicker.colour = {1.0f, 0.3f, 0.25f, 0.9f};
  flicker.emissionRate = 40.0f;
  GameObject& bonusOver = effect(e, "BonusEnding", bonus, {0.0f, 0.5f, 0.0f}, flicker);
  // Switched off on its own as well as through its parent; otherwise activating the bonus effect
  // would start the ending flicker at once.
  bonusOver.setActive(false);
  bonus.setActive(false);

  ParticleSystem::Settings pull = sparkle;
  pull.colour = {1.0f, 0.25f, 0.35f, 0.8f};
  pull.radius = 2.0f;
  pull.startSpeed = 1.0f;
  GameObject& magnet = effect(e, "MagnetEffect", root, {0.0f, 0.5f, 0.0f}, pull);
  magnet.addComponent<Light>(glm::vec3(1.0f, 0.3f, 0.4f), 9.0f, 1.0f);
  magnet.setActive(false);

  GameObject& bossBlue = e.createObject("BossBlueEffect", &root);
  // Smaller than the bonus shell's 3.4 around the same centre, so with both active the blue sphere
  // lies inside the gold one.
  addGlowShell(e, bossBlue, {0.15f, 0.35f, 1.0f, 0.35f}, 3.0f);
  bossBlue.addComponent<Light>(glm::vec3(0.2f, 0.4f, 1.0f), 12.0f, 1.6f);
  bossBlue.setActive(false);

  MotobicleScript& m = root.addComponent<MotobicleScript>();
  m.numberLife = t.numberLife;
  m.extraCoin = t.extraCoin;
  m.speedAcceleration = t.speedAcceleration;
  m.speedMax = t.speedMax;
  m.speed = t.speed;
  m.smooth = t.smooth;
  m.tiltAngle = t.tiltAngle;
  m.lenghtAddPath = t.lenghtAddPath;
  m.timeBonusMax = t.timeBonusMax;
  m.timeMagnetMax = t.timeMagnetMax;
  m.timeBossBlueMax = t.timeBossBlueMax;
  m.typeMoto = t.typeMoto;
  m.khoiOngXa = &exhaust;
  m.coinEffect = &coinEffect;
  m.player1 = seated;
  m.player2 = thrown;
  // The one effect handed over as a prefab: the others are children of this vehicle, while this
  // one has no object here.
  m.praticleContact = contactEffect;
  m.praticleBonus = &bonus;
  m.praticleBonusTimeOver = &bonusOver;
  m.praticleMagnet = &magnet;
  m.praticleBossBlue = &bossBlue;
  return root;
}

// Pairs parts and look entries by index, so `look` must be the very one that buildLook made
// `parts` from, with one part for each entry in the same order. Each box is centred on its part
// and takes that part's size.
void addColliders(const std::vector<GameObject*>& parts, const Look& look) {
  for (size_t i = 0; i < parts.size(); ++i) parts[i]->addComponent<BoxCollider>(glm::vec3(0.0f), look[i].size, false);
}

GameObject& buildSegment(Engine& e, const BackgroundTemplate& b, const RideSettings& ride) {
  GameObject& root = e.createObject("Path");
  root.transform().setPosition(ride.pathTemplatePosition);
  root.addComponent<PathScript>().lenght = ride.lenght;
  addColliders(buildLook(e, b.ground, root), b.ground);  // named "Cube": the rider ignores them
  addColliders(buildLook(e, b.barriers, root), b.barriers);
  // Markings and scenery get no colliders, so only the ground and the barriers can be hit.
  buildLook(e, b.markings, root);
  buildLook(e, b.scenery, root);
  return root;
}

GameObject& buildTrafficCar(Engine& e, const TrafficCarTemplate& t, const LookPart& indicator) {
  GameObject& root = e.createObject(t.name);
  root.setTag(t.tag);
  root.addComponent<BoxCollider>(t.collider.centre, t.collider.size, false);
  GameObject& model = e.createObject("Model", &root);
  buildLook(e, t.look, model);
  auto light = [&](const char* name, glm::vec3 at) -> GameObject& {
    GameObject& l = e.createObject(name, &root);
    l.transform().setLocalPosition(at);
    // buildLook takes a whole look, so the single indicator part is wrapped in a look of one
    // entry. Both sides and all cars use the same part.
    buildLook(e, Look{indicator}, l);
    l.addComponent<Light>(glm::vec3(1.0f, 0.6f, 0.1f), 5.0f, 1.5f);
    l.addComponent<Blinker>();
    l.setActive(false);
    return l;
  };
  CarScript& car = root.addComponent<CarScript>();
  car.speed = t.speed;
  car.type = t.type;
  car.leftLight = &light("LeftLight", t.leftLight);
  car.rightLight = &light("RightLight", t.rightLight);
  return root;
}

// The collider sits on the root and the Spinner on the model below it, so the picture turns while
// the box keeps its orientation. Coins and items both come from here; what sets them apart is
// added by the caller.
GameObject& buildPickup(Engine& e, const char* name, const std::string& tag, const ColliderBox& collider, float spin,
                        const Look& look) {
  GameObject& root = e.createObject(name);
  root.setTag(tag);
  root.addComponent<BoxCollider>(collider.centre, collider.size, true);
  GameObject& model = e.createObject("Model", &root);
  model.addComponent<Spinner>(spin);
  buildLook(e, look, model);
  return root;
}

GameObject& buildCoinGroup(Engine& e, const CoinGroupTemplate& g, const CoinTemplate& coin) {
  GameObject& root = e.createObject("CoinGroup");
  root.addComponent<CoinGroup>();
  for (const glm::vec3& at : g.coins) {
    GameObject& c = buildPickup(e, "Coin", coin.tag, coin.collider, coin.spin, coin.look);
    c.transform().setParent(&root.transform(), false);
    // Set after the parenting, so that `at` counts from the group's root and the coins move along
    // with it.
    c.transform().setLocalPosition(at);
    c.addComponent<Coin>();
  }
  return root;
}

GameObject& buildItem(Engine& e, const char* name, const ItemTemplate& t) {
  GameObject& root = buildPickup(e, name, t.tag, t.collider, t.spin, t.look);
  // Only x and y come from the template; z starts at 0.
  root.transform().setPosition({t.x, t.y, 0.0f});
  root.addComponent<Light>(glm::vec3(1.0f), 6.0f, 0.8f);
  return root;
}

GameObject& buildContactEffect(Engine& e) {
  GameObject& root = e.createObject("ContactEffect");
  ParticleSystem::Settings sparks;
  // With no steady emission, all 60 sparks come from the single burst.
  sparks.emissionRate = 0.0f;
  sparks.burst = 60;
  sparks.startLifetime = 0.9f;
  sparks.startSpeed = 9.0f;
  sparks.spread = 1.0f;
  sparks.startSize = 0.35f;
  sparks.colour = {1.0f, 0.55f, 0.15f, 0.95f};
  sparks.gravity = {0.0f, -12.0f, 0.0f};
  root.addComponent<ParticleSystem>(sparks);
  root.addComponent<Light>(glm::vec3(1.0f, 0.6f, 0.25f), 14.0f, 2.0f);
  return root;
}

}  // namespace

// Each closure takes its own copy of the shared pointer, next to a raw pointer to its template.
// The content is const, so its lists cannot grow through it and move the templates away from under
// those pointers.
RidePrefabs makeRidePrefabs(std::shared_ptr<const Content> content) {
  RidePrefabs p;
  p.contactEffect = {"ContactEffect", [](Engine& e) -> GameObject& { return buildContactEffect(e); }};
  // A copy for the vehicle closures to capture by value: a reference into the local `p` would
  // dangle once this function returns.
  const Prefab contact = p.contactEffect;
  auto vehicles = [&](const std::vector<VehicleTemplate>& roster, std::vector<Prefab>& out) {
    for (size_t i = 0; i < roster.size(); ++i) {
      const VehicleTemplate* t = &roster[i];
      out.push_back(
          {t->name, [content, t, contact](Engine& e) -> GameObject& { return buildVehicle(e, *t, contact); }});
    }
  };
  vehicles(content->motorbikes, p.motorbikes);
  vehicles(content->cars, p.cars);
  for (const BackgroundTemplate& b : content->backgrounds) {
    // `b` is a reference, so this is the address of the element inside the content. Looping by
    // value would leave the closure pointing at a copy that is gone after the turn; the traffic
    // and coin loops below rely on the same.
    const BackgroundTemplate* bg = &b;
    p.segments.push_back(
        {b.name, [content, bg](Engine& e) -> GameObject& { return buildSegment(e, *bg, content->ride); }});
  }
  for (const TrafficCarTemplate& t : content->traffic.cars) {
    const TrafficCarTemplate* car = &t;
    p.traffic.push_back({t.name, [content, car](Engine& e) -> GameObject& {
                           return buildTrafficCar(e, *car, content->traffic.indicator);
                         }});
  }
  for (const CoinGroupTemplate& g : content->coins.groups) {
    const CoinGroupTemplate* group = &g;
    p.coinGroups.push_back({g.name, [content, group](Engine& e) -> GameObject& {
                              return buildCoinGroup(e, *group, content->coins.coin);
                            }});
  }
  // The closure keeps `name` as a bare pointer, so callers must pass text that outlives the
  // prefab, as the string literals below do.
  auto item = [&](const char* name, const ItemTemplate* t) {
    return Prefab{name, [content, name, t](Engine& e) -> GameObject& { return buildItem(e, name, *t); }};
  };
  p.heartItem = item("Heart", &content->items.heart);
  p.bonusItem = item("Bonus", &content->items.bonus);
  p.magnetItem = item("Magnet", &content->items.magnet);
  p.bossBlueItem = item("BossBlue", &content->items.bossBlue);
  return p;
}

}  // namespace vt
