#pragma once
// A component's public fields, declared once in its header:
//
//   static constexpr Field kFields[] = {VT_FIELD(speed), VT_FIELD(die), VT_FIELD(isPlaying)};
//
// Each entry names a data member or a const member function that takes no
// argument (a value the dump shows that no field holds). The key is the
// member's own name; VT_FIELD_NAMED gives another, VT_FIELD_AS passes the
// value through a function first (an enum to its name). The table is public
// and comes after the members it names, which may be private; a class whose
// table is missing or private shows nothing. It is a constant: nothing is
// registered or stored per object, and nothing runs until something inspects.
//
// Values reach the Inspector as its own types; these read as one of them:
// other integers and enums as int32_t, a vec2 as (x, y, 0), a colour (vec4) as
// its red, green and blue, a template as its name and a list of them as their
// names joined by ", ", a list of component references as object references,
// an array of integers as a list of int32_t.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/component.h"
#include "platform/engine/inspector.h"
#include "platform/engine/object_ref.h"

namespace vt {

struct Prefab;

namespace field_list {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// The types an Inspector takes as they are.
template <class T>
constexpr bool kInspectorType =
    std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, ObjectRef> ||
    std::is_same_v<T, std::vector<ObjectRef>> || std::is_same_v<T, std::vector<int32_t>> ||
    std::is_same_v<T, const char*> || IsRef<T>::value;

std::string shown(const Prefab& prefab);
std::string shown(const std::vector<Prefab>& prefabs);
inline std::string shown(std::string_view text) { return std::string(text); }
inline glm::vec3 shown(const glm::vec2& v) { return {v, 0.0f}; }
inline glm::vec3 shown(const glm::vec4& colour) { return glm::vec3(colour); }
template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T> int32_t shown(T value) { return static_cast<int32_t>(value); }
template <class T>
std::vector<ObjectRef> shown(const std::vector<Ref<T>>& refs) {
  std::vector<ObjectRef> out;
  out.reserve(refs.size());
  for (const Ref<T>& r : refs) out.emplace_back(r.object());
  return out;
}
template <class T, size_t N>
requires std::is_integral_v<T> std::vector<int32_t> shown(const std::array<T, N>& values) {
  return std::vector<int32_t>(values.begin(), values.end());
}

template <class V>
void show(Inspector& in, const char* name, const V& value) {
  if constexpr (kInspectorType<V>) {
    in.field(name, value);
  } else {
    static_assert(
        requires { shown(value); }, "no reading of this type for the inspector: give VT_FIELD_AS a function");
    in.field(name, shown(value));
  }
}

template <class P>
struct MemberOf;
template <class M, class C>
struct MemberOf<M C::*> {
  using Class = C;
};

template <auto Member, auto Convert>
void showMember(const Component& c, Inspector& in, const char* name) {
  using C = typename MemberOf<decltype(Member)>::Class;
  const C& self = static_cast<const C&>(c);
  auto read = [&]() -> decltype(auto) {
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
      return (self.*Member)();
    } else {
      return (self.*Member);
    }
  };
  if constexpr (std::is_null_pointer_v<decltype(Convert)>) {
    show(in, name, read());
  } else {
    show(in, name, Convert(read()));
  }
}

template <auto Shows>
void showNamedByContent(const Component& c, Inspector& in, const char*) {
  using C = typename MemberOf<decltype(Shows)>::Class;
  (static_cast<const C&>(c).*Shows)(in);
}

}  // namespace field_list

// An entry for a data member or a const member function, shown under `name`,
// through `Convert` when one is given.
template <auto Member, auto Convert = nullptr>
requires std::is_member_pointer_v<decltype(Member)>
consteval Field fieldEntry(const char* name) { return {name, &field_list::showMember<Member, Convert>}; }

// An entry whose keys are data (an animator's layers and parameters): `Shows`,
// a `void (Inspector&) const` member, hands them to the inspector itself.
template <auto Shows>
consteval Field namedByContent() {
  return {nullptr, &field_list::showNamedByContent<Shows>};
}

}  // namespace vt

#define VT_FIELD(member) ::vt::fieldEntry<&ThisComponent::member>(#member)
#define VT_FIELD_NAMED(key, member) ::vt::fieldEntry<&ThisComponent::member>(key)
#define VT_FIELD_AS(member, convert) ::vt::fieldEntry<&ThisComponent::member, convert>(#member)
