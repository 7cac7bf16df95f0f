/*
 * Keeps a compact record of each frozen object. A recorder poses as an inspector, so a component's
 * own inspect call fills both a list of field values and a byte key. Equal keys share one
 * component list, and equal names and tags share one string, so a record holds mostly pointers
 * into tables owned here. Records are appended as objects freeze and put into creation order only
 * when they are read in that order.
 */
#include "platform/engine/frozen_objects.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/engine/game_object.h"

namespace vt {

namespace {

// Records the fields a component shows and, beside them, a key that is the
// same for the same fields with the same values: equal lists are kept once.
// The key holds a float's bytes, which tell 0 from -0 as the dump does.
class FieldRecorder final : public Inspector {
 public:
  FieldRecorder(std::vector<FrozenComponent::FieldValue>& out, std::string& key) : out_(out), key_(key) {}
  void field(const char* name, int32_t value) override { keep(name, value, value); }
  void field(const char* name, float value) override { keep(name, value, value); }
  void field(const char* name, bool value) override { keep(name, value, value); }
  void field(const char* name, const std::string& value) override {
    // The length goes into the key before the characters, so where one value ends never depends on
    // its content.
    keep(name, value, value.size());
    key_ += value;
  }
  void field(const char* name, const glm::vec3& value) override { keep(name, value, value); }
  void field(const char* name, const ObjectRef& value) override { keep(name, value, value.id()); }
  void field(const char* name, const std::vector<ObjectRef>& values) override {
    keep(name, values, values.size());
    for (const ObjectRef& r : values) bytes(r.id());
  }
  void field(const char* name, const std::vector<int32_t>& values) override {
    keep(name, values, values.size());
    for (int32_t v : values) bytes(v);
  }
  using Inspector::field;

 private:
  template <class T>
  void bytes(const T& value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    key_.append(raw, sizeof(T));
  }
  template <class T, class K>
  void keep(const char* name, const T& value, const K& keyed) {
    // The alternative is named by type, so no conversion picks another. Its index joins the key,
    // which keeps an int32_t 0 and a float 0, equal in their bytes, apart.
    out_.push_back({name, FrozenComponent::Value(std::in_place_type<T>, value)});
    key_ += name;
    key_ += '\0';
    key_ += static_cast<char>(out_.back().value.index());
    bytes(keyed);
  }

  std::vector<FrozenComponent::FieldValue>& out_;
  std::string& key_;
};

}  // namespace

void FrozenComponent::inspect(Inspector& in) const {
  for (const FieldValue& f : fields_) {
    std::visit([&](const auto& v) { in.field(f.name.c_str(), v); }, f.value);
  }
}

// Elements of an unordered_set keep their address when it rehashes, so records may hold this
// pointer while the set grows.
const std::string* FrozenObjects::intern(const std::string& s) { return &*strings_.insert(s).first; }

void FrozenObjects::add(const GameObject& object) {
  // Recorded into buffers kept from the last call: a list seen before (most
  // coins are alike) is found without a heap allocation.
  const size_t count = object.components().size();
  // Grows but never shrinks: entries from count on are left from larger objects and must not be
  // read.
  if (scratch_.size() < count) scratch_.resize(count);
  key_.clear();
  for (size_t i = 0; i < count; ++i) {
    const Component& c = *object.components()[i];
    FrozenComponent& frozen = scratch_[i];
    frozen.typeName_ = c.typeName();
    frozen.fields_.clear();
    key_ += frozen.typeName_;
    key_ += '\0';
    FieldRecorder recorder(frozen.fields_, key_);
    c.inspect(recorder);
    key_ += '\1';
  }
  auto it = componentLists_.find(key_);
  if (it == componentLists_.end()) {
    // Copied, not moved, so that scratch_ keeps its buffers for the next call.
    auto list = std::make_unique<std::vector<FrozenComponent>>(scratch_.begin(),
                                                               scratch_.begin() + static_cast<std::ptrdiff_t>(count));
    it = componentLists_.emplace(key_, std::move(list)).first;
  }
  // Whether a record outlives a scene load is decided by the topmost object, not by the frozen
  // one.
  const Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  const FrozenObject frozen{object.creationSequence(),     intern(object.name()),
                            intern(object.tag()),          it->second.get(),
                            object.transform().position(), object.transform().eulerAngles(),
                            object.activeInHierarchy(),    root->gameObject().keptAcrossLoads()};
  // The sorted run grows only while nothing late is waiting. Sequences 5, 9, 7, 8 leave it at 2: 7
  // is below 9, and 8 finds three records but two sorted.
  if (sortedCount_ == objects_.size() && (objects_.empty() || objects_.back().sequence < frozen.sequence)) {
    ++sortedCount_;
  }
  objects_.push_back(frozen);
}

const std::deque<FrozenObject>& FrozenObjects::inCreationOrder() const {
  if (sortedCount_ < objects_.size()) {
    auto bySequence = [](const FrozenObject& a, const FrozenObject& b) { return a.sequence < b.sequence; };
    const auto middle = objects_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
    std::sort(middle, objects_.end(), bySequence);
    // Only the tail was sorted, so a merge is enough: 5, 9 and 7, 8 become 5, 7, 8, 9.
    std::inplace_merge(objects_.begin(), middle, objects_.end(), bySequence);
    sortedCount_ = objects_.size();
  }
  return objects_;
}

size_t FrozenObjects::countWithTag(std::string_view tag) const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [&](const FrozenObject& o) { return *o.tag == tag; }));
}

void FrozenObjects::dropScene() {
  // Strings and component lists stay in their tables, since the remaining records may still point
  // at them.
  std::erase_if(objects_, [](const FrozenObject& o) { return !o.keptAcrossLoads; });
  sortedCount_ = 0;  // sorted again at the next read: a load is rare
}

void FrozenObjects::clear() {
  objects_.clear();
  sortedCount_ = 0;
}

}  // namespace vt
