#pragma once
// The outside services the game calls, one interface each, with a desktop and
// a headless implementation. The backend fills the hub before the first scene
// loads; a service left empty does nothing when called.

#include <memory>

namespace vt {

class AudioOutput;

struct ServiceHub {
  std::shared_ptr<AudioOutput> audio;
};

}  // namespace vt
