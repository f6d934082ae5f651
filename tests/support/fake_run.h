#pragma once
// Fakes of what the run core calls in the interface: the game, shop and scene pages with their cell views
// and the effects. Animations and effects end through TimerUtil, so a test
// advances them with its clock.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "run/effect_pool.h"
#include "run/run_view.h"

namespace dungeon::fake {

class CellView : public ICellView {
 public:
  explicit CellView(GridPos pos) : pos(pos) {}
  Vec3 WorldPos() const override { return {static_cast<float>(pos.x), static_cast<float>(pos.y), 0}; }
  // The attack animation ends after attackSeconds (at once when below 0).
  void PlayMonstorAttack(SimpleCallback done) override;
  void PlayMonstorAttackDamage(int amount, bool isCrit) override { shownDamage.push_back({amount, isCrit}); }
  void PlayMonstorAttackMiss() override { ++misses; }
  void PlayAttackMonstorMiss() override { ++heroMisses; }
  void SetContentRed(bool r) override { red = r; }
  void PlayMonstorBlood(int amount, bool isCrit) override { blood.push_back({amount, isCrit}); }
  void PlayDrop(Card* card) override { drops.push_back(card); }
  void PlayUseAnim(Card* card) override { uses.push_back(card); }

  GridPos pos;
  float attackSeconds = 0.45f;
  int attacks = 0;
  int misses = 0;
  int heroMisses = 0;
  bool red = false;
  std::vector<std::pair<int, bool>> shownDamage;
  std::vector<std::pair<int, bool>> blood;
  std::vector<Card*> drops;
  std::vector<Card*> uses;
};

class ScenePage : public IScenePage {
 public:
  void OnRoomBegin() override { ++roomBegins; }
  void OnNextRoom() override { ++nextRooms; }
  float NextRoomTime() const override { return nextRoomTime; }
  Vec3 DoorPos() const override { return {3, -1, 0}; }
  ICellView* GetViewCell(const Cell& cell) override;
  CellView& View(GridPos pos);

  int roomBegins = 0;
  int nextRooms = 0;
  float nextRoomTime = 1.5f;

 private:
  std::map<std::pair<int, int>, std::unique_ptr<CellView>> views_;
};

class GamePage : public IGamePage {
 public:
  void OnStepSub() override { ++stepSubs; }
  void OnStepSub(Cell* at) override { stepSubCells.push_back(at); }
  void OnStepAdd(Cell*) override { ++stepAdds; }
  void OnBloodAdd(Cell*, SimpleCallback) override { ++bloodAdds; }
  void OnBloodSub(int amount, Cell*, SimpleCallback) override { bloodSubs.push_back(amount); }
  void OnExp(Cell*, SimpleCallback) override { ++exps; }
  void OnRoomBegin() override { ++roomBegins; }
  Vec3 HeadPos() const override { return {0, 10, 0}; }
  void ShowDesc(const std::string& text, bool, const std::string&) override { desc = text; }
  void HideDesc() override { desc.clear(); }
  Vec3 GetSkillSlotPos(int index) const override { return {static_cast<float>(index), -5, 0}; }
  Vec3 GoldIconPos() const override { return {0, 20, 0}; }
  Vec3 BloodIconPos() const override { return {-2, 20, 0}; }
  Vec3 ReviveIconPos() const override { return {2, 20, 0}; }

  int stepSubs = 0;
  // The cells step losses flew to.
  std::vector<Cell*> stepSubCells;
  int stepAdds = 0;
  int bloodAdds = 0;
  std::vector<int> bloodSubs;
  int exps = 0;
  int roomBegins = 0;
  // The description bar's line; empty while hidden.
  std::string desc;
};

class GameShopPage : public IGameShopPage {
 public:
  void ClearList() override { ++clears; }
  int clears = 0;
};

class RunServices : public IRunServices {
 public:
  void LogEnterRoom(int level, int depth, int heroId) override { entered.push_back({level, depth, heroId}); }
  void ReportScore(int level, int depth) override { scores.push_back({level, depth}); }
  std::vector<std::vector<int>> entered;
  std::vector<std::vector<int>> scores;
};

// An effect that shows for effectLen seconds, then calls its onComplete and goes back to the pool.
class PooledEffect : public EffectBase {
 public:
  void Play(bool withSound) override;
  void Stop() override;
  void SetVisible(bool v) override { visible = v; }
  void SetText(const std::string& text) override { label = text; }
  void SetFirstChildAngle(float degrees) override { angle = degrees; }
  // Moves take their time, like the interface's tween.
  void MoveTo(Vec3 to, float seconds, SimpleCallback done) override;

  bool playing = false;
  bool visible = false;
  int plays = 0;
  // The first child's turn (degrees, counter-clockwise from up), none before one was asked for.
  std::optional<float> angle;
  // Where each play was, and whether it was with its sound.
  std::vector<std::pair<Vec3, bool>> playedAt;
  std::string label;

 private:
  void End();
  int serial_ = 0;
};

// The picture of one flight: it remembers its fades, which end after their time through TimerUtil, like
// the moves asked of it.
class FlightImage : public IFlyImage {
 public:
  void SetPosition(Vec3) override {}
  void ScaleTo(float, float) override {}
  void MoveTo(Vec3, float seconds, SimpleCallback done) override;
  void FadeTo(float alpha, float seconds, SimpleCallback done) override;

  std::string texture;
  std::vector<std::pair<float, float>> fades;  // (alpha, seconds)
};

// Makes every effect (except the paths marked missing) with effectSeconds of length; flights land after
// their time through TimerUtil.
class EffectHost : public IEffectHost {
 public:
  EffectBase* CreateEffect(const std::string& path) override;
  IFlyImage* FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds, float spinDegrees,
                      SimpleCallback landed) override;
  // The pictures of the shell's own flights (a card's icon flown by UiTools): none unless a test hands
  // them out (then those flights take their time and end as the interface's do).
  IFlyImage* TakeImage(const std::string& texturePath) override;
  bool handsOutPictures = false;
  int Made(const std::string& path) const;
  // How often effects of that path were played.
  int Plays(const std::string& path) const;
  // How often effects of that path were played at the place, with their sound or without.
  int PlaysAt(const std::string& path, Vec3 at, bool withSound) const;
  // The effect of that path made last, or none.
  PooledEffect* Last(const std::string& path) const;

  float effectSeconds = 0.5f;
  std::vector<std::string> missing;
  std::vector<std::string> flights;
  std::vector<float> spins;
  // The picture of every flight, in order.
  std::vector<std::unique_ptr<FlightImage>> images;

 private:
  std::vector<std::unique_ptr<PooledEffect>> effects_;
};

}  // namespace dungeon::fake
