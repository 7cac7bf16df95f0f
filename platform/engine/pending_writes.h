#pragma once

namespace vt {

// Writes kept in memory so that a frame's many reach the disk as one (the
// preference store). The engine writes them out at the end of every frame
// that made some, when the application goes to the background, where a
// phone may end the process, and at shutdown (Engine::addPendingWrites).
class PendingWrites {
 public:
  virtual bool dirty() const = 0;
  // Returns true when what is on disk is current.
  virtual bool flush() = 0;

 protected:
  ~PendingWrites() = default;
};

}  // namespace vt
