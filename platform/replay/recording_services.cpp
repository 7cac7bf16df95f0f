/*
 * Wraps the real device services: calls go through to them, and what they answer is recorded as
 * script actions when it matters to a replay. Probe answers are recorded each time, dates only
 * when they differ from the last one told.
 */
#include "platform/replay/recording_services.h"

#include <cstdio>

#include "platform/headless/input_recorder.h"

namespace vt {

void RecordingHttpProbe::probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) {
  // The answer runs on the frame loop, in the frame it arrives.
  real_->probe(url, timeoutSeconds, [this, done = std::move(done)](bool ok) {
    // The callback holds this object and its recorder, so both must outlive a probe under way.
    ScriptAction a;
    a.kind = ScriptAction::Kind::ProbeAnswer;
    a.online = ok;
    // Recorded before the game hears of it, so the answer precedes anything the game does in
    // response.
    recorder_.record(a);
    done(ok);
  });
}

// Reads the clock through the member, as the parameter is already moved from; real_ must stay
// declared before start_, and start_ before told_.
RecordingDeviceFacts::RecordingDeviceFacts(std::shared_ptr<DeviceFacts> real, InputRecorder& recorder)
    : real_(std::move(real)), recorder_(recorder), start_(real_->localDateTime()), told_(start_) {}

LocalDateTime RecordingDeviceFacts::localDateTime() const {
  const LocalDateTime now = real_->localDateTime();
  if (now != told_) {
    told_ = now;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    ScriptAction a;
    a.kind = ScriptAction::Kind::Date;
    a.name = text;
    recorder_.record(a);
  }
  return now;
}

std::string RecordingDeviceFacts::utcDate() const {
  std::string day = real_->utcDate();
  if (day != toldUtcDay_) {
    toldUtcDay_ = day;
    ScriptAction a;
    a.kind = ScriptAction::Kind::UtcDate;
    a.name = day;
    recorder_.record(a);
  }
  return day;
}

}  // namespace vt
