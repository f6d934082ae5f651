/*
 * Lends visual effects by path and flies pictures, with the host and the lists of returned effects
 * kept in one shared state. Get reuses a returned effect or asks the host for a new one, and
 * ReturnEffect files it under its path again. PlayThen and FlyPicture wrap their callback so that
 * it is tied to the current run and runs at most once; the other flights build on FlyPicture and
 * hold the run's lock until landing.
 */
#include "run/effect_pool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/run_manager.h"

namespace dungeon {
namespace {

// A callback that runs at most once, however often it is called.
SimpleCallback Once(SimpleCallback callback) {
  // Copies of the returned function share this one callback, so running any copy uses it up for
  // them all.
  auto pending = std::make_shared<SimpleCallback>(std::move(callback));
  return [pending] {
    if (!*pending) return;
    // Moved out before it runs, so a call made from inside the callback finds nothing left to run.
    SimpleCallback run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

// The run is the one current when the effect or flight starts, not when it ends; without a run the
// callback stays as it is.
SimpleCallback GuardedByRun(SimpleCallback callback) {
  RunManager* run = RunManager::current();
  return run ? run->Guard(std::move(callback)) : std::move(callback);
}

class SharedPool : public IEffectPool {
 public:
  IEffect* Get(const std::string& path) override { return EffectPool::Get(path); }
  IFlyImage* TakeImage(const std::string& texturePath) override {
    IEffectHost* host = EffectPool::Host();
    return host ? host->TakeImage(texturePath) : nullptr;
  }
  void ReturnImage(IFlyImage* image) override {
    if (IEffectHost* host = EffectPool::Host()) host->ReturnImage(image);
  }
};

}  // namespace

IEffectPool& EffectPool::Shared() {
  static SharedPool pool;
  return pool;
}

IEffectHost* EffectPool::Host() { return state().host; }

void EffectBase::Back() { EffectPool::ReturnEffect(this); }

void EffectBase::TurnToward(Vec3 from, Vec3 to) {
  // y is up on the board; the angle is counted from up, counter-clockwise.
  constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
  // The x difference is negated because angles grow counter-clockwise: a target straight to the
  // right gives atan2(-1, 0), which is -90 degrees.
  SetFirstChildAngle(std::atan2(-(to.x - from.x), to.y - from.y) * kDegrees);
}

EffectPool::State& EffectPool::state() {
  static State s;
  return s;
}

void EffectPool::SetHost(IEffectHost* host) { state().host = host; }

EffectBase* EffectPool::Get(const std::string& path) {
  EffectBase* effect = nullptr;
  auto& free = state().freeEffects[path];
  // Effects whose scene object is gone are dropped from the list here, until a usable one turns up
  // or the list is empty.
  while (!effect && !free.empty()) {
    effect = free.front();
    free.erase(free.begin());
    if (effect->IsDestroyed()) effect = nullptr;
  }
  if (!effect) {
    if (!state().host) return nullptr;
    effect = state().host->CreateEffect(path);
    if (!effect) {
      eng::LogError(path + "对象没有EffectBase组件");
      return nullptr;
    }
    // ReturnEffect files the effect by this path, so it has to match the one asked for.
    effect->path = path;
  }
  effect->Init();
  effect->SetVisible(false);
  return effect;
}

void EffectPool::ReturnEffect(EffectBase* effect) {
  if (!effect) return;
  auto& free = state().freeEffects[effect->path];
  // A second return is ignored; listed twice, the effect would be lent to two users at once. It is
  // listed before Stop, so a return made from within Stop ends here too.
  if (std::find(free.begin(), free.end(), effect) != free.end()) return;
  free.push_back(effect);
  effect->Stop();
}

EffectBase* EffectPool::PlayAt(const std::string& path, Vec3 position, bool withSound) {
  EffectBase* effect = Get(path);
  if (!effect) return nullptr;
  effect->position = position;
  effect->Play(withSound);
  return effect;
}

EffectBase* EffectPool::PlayThen(const std::string& path, Vec3 position, bool withSound, SimpleCallback done) {
  SimpleCallback finish = Once(GuardedByRun(std::move(done)));
  EffectBase* effect = Get(path);
  // An effect without a length would never report its end, so done runs at once while the effect
  // still plays.
  if (!effect || effect->effectLen <= 0) {
    if (effect) {
      effect->position = position;
      effect->Play(withSound);
    }
    finish();
    return effect;
  }
  effect->onComplete = finish;
  effect->position = position;
  effect->Play(withSound);
  return effect;
}

IFlyImage* EffectPool::FlyPicture(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                                  float spinDegrees, SimpleCallback landed) {
  SimpleCallback finish = Once(GuardedByRun(std::move(landed)));
  if (state().host) return state().host->FlyImage(texturePath, from, to, seconds, spinDegrees, finish);
  // Without a host the landing comes from the run's timer after the same time, and without a run
  // at once, so a caller is not left waiting for a picture.
  if (RunManager* run = RunManager::current()) {
    run->SetTimeOut(seconds, [finish](float) { finish(); });
  } else {
    finish();
  }
  return nullptr;
}

void EffectPool::FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds, SimpleCallback done) {
  RunManager* run = RunManager::current();
  if (run) run->Lock();
  // The run that was locked is captured, so the unlock goes to that one and not to whichever is
  // current at the landing.
  FlyPicture(texturePath, from, to, seconds, 0, [run, done] {
    if (run) run->Unlock();
    if (done) done();
  });
}

void EffectPool::FlyImageSpinning(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                                  SimpleCallback done) {
  RunManager* run = RunManager::current();
  float turn = eng::CosmeticRandom().Value() < 0.5f ? -360.0f : 360.0f;
  // One hold for the move and one for the turn; both end with the landing.
  if (run) {
    run->Lock();
    run->Lock();
  }
  FlyPicture(texturePath, from, to, seconds, turn, [run, done] {
    if (run) {
      run->Unlock();
      run->Unlock();
    }
    if (done) done();
  });
}

std::size_t EffectPool::FreeCount(const std::string& path) {
  // Looked up with find, since the index operator would add an empty list for the path.
  auto it = state().freeEffects.find(path);
  return it == state().freeEffects.end() ? 0 : it->second.size();
}

// Forgets the host and the lists without deleting the effects, which belong to their host.
void EffectPool::ResetForTests() { state() = State{}; }

}  // namespace dungeon
