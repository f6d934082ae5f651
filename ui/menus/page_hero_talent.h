#pragma once
// The talent tree of one hero: the innate talent and the talents of the hero's row, laid out
// from "Config/HeroTalentList" with the links between them. Tiers open one after the other; the
// player spends talent points on the talents of the open tier and may take every point back.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "data/hero_tables.h"
#include "data/layout_records.h"
#include "data/progress_tables.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

// The tiers of a hero's tree and what the player may do with them, read from the profile.
struct TalentTree {
  std::vector<TalentRow> talents;  // in the order of the hero's "_Talent"
  std::map<int, int> tierCounts;   // tier -> talents of that tier in the tree

  static TalentTree Of(const HeroRow& hero);
  // The lowest tier with a talent not yet learned; INT_MAX when every tier is complete.
  int OpenTier(const std::vector<int>& unlocked) const;
  // Why the talent cannot be learned (the tip's text id), or 0 when it can.
  static int Refusal(const TalentRow& talent, int openTier, const std::vector<int>& unlocked, int points);
  // Some talent not learned yet costs more than 0 and at most the hero's points.
  static bool HasAffordableTalent(const HeroRow& hero);
  // The points the hero's proficiency levels below the current one gave.
  static int EarnedPoints(int heroId);
};

// The talent's description: its format with the talent's numbers (rates shown in percent).
std::string TalentDescription(const TalentRow& talent);

class PageHeroTalent : public eng::ComponentOf<PageHeroTalent, Page> {
 public:
  static constexpr const char* kLayoutResource = "Config/HeroTalentList";
  static constexpr int kLearnedText = 70142, kCostText = 70148;
  static constexpr int kAlreadyLearnedTip = 70149, kTierClosedTip = 70150, kNoPointsTip = 70151;

  // Widgets from the page's bindings.
  eng::Node *lineRoot = nullptr, *lineDefault = nullptr, *talentRoot = nullptr, *defaultTalent = nullptr;
  eng::Node* selectImg = nullptr;
  eng::Text *canUsePoint = nullptr, *talentName = nullptr, *talentDesc = nullptr, *needpoint = nullptr;
  std::string opended, closeed;  // frame pictures of open and closed nodes
  std::vector<float> sizeList;   // node scale per tier

  TalentMap talentMap;
  HeroRow talentHero;
  TalentTree tree;
  std::vector<eng::Node*> linePool;
  int openTier = INT_MAX;
  eng::Node* selectedNode = nullptr;

  void OnInit() override;
  void OnClose() override;
  void ReadData();
  void Show(const HeroRow& hero);
  void OnTalentClick(eng::Node* node);
  // The learn button.
  void SetTalent();
  // The reset button: every point back, nothing learned.
  void ResetPoint();

 private:
  void Reset();
  void RefreshTiers();
  void ShowDetails();
  const TalentRow* SelectedRow() const;
  // The node view of tree number n: 0 the innate talent, k talent k - 1.
  eng::Node* NodeOfNumber(int n) const;
  // Talent k's node view under talentRoot, made from the innate one when missing.
  eng::Node* TalentNode(size_t k);
  eng::Node* TakeLink();
  float TierScale(int tier) const;
  void Place(eng::Node* node, size_t number, const HeroTalentList* layout);
};

}  // namespace dungeon
