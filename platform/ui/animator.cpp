/*
 * Plays eased scale and opacity poses on an object's CanvasGroup and switches states by bool
 * parameters. Setting a parameter makes each layer look for a transition, and entering a state
 * rewinds its time and poses it at once; Update then advances the time until the clip ends. The
 * layers share one CanvasGroup, so the last one posed wins.
 */
#include "platform/ui/animator.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace vt {

namespace {

// Returned by reference, so it has to outlive the call.
const std::string kNoState;

// Flat at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

AnimationClip panelIn(float duration) {
  AnimationClip c;
  c.duration = duration;
  c.scaleFrom = glm::vec2(0.8f);
  c.alphaFrom = 0.0f;
  return c;
}

AnimationClip panelOut(float duration) {
  AnimationClip c;
  c.duration = duration;
  c.scaleTo = glm::vec2(0.8f);
  c.alphaTo = 0.0f;
  c.hideAtEnd = true;
  return c;
}

// The reference holds only until the next layer is added, which may move the vector's elements.
Animator::Layer& Animator::addLayer(std::string name) {
  layers.push_back(Layer{std::move(name), {}, {}, 0, 0.0f});
  return layers.back();
}

// Layers are checked even when the value is unchanged, so with A to B and B to C on the same
// condition, a second identical call moves on to C.
void Animator::setBool(std::string_view parameter, bool value) {
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == parameter; });
  if (it == parameters_.end()) {
    parameters_.emplace_back(std::string(parameter), value);
  } else {
    it->second = value;
  }
  // At once, not at the next Update: the object may be hidden, and then its
  // Update does not run until the new state shows it.
  for (Layer& layer : layers) follow(layer);
}

bool Animator::getBool(std::string_view parameter) const {
  for (const auto& [name, value] : parameters_) {
    if (name == parameter) return value;
  }
  return false;
}

// Ignores transitions and parameters, so a later setBool may move the layer on again.
void Animator::play(std::string_view state, int layer) {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return;
  Layer& l = layers[static_cast<size_t>(layer)];
  for (size_t i = 0; i < l.states.size(); ++i) {
    if (l.states[i].name == state) {
      enter(l, i);
      return;
    }
  }
}

const std::string& Animator::currentState(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return kNoState;
  const Layer& l = layers[static_cast<size_t>(layer)];
  return l.states.empty() ? kNoState : l.states[l.current].name;
}

bool Animator::isPlaying(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return false;
  const Layer& l = layers[static_cast<size_t>(layer)];
  return !l.states.empty() && l.time < l.states[l.current].clip.duration;
}

void Animator::Awake() {
  // The first pose of each layer before the first frame is drawn: a popup
  // made during a frame must not show at full size for that one frame.
  for (const Layer& layer : layers) {
    if (!layer.states.empty()) apply(layer);
  }
}

void Animator::Update() {
  const Time& t = engine().time();
  const float dt = unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  for (Layer& layer : layers) {
    if (layer.states.empty()) continue;
    const AnimationClip& clip = layer.states[layer.current].clip;
    // This also means a clip hides the object once, on the update that reaches its end.
    if (layer.time >= clip.duration) continue;  // at rest: nothing to pose
    // Capped so the last pose is exact: 0.24 plus 0.016 in a 0.25 clip stops at 0.25.
    layer.time = std::min(layer.time + dt, clip.duration);
    apply(layer);
    if (layer.time >= clip.duration && clip.hideAtEnd) gameObject().setActive(false);
  }
}

void Animator::enter(Layer& layer, size_t state) {
  layer.current = state;
  layer.time = 0.0f;
  const AnimationClip& clip = layer.states[state].clip;
  if (!clip.hideAtEnd && !gameObject().activeSelf()) gameObject().setActive(true);
  apply(layer);
  // Update skips a clip of no length as already at rest, so it has to be hidden here.
  if (clip.duration <= 0.0f && clip.hideAtEnd) gameObject().setActive(false);
}

void Animator::follow(Layer& layer) {
  if (layer.states.empty()) return;
  const std::string& now = layer.states[layer.current].name;
  for (const Transition& tr : layer.transitions) {
    // A transition to the current state is passed over, so repeating a setBool does not restart
    // its animation.
    if (tr.to == now || (!tr.from.empty() && tr.from != now) || getBool(tr.parameter) != tr.value) continue;
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == tr.to) {
        enter(layer, i);
        return;
      }
    }
  }
}

void Animator::apply(const Layer& layer) {
  const AnimationClip& clip = layer.states[layer.current].clip;
  // Halfway through panelIn, at 0.125 of 0.25 s, t is 0.5, giving scale 0.9 and alpha 0.5.
  const float t = clip.duration > 0.0f ? smooth(std::clamp(layer.time / clip.duration, 0.0f, 1.0f)) : 1.0f;
  CanvasGroup& g = group();
  g.scale = clip.scaleFrom + (clip.scaleTo - clip.scaleFrom) * t;
  g.alpha = clip.alphaFrom + (clip.alphaTo - clip.alphaFrom) * t;
  g.blocksRaycasts = !clip.hideAtEnd;
}

CanvasGroup& Animator::group() {
  if (CanvasGroup* g = gameObject().getComponent<CanvasGroup>()) return *g;
  return gameObject().addComponent<CanvasGroup>();
}

void Animator::showStatesAndParameters(Inspector& in) const {
  for (size_t i = 0; i < layers.size(); ++i) in.field(layers[i].name.c_str(), currentState(static_cast<int>(i)));
  for (const auto& [name, value] : parameters_) in.field(name.c_str(), value);
}

}  // namespace vt
