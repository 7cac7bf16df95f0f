/*
 * Hands out memory by advancing a pointer and links its heap blocks into a list, which the
 * destructor walks to free them.
 */
#include "core/arena.h"

#include <cstdint>
#include <memory>

namespace vt {

Arena::~Arena() {
  while (blocks_) {
    Block* previous = blocks_->previous;
    ::operator delete(blocks_);
    blocks_ = previous;
  }
}

void* Arena::allocate(std::size_t bytes, std::size_t alignment) {
  void* at = next_;
  if (!std::align(alignment, bytes, at, left_)) {
    // A new block that holds this allocation, and the next ones while it lasts.
    std::size_t size = nextBlock_;
    while (size < sizeof(Block) + bytes + alignment) size *= 2;
    nextBlock_ = size * 2;
    auto* block = static_cast<Block*>(::operator new(size));
    block->previous = blocks_;
    blocks_ = block;
    at = reinterpret_cast<std::byte*>(block) + sizeof(Block);
    left_ = size - sizeof(Block);
    // This fits because the size leaves `alignment` spare bytes past the header: a first request
    // for 5000 bytes gets a block of 8192.
    std::align(alignment, bytes, at, left_);
  }
  next_ = static_cast<std::byte*>(at) + bytes;
  left_ -= bytes;
  return at;
}

}  // namespace vt
