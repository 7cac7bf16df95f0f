#pragma once
// Animation controllers for the UI: layers of named states, each state
// playing a panel animation (scale and opacity eased between two poses),
// and bool parameters whose changes move a layer from state to state.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace vt {

class CanvasGroup;

// One state's animation. The pose goes to the object's CanvasGroup, on top
// of its own scale, so a popup opened at 0.4 plays in to 0.4.
struct AnimationClip {
  float duration = 0.0f;  // seconds; 0 takes the end pose at once
  glm::vec2 scaleFrom{1.0f};
  glm::vec2 scaleTo{1.0f};
  float alphaFrom = 1.0f;
  float alphaTo = 1.0f;
  // A panel played out: it takes no pointers while it plays and is hidden at
  // its end. Entering any other state shows the object again.
  bool hideAtEnd = false;
};

// The panel animations used across the screens: in grows from 0.8 and fades
// in, out shrinks back and fades away, both over 0.25 s.
AnimationClip panelIn(float duration = 0.25f);
AnimationClip panelOut(float duration = 0.25f);

class Animator final : public Component {
  VT_COMPONENT(Animator)
 public:
  struct State {
    std::string name;
    AnimationClip clip;
  };
  // Taken when `parameter` reads `value`: from the state `from`, or from any
  // other state when `from` is empty.
  struct Transition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;  // the first is where the layer begins
    std::vector<Transition> transitions;
    size_t current = 0;
    float time = 0.0f;  // seconds into the current state
  };

  std::vector<Layer> layers;
  // Counts real time, not game time: a panel opened at time scale 0 (the
  // pause, a tutorial) still plays in.
  bool unscaledTime = true;

  Layer& addLayer(std::string name);
  void setBool(std::string_view parameter, bool value);
  bool getBool(std::string_view parameter) const;  // false when never set
  // Starts the named state from its beginning; unknown names are ignored.
  void play(std::string_view state, int layer = 0);
  // The layer's state; empty for a layer without states or one that does not exist.
  const std::string& currentState(int layer = 0) const;
  bool isInState(std::string_view state, int layer = 0) const { return currentState(layer) == state; }
  // The current state's animation has not reached its end.
  bool isPlaying(int layer = 0) const;

  void Awake() override;
  void Update() override;

 private:
  void enter(Layer& layer, size_t state);
  void follow(Layer& layer);  // takes the first transition whose condition holds
  void apply(const Layer& layer);
  CanvasGroup& group();

  std::vector<std::pair<std::string, bool>> parameters_;

  // Each layer's state under the layer's name, then each parameter under its own.
  void showStatesAndParameters(Inspector& in) const;

 public:
  // The keys are the content's names of layers and parameters.
  static constexpr Field kFields[] = {namedByContent<&Animator::showStatesAndParameters>()};
};

}  // namespace vt
