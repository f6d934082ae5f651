/*
 * Drives the static audio manager against a fake backend whose clock, loads and sounds the tests
 * control, and checks which effects and music end up sounding. Effects take sources from a pool
 * and give them back through release timers, so time moves in two ways: backend.Advance ages the
 * sounds, while TimerUtil::Update fires the timers. Uncached asynchronous loads stay pending until
 * FinishAllLoads. Manager, timers and profile are shared statics, so the fixture resets them
 * around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "support/fake_audio.h"

using namespace dungeon;
using Names = std::vector<std::string>;

namespace {

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    TimerUtil::ResetForTests();
    AudioManager::ResetForTests();
    // The five short clips last exactly one second, so a single Update(1.0f) reaches the release
    // time of a play started at zero.
    for (const char* c : {"music/A.mp3", "music/B.mp3", "music/C.mp3", "music/D.mp3", "music/E.mp3"})
      backend.AddClip(c, 1.0f);
    backend.AddClip("music/Long.mp3", 5.0f);
    backend.AddClip("music/bgm1.ogg", 60.0f);
    backend.AddClip("music/bgm2.ogg", 60.0f);
    AudioManager::Init(&backend);
  }
  // Init was given the address of the backend member, so the manager is reset here, before the
  // fixture and its backend are destroyed.
  void TearDown() override {
    AudioManager::ResetForTests();
    TimerUtil::ResetForTests();
    PlayerProfile::ResetForTests();
  }
  static void SetEffects(bool on) { PlayerProfile::GetInstance().SetEffectOn(on); }
  static void SetMusic(bool on) { PlayerProfile::GetInstance().SetMusicOn(on); }
  // Loads a clip into the cache so the asynchronous road answers at once.
  static void Cache(const std::string& path) { AudioManager::LoadClip(path); }

  fake::AudioBackend backend;
};

TEST_F(Audio, TotalLimitLetsOneMoreThanTheLimitStart) {
  for (const char* c : {"music/A.mp3", "music/B.mp3", "music/C.mp3", "music/D.mp3", "music/E.mp3"})
    AudioManager::PlayEffect(c);
  // Five different clips are asked for, so the limit on copies of one clip plays no part: A to D
  // start and E is dropped, not kept waiting for a free source.
  EXPECT_EQ(backend.PlayingEffects(), (Names{"A", "B", "C", "D"}));
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 4);
  // The release timers give the sources back after the clip's length.
  TimerUtil::Update(1.0f);
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  EXPECT_TRUE(backend.PlayingEffects().empty());
  EXPECT_EQ(AudioManager::SourceCount(), 5) << "the pool grew to the peak plus its template";
}

TEST_F(Audio, SameClipLimitDiffersBetweenTheRoadsAndAgesOutAfterAFifthOfASecond) {
  for (int i = 0; i < 3; ++i) AudioManager::PlayEffect("music/A.mp3");
  EXPECT_EQ(AudioManager::SameEffectPlayingCount("x/A.ogg"), 2) << "compared by clip name only";
  // Only the age of the copies changes here: no release timer has run, yet at 0.2 seconds neither
  // counts as fresh and another A may start.
  backend.Advance(0.2f);
  EXPECT_EQ(AudioManager::SameEffectPlayingCount("music/A.mp3"), 0);
  AudioManager::PlayEffect("music/A.mp3");
  EXPECT_EQ(AudioManager::SameEffectPlayingCount("music/A.mp3"), 1);

  AudioManager::StopEffect("music/A.mp3");
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  Cache("music/B.mp3");
  // On this road the third copy still passes and the fourth is refused, one more than the
  // synchronous road allowed above.
  for (int i = 0; i < 4; ++i) AudioManager::PlayEffectAsync("music/B.mp3");
  EXPECT_EQ(backend.PlayingEffects(), (Names{"B", "B", "B"}));
}

TEST_F(Audio, AsynchronousPlaysOfAnUncachedClipCountWhileLoadingAndStopWhenSwitchedOff) {
  // C was not cached, so the requests hold sources while they load; three are taken and the fourth
  // is refused before a sound has started.
  for (int i = 0; i < 4; ++i) AudioManager::PlayEffectAsync("music/C.mp3");
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 3) << "loading plays count as fresh copies";
  // Effects switched off while the clip is still loading: nothing sounds when it arrives,
  // and the freed sources are not played behind the pool's back.
  SetEffects(false);
  AudioManager::OnSwitchChange();
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  backend.FinishAllLoads();
  EXPECT_TRUE(backend.PlayingEffects().empty());
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
}

TEST_F(Audio, StaleReleaseTimerLeavesAReusedSourceAlone) {
  AudioManager::PlayEffect("music/A.mp3");  // release timer at 1 s
  AudioManager::PlayEffect("music/B.mp3");
  AudioManager::StopEffect("music/A.mp3");
  AudioManager::StopEffect("music/B.mp3");
  AudioManager::PlayEffect("music/C.mp3");  // the pool hands out its first source
  AudioManager::PlayEffect("music/Long.mp3", true);  // then A's
  // The timers of A, B and C are all due at one second. A's must not end the loop now sitting on
  // A's old source, while C's still matches its play and frees its source.
  TimerUtil::Update(1.0f);
  EXPECT_EQ(backend.PlayingEffects(), (Names{"Long"})) << "only C's own timer released anything";
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 1);
  // Switching effects off stops loops at once, also while music plays.
  AudioManager::PlayBGM("music/bgm1.ogg");
  backend.FinishAllLoads();
  SetEffects(false);
  AudioManager::OnSwitchChange();
  EXPECT_TRUE(backend.PlayingEffects().empty());
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  EXPECT_TRUE(backend.music.playing);
}

TEST_F(Audio, MissingClipIsLoggedOnceAndEveryPlayReportsIt) {
  eng::LogCapture log;
  AudioManager::PlayEffect("music/none.mp3");
  AudioManager::PlayEffect("music/none.mp3");
  EXPECT_EQ(backend.syncLoads, 1);
  // Three errors for two plays: one for the path, logged at the single load attempt, and one null
  // clip report per play. The path message drops the extension, the null clip message keeps it.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
  EXPECT_TRUE(log.HasError("Path not found:[music/none]"));
  EXPECT_TRUE(log.HasError("clip is null with path:music/none.mp3"));
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  // A player that was given no clip must accept both calls without taking a source or starting a
  // load.
  AudioPlayer empty;
  empty.Play();
  empty.PlayLoop(true);
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
  EXPECT_EQ(backend.PendingLoads(), 0u);
}

// The music and the sounds that load on the way are reported like every other sound when their
// clip is missing or does not read.
TEST_F(Audio, AMissingClipOnTheAsynchronousRoadsIsLogged) {
  struct Road {
    const char* name;
    void (*play)(const std::string&);
  };
  const Road roads[] = {
      {"music", [](const std::string& p) { AudioManager::PlayBGM(p, true); }},
      {"effect", [](const std::string& p) { AudioManager::PlayEffectAsync(p); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // Both rounds ask for the same path, so the manager starts afresh and nothing it remembered
    // from the music round can answer for the effect round.
    AudioManager::ResetForTests();
    AudioManager::Init(&backend);
    eng::LogCapture log;
    road.play("music/none.ogg");
    backend.FinishAllLoads();
    EXPECT_TRUE(log.HasError("clip is null with path:music/none.ogg"));
    EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0);
    EXPECT_FALSE(backend.music.playing);
  }
}

TEST_F(Audio, MusicRequestsAndSwitches) {
  AudioManager::OnSwitchChange();
  EXPECT_FALSE(backend.music.playing) << "no music ever set";

  AudioManager::PlayBGM("music/bgm1.ogg");
  backend.FinishAllLoads();
  ASSERT_TRUE(backend.music.playing);
  AudioManager::PlayBGM("music/bgm1.ogg");
  EXPECT_EQ(backend.music.plays, 1) << "already playing: unchanged";
  EXPECT_EQ(backend.PendingLoads(), 0u);

  AudioManager::PlayBGM("music/bgm2.ogg");
  EXPECT_FALSE(backend.music.playing) << "the old track stops before the new one loads";
  backend.FinishAllLoads();
  EXPECT_EQ(backend.music.clip->Name(), "bgm2");

  SetMusic(false);
  AudioManager::OnSwitchChange();
  AudioManager::PlayBGM("music/bgm1.ogg");
  EXPECT_FALSE(backend.music.playing) << "music off: clip set, silent";
  EXPECT_EQ(backend.music.clip->Name(), "bgm1");
  SetMusic(true);
  // A position of 30 marks the track as part way through, so the zero below proves a restart.
  backend.music.position = 30;
  AudioManager::OnSwitchChange();
  EXPECT_TRUE(backend.music.playing);
  EXPECT_EQ(backend.music.position, 0) << "from the beginning";
}

TEST_F(Audio, OnlyTheLatestMusicRequestWins) {
  AudioManager::PlayBGM("music/bgm1.ogg");  // uncached: loading
  Cache("music/bgm2.ogg");
  AudioManager::PlayBGM("music/bgm2.ogg");  // cached: at once
  ASSERT_EQ(backend.music.clip->Name(), "bgm2");
  backend.FinishAllLoads();  // bgm1 arrives late
  // With bgm2 playing, the late arrival of bgm1 must be recognised as outdated, or it would
  // replace the newer track.
  EXPECT_EQ(backend.music.clip->Name(), "bgm2");
  EXPECT_TRUE(backend.music.playing);

  // A stop wins over a load still on its way.
  backend.AddClip("music/bgm3.ogg", 60.0f);
  AudioManager::PlayBGM("music/bgm3.ogg");
  AudioManager::StopBGM();
  backend.FinishAllLoads();
  EXPECT_FALSE(backend.music.playing);
}

}  // namespace
