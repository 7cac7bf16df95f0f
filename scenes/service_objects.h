#pragma once

namespace vt {

class Engine;
class GameObject;
struct Content;

// The long-lived service objects a first scene carries; the single-instance
// rule keeps the first of each, so every scene may carry them.
GameObject& buildAnalyticsObject(Engine& engine);
// The ad manager with the networks' identifiers from the settings. Its ads
// advertise what the garage still has locked.
GameObject& buildAdsObject(Engine& engine, const Content& content);
GameObject& buildLocalisationObject(Engine& engine);

}  // namespace vt
