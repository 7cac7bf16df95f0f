#pragma once

namespace vt {

class Engine;
class GameObject;

// The long-lived service objects a first scene carries; the single-instance
// rule keeps the first of each, so every scene may carry them.
GameObject& buildAnalyticsObject(Engine& engine);

}  // namespace vt
