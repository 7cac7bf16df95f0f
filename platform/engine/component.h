#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"

namespace vt {

class Engine;
class GameObject;
struct ComponentsOfType;
class Inspector;
class Transform;

// Which hooks a component class overrides; the engine puts a component only on
// the lists of the hooks it has.
enum Hook : uint32_t {
  kHookAwake = 1u << 0,
  kHookStart = 1u << 1,
  kHookUpdate = 1u << 2,
  kHookLateUpdate = 1u << 3,
  kHookTriggerEnter = 1u << 4,
  kHookCollisionEnter = 1u << 5,
  kHookApplicationPause = 1u << 6,
  kHookDestroy = 1u << 7,
};

// One address per component class: the key of the engine's lists by type.
using TypeKey = const void*;
template <class T>
inline constexpr char kTypeKeyOf = 0;
template <class T>
TypeKey typeKeyOf() {
  return &kTypeKeyOf<T>;
}

// An operation named by its member function, the key of the scheduler.
using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
class Component;
using OperationCall = void (*)(Component&, const OperationKey&);

// One entry of a component's field list (field_list.h builds them): the key
// the dump and the overlay show, and how the value reaches an inspector. A
// null name marks an entry whose keys come from content and are shown by
// `show` itself.
struct Field {
  const char* name;
  void (*show)(const Component&, Inspector&, const char* name);
};

// A class's field list: its `kFields` table, or nothing when it declares none.
template <class T>
std::span<const Field> fieldsOf() {
  if constexpr (requires { T::kFields; }) {
    return T::kFields;
  } else {
    return {};
  }
}

// Base of every behaviour. Hooks run on the frame loop's one thread.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const char* typeName() const = 0;
  // The public fields, declared once in the class's header (VT_COMPONENT
  // finds its kFields table).
  virtual std::span<const Field> fields() const = 0;
  // Shows every field, in the list's order, for the dump and the debug overlay.
  void inspect(Inspector& in) const;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

  GameObject& gameObject() const { return *object_; }
  // Defined in game_object.h, which every user of a component sees.
  inline Transform& transform() const;
  inline Engine& engine() const;

  bool enabled = true;

  // Runs `op` after `delay` seconds of game time.
  template <class T>
  void invoke(void (T::*op)(), float delay);
  // Runs `op` after `delay`, then every `period` seconds of game time.
  template <class T>
  void invokeRepeating(void (T::*op)(), float delay, float period);
  template <class T>
  void cancelInvoke(void (T::*op)());
  void cancelInvoke();  // every operation of this component
  template <class T>
  bool isInvoking(void (T::*op)()) const;

  // Starts a routine owned by this component; it runs at once up to its
  // first wait. It stops when the object is hidden or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);

  // Engine bookkeeping.
  TypeKey typeKey() const { return typeKey_; }
  uint32_t hooks() const { return hooks_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct ComponentsOfType;

  template <class T>
  static OperationKey keyOf(void (T::*op)()) {
    static_assert(sizeof(op) <= sizeof(OperationKey));
    OperationKey key{};
    std::memcpy(key.data(), &op, sizeof(op));
    return key;
  }
  template <class T>
  static void callOperation(Component& c, const OperationKey& key) {
    void (T::*op)();
    std::memcpy(&op, key.data(), sizeof(op));
    (static_cast<T&>(c).*op)();
  }
  void scheduleOperation(const OperationKey& key, OperationCall call, float delay, float period, bool repeating);
  void cancelOperation(const OperationKey& key);
  bool isOperationScheduled(const OperationKey& key) const;

  GameObject* object_ = nullptr;
  TypeKey typeKey_ = nullptr;  // of the class it was made as
  uint32_t hooks_ = 0;
  ComponentsOfType* typeLists_ = nullptr;  // its type's lists in the engine
  // Its places in the engine's lists, so that it leaves them in constant time.
  uint32_t typePlace_ = 0;
  uint32_t updatePlace_ = 0;
  uint32_t latePlace_ = 0;
  uint32_t pausePlace_ = 0;
  static constexpr uint32_t kNotShown = UINT32_MAX;
  uint32_t shownPlace_ = kNotShown;  // in its type's list of shown components
  uint64_t wakeOrder_ = 0;           // Starts run in this order
  uint32_t routineCount_ = 0;        // its routines not yet stopped
  bool awoken_ = false;
  bool started_ = false;
  bool parked_ = false;  // waits to start until its object is shown
};

// The hooks that class T overrides, found at compile time: naming a member
// that T does not declare itself names the base's, whose type says so.
template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) m |= kHookAwake;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(GameObject&)>) m |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(GameObject&)>)
    m |= kHookCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
    m |= kHookApplicationPause;
  if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) m |= kHookDestroy;
  return m;
}

template <class T>
void Component::invoke(void (T::*op)(), float delay) {
  scheduleOperation(keyOf(op), &callOperation<T>, delay, 0.0f, false);
}
template <class T>
void Component::invokeRepeating(void (T::*op)(), float delay, float period) {
  scheduleOperation(keyOf(op), &callOperation<T>, delay, period, true);
}
template <class T>
void Component::cancelInvoke(void (T::*op)()) {
  cancelOperation(keyOf(op));
}
template <class T>
bool Component::isInvoking(void (T::*op)()) const {
  return isOperationScheduled(keyOf(op));
}

}  // namespace vt

// Declares a component's class name for the dump and the inspector, and
// hands its field list (a `kFields` table, if it declares one) to them.
// ThisComponent lets a field list name members without repeating the class.
#define VT_COMPONENT(Name)                                                                         \
 public:                                                                                           \
  using ThisComponent = Name;                                                                      \
  static const char* staticTypeName() { return #Name; }                                            \
  const char* typeName() const override { return #Name; }                                          \
  std::span<const ::vt::Field> fields() const override { return ::vt::fieldsOf<ThisComponent>(); } \
                                                                                                   \
 private:
