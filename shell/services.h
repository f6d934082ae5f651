#pragma once
// The outside services of this build, chosen by settings: the adverts backend, the analytics
// sink, the games service and the share target. Services makes them (their files under the
// data folder), hands them to AdsManager, AnalyticsManager and SocialMgr, and starts them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/ads_manager.h"
#include "shell/analytics_manager.h"
#include "shell/events_log.h"
#include "shell/house_ads.h"
#include "shell/local_social.h"
#include "shell/run_services.h"
#include "shell/social_mgr.h"

namespace dungeon {

struct ServicesSettings {
  // Adverts: "house" (the game's own card) or "none" (no adverts: never ready, no rewards).
  std::string ads = "house";
  std::string adsAppId, adsUnitId;
  HouseAdsSettings house;
  // Analytics: "log" (the local events log) or "none".
  std::string analytics = "log";
  std::uintmax_t analyticsMaxBytes = LocalEventsLog::kDefaultMaxBytes;
  // Games service and sharing: "local" or "none".
  std::string games = "local";
  LocalGamesSettings local;
  SocialSettings social;

  // The settings of a JSON text laid over base: keys left out keep base's values. Bad text or an
  // unknown choice logs an error and answers base.
  static ServicesSettings FromJson(const std::string& text, const ServicesSettings& base);
  static ServicesSettings FromJson(const std::string& text);
  // The game's shipped settings (the resource kShippedResource), with the file's laid over them;
  // a missing file changes nothing, silently.
  static ServicesSettings Load(const std::filesystem::path& file);
  static constexpr const char* kShippedResource = "Config/Services";
};

class Services {
 public:
  // Makes the chosen services over the data folder (DataDir). With no data folder the
  // services that keep files are not made (logged). The presenter (may be null) draws the
  // house advert and must outlive this. One at a time; the managers forget the services
  // when it is destroyed.
  Services(const ServicesSettings& settings, IAdvertPresenter* presenter);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Once before the first frame: analytics checks its dependencies, SocialMgr signs in.
  void Start();

  SocialMgr& Social() { return *social; }
  IRunServices& Run() { return run; }
  // The local games service when chosen (the leaderboard screen reads it), else null.
  LocalGamesService* LocalGames() { return localGames.get(); }
  // Where shares go on this computer when the local games service is chosen, else null.
  LocalShareTarget* LocalShare() { return share.get(); }

 private:
  std::unique_ptr<IAdsBackend> ads;
  std::unique_ptr<IAnalyticsSink> analytics;
  std::unique_ptr<LocalGamesService> localGames;
  std::unique_ptr<LocalShareTarget> share;
  std::unique_ptr<SocialMgr> social;
  RunServices run;
};

}  // namespace dungeon
