/*
 * Passes a component's requests for delayed operations and routines to its engine, which holds the
 * lists, with the component itself as target or owner. Fields reach an inspector by way of the
 * class's own table.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace vt {

void Component::scheduleOperation(const OperationKey& key, OperationCall call, float delay, float period,
                                  bool repeating) {
  engine().scheduleOperation(*this, key, call, delay, period, repeating);
}
void Component::cancelOperation(const OperationKey& key) { engine().cancelOperation(*this, &key); }
// A null key matches every operation whose target is this component.
void Component::cancelInvoke() { engine().cancelOperation(*this, nullptr); }
bool Component::isOperationScheduled(const OperationKey& key) const {
  return engine().isOperationScheduled(*this, key);
}

RoutineHandle Component::startRoutine(Routine routine) {
  // A hidden object runs no routines.
  if (!object_->activeInHierarchy()) return {};
  return engine().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle handle) {
  if (handle) engine().stopRoutine(handle);
}

void Component::inspect(Inspector& in) const {
  for (const Field& f : fields()) f.show(*this, in, f.name);
}

}  // namespace vt

namespace vt {

// Keeps the id, not the address: the engine reuses object memory, so an old address may come to
// hold another object.
ObjectRef::ObjectRef(GameObject* object) {
  if (object) {
    engine_ = &object->engine();
    id_ = object->id();
  }
}

}  // namespace vt
