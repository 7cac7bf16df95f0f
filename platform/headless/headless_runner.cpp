/*
 * Steps the engine through frames of fixed length. Each pass carries out the script actions due,
 * calls beforeFrame, runs the frame and calls afterFrame, which may end the loop; the dump is
 * written after an early stop too.
 */
#include "platform/headless/headless_runner.h"

#include "platform/engine/engine.h"
#include "platform/headless/headless_services.h"

namespace vt {

HeadlessRunner::HeadlessRunner(Engine& engine)
    : engine_(engine), services_(installHeadlessServices(engine)), player_(engine, &services_) {
  // The hook holds this, so the runner must outlive the engine's use of it.
  engine_.sampleInput = [this](Engine& e) { player_.sample(e); };
}

void HeadlessRunner::run(const Options& options) {
  if (options.script) player_.load(*options.script);
  // Script frames count from 0 in each run, while framesRun_ adds up over runs.
  for (long frame = 0; frame < options.frames; ++frame) {
    player_.applyDue(frame);
    if (beforeFrame) beforeFrame(engine_, *this);
    engine_.runFrame(options.frameDuration);
    ++framesRun_;
    if (afterFrame && !afterFrame(engine_)) break;
  }
  if (!options.dumpFile.empty()) {
    std::string error;
    if (!writeDump(engine_, options.dumpFile, &error)) {
      throw ScriptError(options.dumpFile.string() + ":0: cannot write the dump: " + error);
    }
  }
}

}  // namespace vt
