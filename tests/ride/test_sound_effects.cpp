/*
 * Checks the sound helper of the ride and the audio sources it drives, reading the results from a
 * recording output instead of listening. The fixture installs a RecordingAudio in an engine; a
 * test then writes Key_Sound, calls the helper or runs frames, and reads the recorded events back
 * as clips played and sources paused. The recorder is built on the engine's own clock, so the
 * frame of an event can be checked too. The last test leaves the helper out and compares
 * AudioSource with and without an output.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/headless/recording_audio.h"
#include "platform/storage/preference_store.h"
#include "services/sound_effects_helper.h"

namespace vt {
namespace {

using Kind = RecordingAudio::Kind;
// The frame counts below rest on this step: 30 frames are 0.5 s, 12 frames are 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;

void runFrames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.runFrame(kFrame);
}

AudioSource& addSource(Engine& e, GameObject& parent, const char* name, ClipId clip, bool loop = false) {
  auto& s = e.createObject(name, &parent).addComponent<AudioSource>();
  s.clip = clip;
  s.loop = loop;
  return s;
}

// The helper on "Sound" with its eight sources on children, as a scene sets it up.
SoundEffectsHelper& makeHelper(Engine& e) {
  GameObject& o = e.createObject("Sound");
  auto& h = o.addComponent<SoundEffectsHelper>();
  // Each source gets a different clip, so a list of clips is enough to tell which source sounded.
  h.tangTocSound = &addSource(e, o, "tangToc", clips::acceleration);
  h.vaChamSound = &addSource(e, o, "vaCham", clips::crash);
  h.startSound = &addSource(e, o, "start", clips::start);
  h.buttonSound = &addSource(e, o, "button", clips::button);
  h.coinCollision = &addSource(e, o, "coin", clips::coin);
  h.bgSound = &addSource(e, o, "bg", clips::music, true);
  h.alamrSoundBegin = &addSource(e, o, "alarm", clips::alarm);
  h.bossBlueSound = &addSource(e, o, "bossBlue", clips::powerUp);
  return h;
}

class SoundEffects : public ::testing::Test {
 protected:
  SoundEffects() { AudioOutput::install(e, audio); }
  void setSound(std::optional<int32_t> key) {
    // Wiping the store first makes "missing" a real case: with no value given the key is absent,
    // not left over from the previous case.
    PreferenceStore::of(e).deleteAll();
    if (key) PreferenceStore::of(e).setInt("Key_Sound", *key);
  }
  std::vector<ClipId> played() const {
    std::vector<ClipId> out;
    for (const auto& ev : audio->events()) {
      // Sources record Play and MakeSound records OneShot; both count as heard, in the order they
      // happened.
      if (ev.kind == Kind::Play || ev.kind == Kind::OneShot) out.push_back(ev.clip);
    }
    return out;
  }
  // Gives source ids rather than clips, so a test can name the very source that was paused.
  std::vector<uint32_t> paused() const {
    std::vector<uint32_t> out;
    for (const auto& ev : audio->events()) {
      if (ev.kind == Kind::Pause) out.push_back(ev.source);
    }
    return out;
  }

  // The engine must stay declared above the recorder, whose initializer takes the address of the
  // engine's clock.
  Engine e;
  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>(&e.time());
};

TEST_F(SoundEffects, EveryGatedOperationPlaysOnlyWhenKeySoundIsExactlyOne) {
  SoundEffectsHelper& h = makeHelper(e);
  // Listed in the order of the calls below, since the whole vector is compared. No frame runs in
  // this test, so the delayed start of the music cannot add an entry of its own.
  const std::vector<ClipId> all = {clips::start,  clips::acceleration, clips::crash, clips::coin,  clips::powerUp,
                                   clips::button, clips::alarm,        clips::music, clips::engine};
  const struct {
    std::optional<int32_t> key;
    bool on;
  } cases[] = {{std::nullopt, false}, {0, false}, {2, false}, {-1, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key ? std::to_string(*c.key) : "missing");
    setSound(c.key);
    // One helper serves all five cases, so the events of the case before must go first.
    audio->clear();
    h.MakeStartSound();
    h.MakeTangTocSound();
    h.MakeVaChamSound();
    h.MakeCoinCollisition();
    h.MakeBossBlueSound();
    h.MakeButtonSound();
    h.MakeAlamrBeginSound();
    h.OnOffBgSound();
    h.MakeSound(clips::engine);
    if (c.on) {
      EXPECT_EQ(played(), all);
      EXPECT_THAT(paused(), ::testing::IsEmpty());
    } else {
      EXPECT_THAT(played(), ::testing::IsEmpty());
      // Off is not silence alone: the music is paused.
      EXPECT_THAT(paused(), ::testing::ElementsAre(h.bgSound->sourceId()));
    }
  }
}

TEST_F(SoundEffects, AccelerationPausesEvenWithSoundOffAndBrakeDoesNothing) {
  SoundEffectsHelper& h = makeHelper(e);
  setSound(1);
  h.MakeTangTocSound();
  ASSERT_TRUE(h.tangTocSound->isPlaying());
  // The sound is switched off while the clip plays; a pause gated by the key would leave it
  // running.
  setSound(0);
  h.PauseTangTocSound();
  EXPECT_FALSE(h.tangTocSound->isPlaying());
  EXPECT_THAT(paused(), ::testing::ElementsAre(h.tangTocSound->sourceId()));

  // The key is on again, so the empty event list comes from the call itself and not from the
  // setting.
  setSound(1);
  audio->clear();
  h.MakePhanhSound();
  EXPECT_THAT(audio->events(), ::testing::IsEmpty());
}

TEST_F(SoundEffects, OneShotIsHeardAtTheMainCameraAtFullVolume) {
  SoundEffectsHelper& h = makeHelper(e);
  setSound(1);
  h.MakeSound(clips::coin);  // no camera yet: the origin
  GameObject& camera = e.createObject("Main Camera");
  camera.transform().setPosition({3, 4, -20});
  h.MakeSound(clips::crash);
  // The rider hides that camera in a ride; the sound still plays at it.
  camera.setActive(false);
  h.MakeSound(clips::coin);
  ASSERT_EQ(audio->events().size(), 3u);
  EXPECT_EQ(audio->events()[0].position, glm::vec3(0.0f));
  EXPECT_EQ(audio->events()[1].position, glm::vec3(3, 4, -20));
  EXPECT_EQ(audio->events()[1].kind, Kind::OneShot);
  EXPECT_EQ(audio->events()[1].volume, 1.0f);
  EXPECT_EQ(audio->events()[2].position, glm::vec3(3, 4, -20));
}

TEST_F(SoundEffects, MusicSwitchesHalfASecondAfterStartWithTheKeyWrittenMeanwhile) {
  SoundEffectsHelper& h = makeHelper(e);  // the key is still missing, as on a first launch
  runFrames(e, 10);
  // Written after Start has run, so the music can play only if the key is read when the wait ends.
  // Read at Start, it would be missing and the music would stay off.
  PreferenceStore::of(e).setInt("Key_Sound", 1);  // the main menu's default
  runFrames(e, 20);
  EXPECT_THAT(played(), ::testing::IsEmpty());
  runFrames(e, 1);  // Start ran at frame 1, so 0.5 s later is frame 31
  ASSERT_EQ(played(), std::vector<ClipId>{clips::music});
  EXPECT_EQ(audio->events().back().frame, 31u);
  EXPECT_TRUE(h.bgSound->isPlaying());
  runFrames(e, 120);
  EXPECT_EQ(played().size(), 1u);  // once only
}

TEST_F(SoundEffects, ASecondCopyDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
  setSound(1);
  SoundEffectsHelper* first = nullptr;
  // Keeps the address of the first helper; it stays usable after the next load because that helper
  // outlives its scene.
  e.registerScene("Begin", [&](Engine& eng) { first = &makeHelper(eng); });
  e.registerScene("GamePlayOto", [&](Engine& eng) { makeHelper(eng); });
  e.loadSceneNow("Begin");
  ASSERT_EQ(SoundEffectsHelper::Instance(e), first);
  runFrames(e, 40);
  ASSERT_EQ(played().size(), 1u);  // the first one's music

  e.loadSceneNow("GamePlayOto");
  // Longer than the 31 frames music needs to begin, so a copy that had started its routine would
  // show up as a second play.
  runFrames(e, 60);
  EXPECT_EQ(SoundEffectsHelper::Instance(e), first);
  EXPECT_EQ(e.findObjectsOfType<SoundEffectsHelper>().size(), 1u);
  EXPECT_TRUE(first->bgSound->isPlaying());
  EXPECT_EQ(played().size(), 1u);  // the copy never started its routine

  // Instance must not go on pointing at a destroyed helper; one frame is run for the destruction
  // to take effect.
  e.destroy(first->gameObject());
  runFrames(e, 1);
  EXPECT_EQ(SoundEffectsHelper::Instance(e), nullptr);
}

// Headless runs may have no output at all; a source then keeps its own state,
// and must agree with what an output reports.
TEST(AudioSource, PlayingStateWithAndWithoutAnOutput) {
  for (const bool withOutput : {false, true}) {
    SCOPED_TRACE(withOutput ? "recording output" : "no output");
    Engine e;
    if (withOutput) AudioOutput::install(e, std::make_shared<RecordingAudio>(&e.time()));
    GameObject& o = e.createObject("S");
    AudioSource& click = addSource(e, o, "click", clips::button);  // under 0.1 s long
    AudioSource& music = addSource(e, o, "music", clips::music, true);
    // Clip 0 stands for no clip here: Play on it must leave the source not playing.
    AudioSource& silent = addSource(e, o, "none", 0);
    click.Play();
    music.Play();
    silent.Play();
    EXPECT_TRUE(click.isPlaying());
    EXPECT_FALSE(silent.isPlaying());
    e.setTimeScale(0.0f);  // sound runs in real time, paused game or not
    // 0.2 s of real time at time scale 0: the click, under 0.1 s long, has run out, while the
    // looping music goes on.
    runFrames(e, 12);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
  }
}

}  // namespace
}  // namespace vt
