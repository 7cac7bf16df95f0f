#pragma once
// What a component's field list (field_list.h) shows its values through, one
// call a field; the dump and the debug overlay are the two kinds.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/object_ref.h"

namespace vt {

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void field(const char* name, int32_t value) = 0;
  virtual void field(const char* name, float value) = 0;
  virtual void field(const char* name, bool value) = 0;
  virtual void field(const char* name, const std::string& value) = 0;
  virtual void field(const char* name, const glm::vec3& value) = 0;
  // A reference shows as the name of the object it points at, or as empty.
  virtual void field(const char* name, const ObjectRef& value) = 0;
  virtual void field(const char* name, const std::vector<ObjectRef>& values) = 0;
  virtual void field(const char* name, const std::vector<int32_t>& values) = 0;

  void field(const char* name, const char* value) { field(name, std::string(value)); }
  template <class T>
  void field(const char* name, const Ref<T>& value) {
    field(name, ObjectRef(value.object()));
  }
};

}  // namespace vt
