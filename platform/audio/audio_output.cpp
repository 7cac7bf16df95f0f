#include "platform/audio/audio_output.h"

#include "platform/engine/engine.h"

namespace vt {
namespace {

// Shared with the backend, which may keep it too.
struct InstalledOutput {
  std::shared_ptr<AudioOutput> output;
};

}  // namespace

AudioOutput* AudioOutput::of(const Engine& engine) {
  const InstalledOutput* installed = engine.registry().find<InstalledOutput>();
  return installed ? installed->output.get() : nullptr;
}

void AudioOutput::install(Engine& engine, std::shared_ptr<AudioOutput> output) {
  engine.registry().get<InstalledOutput>().output = std::move(output);
}

}  // namespace vt
