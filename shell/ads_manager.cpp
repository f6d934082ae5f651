/*
 * Passes the pages' rewarded-video calls to one backend and brings its reward and close events
 * back through MainQueue. UseBackend has to come before the first GetInstance, because Init copies
 * the backend pointer at that moment. A posted event looks the manager up again when it runs, so
 * one still queued at Shutdown finds no handler and does nothing.
 */
#include "shell/ads_manager.h"

#include <utility>

#include "shell/main_queue.h"

namespace dungeon {

AdsManager::Setup& AdsManager::Configured() {
  static Setup setup;
  return setup;
}

void AdsManager::UseBackend(IAdsBackend* backend, std::string appId, std::string unitId) {
  Configured() = Setup{backend, std::move(appId), std::move(unitId)};
}

AdsManager& AdsManager::GetInstance() {
  if (!instance) {
    instance.reset(new AdsManager());
    // Runs once instance is set, so a backend that calls GetInstance from inside Initialize gets
    // this manager and does not start a second one.
    instance->Init();
  }
  return *instance;
}

void AdsManager::Init() {
  rewardVideoAd = Configured().backend;
  if (rewardVideoAd) rewardVideoAd->Initialize(Configured().appId, this);
}

void AdsManager::LoadRewardVideo() {
  if (rewardVideoAd) rewardVideoAd->Load(Configured().unitId);
}

bool AdsManager::ShowRewardVideo(AdCallback onFinished) {
  if (!rewardVideoAd || !rewardVideoAd->IsLoaded()) return false;
  onAdFinished = std::move(onFinished);
  rewardVideoAd->Show();
  return true;
}

void AdsManager::Request(AdKind) {
  if (!IsLoaded(AdKind::rewardVideo)) GetInstance().LoadRewardVideo();
}

bool AdsManager::IsLoaded(AdKind) {
  auto* backend = GetInstance().rewardVideoAd;
  return backend && backend->IsLoaded();
}

bool AdsManager::Show(AdKind, AdCallback onFinished) { return GetInstance().ShowRewardVideo(std::move(onFinished)); }

void AdsManager::Hide(AdKind) { GetInstance(); }

void AdsManager::OnRewarded(const std::string& rewardType, double amount) {
  MainQueue::Post([rewardType, amount] {
    // A copy: the handler may show the next advert and so replace itself.
    if (AdCallback handler = instance ? instance->onAdFinished : nullptr) handler(AdKind::rewardVideo, rewardType, amount);
  });
}

void AdsManager::OnClosed() {
  MainQueue::Post([] {
    if (!instance) return;
    if (AdCallback handler = instance->onAdFinished) handler(AdKind::rewardVideo, std::nullopt, 0);
    instance->LoadRewardVideo();
  });
}

void AdsManager::Shutdown() {
  instance.reset();
  // Without a new UseBackend, the next manager gets a null backend.
  Configured() = Setup{};
}

}  // namespace dungeon
