/*
 * Keeps one process-wide list of countdown timers and fires their callbacks from Update. Add
 * appends the timers of both TimerUtil and TimerGroup, the latter stamped with a group number. The
 * updating flag splits removal in two: outside a pass entries are erased at once, during one they
 * are only marked or set to end, and Update takes them out. The state has no lock, so calls belong
 * on one thread.
 */
#include "shell/timer_util.h"

#include <algorithm>
#include <utility>

namespace dungeon {
namespace {

struct TimerState {
  std::vector<TimerEntry> timers;
  int nextId = 1;
  // Starts at 1 because 0 marks timers without a group, so cancelling a TimerGroup leaves those
  // alone.
  int nextGroup = 1;
  bool updating = false;
};

TimerState& State() {
  static TimerState state;
  return state;
}

// The live entry with that id, or null.
TimerEntry* Find(int id) {
  // The pointer leads into the vector, so it holds only until a timer is added or erased.
  for (auto& t : State().timers)
    if (t.id == id && !t.cancelled) return &t;
  return nullptr;
}

void EraseWhere(const std::function<bool(const TimerEntry&)>& match) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), match), timers.end());
}

// Outside a pass the matching timers go at once; during a pass they are marked and swept,
// so the pass never loses its place and a running callback is never destroyed.
void Cancel(const std::function<bool(const TimerEntry&)>& match) {
  if (!State().updating) {
    EraseWhere(match);
    return;
  }
  for (auto& t : State().timers)
    if (match(t)) t.cancelled = true;
}

}  // namespace

int TimerUtil::SetTimeOut(float delay, TimerCallback callback) { return Add(delay, std::move(callback), 1, 0); }

int TimerUtil::SetTimeOut(float delay, TimerCallback callback, int repeats) {
  return Add(delay, std::move(callback), repeats, 0);
}

int TimerUtil::Add(float delay, TimerCallback callback, int repeats, int group) {
  auto& s = State();
  TimerEntry e;
  e.id = s.nextId++;
  e.callback = std::move(callback);
  e.interval = e.remaining = delay;
  e.repeats = repeats;
  e.endless = repeats <= 0;
  e.group = group;
  s.timers.push_back(std::move(e));
  return s.timers.back().id;
}

void TimerUtil::RemoveTimeOut(int id) {
  if (!State().updating) {
    EraseWhere([id](const TimerEntry& t) { return t.id == id; });
    return;
  }
  if (auto* t = Find(id)) {
    // A repeating timer keeps one last firing. For the timer whose own callback is running, Update
    // finds repeats at 1 right afterwards and erases it.
    t->repeats = 1;
    t->endless = false;
  }
}

void TimerUtil::RemoveTimeOutWithCallBack(int id) {
  auto* t = Find(id);
  if (!t) return;
  if (State().updating) {
    t->remaining = 0;
    t->repeats = 1;
    t->endless = false;
    return;
  }
  // Out of the list first, so that the callback may set, remove or clear timers freely.
  TimerCallback callback = std::move(t->callback);
  EraseWhere([id](const TimerEntry& e) { return e.id == id; });
  if (callback) callback(0);
}

void TimerUtil::ClearTimeOut() {
  Cancel([](const TimerEntry&) { return true; });
}

void TimerUtil::Update(float dt) {
  auto& s = State();
  if (s.updating) return;
  s.updating = true;
  auto& timers = s.timers;
  // Timers appended by callbacks lie beyond this count. With three timers, if the first adds one
  // and ends, count drops to 2 and the new timer shifts to index 2, still unvisited.
  std::size_t count = timers.size();
  for (std::size_t i = 0; i < count && i < timers.size();) {
    if (timers[i].cancelled) {
      timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
      continue;
    }
    timers[i].remaining -= dt;
    if (timers[i].remaining > 0) {
      ++i;
      continue;
    }
    // The callback may append timers (moving the list), so it runs from a local and the
    // entry is looked up again by index afterwards; nothing is erased during a callback.
    TimerCallback callback = std::move(timers[i].callback);
    if (callback) callback(dt);
    TimerEntry& e = timers[i];
    e.callback = std::move(callback);
    // The decrement compares the old value: a timer with repeats 2 survives this firing with 1
    // left, and one with 1 is erased. Endless timers skip the decrement.
    if (e.cancelled || (!e.endless && e.repeats-- <= 1)) {
      timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
      continue;
    }
    // Adding instead of assigning carries the overshoot: interval 1.0 and dt 1.3 leave -0.3, so
    // the next firing is 0.7 away. A timer fires at most once per pass, even when several
    // intervals have elapsed.
    e.remaining += e.interval;
    ++i;
  }
  // Takes out timers cancelled after the pass had gone by them, and those both added and cancelled
  // within it.
  EraseWhere([](const TimerEntry& t) { return t.cancelled; });
  s.updating = false;
}

int TimerUtil::Count() {
  return static_cast<int>(
      std::count_if(State().timers.begin(), State().timers.end(), [](const TimerEntry& t) { return !t.cancelled; }));
}

bool TimerUtil::IsUpdating() { return State().updating; }

// 90061 seconds give "01:61:01": one day padded to two digits, then the remaining 3661 seconds as
// 61 minutes and 1 second.
std::string TimerUtil::getStringTime(int s) {
  std::string text;
  if (s >= 86400) {
    int d = s / 86400;
    text += (s < 864000 ? "0" : "") + std::to_string(d) + ":";
  }
  int a = s % 86400;
  if (a <= 59)
    text += "00:";
  else if (a < 600)
    text += "0" + std::to_string(a / 60) + ":";
  else
    text += std::to_string(a / 60) + ":";
  int r = s % 60;
  if (r < 1)
    text += "00";
  else if (r < 10)
    text += "0" + std::to_string(r);
  else
    text += std::to_string(r);
  return text;
}

std::string TimerUtil::getDayStringTime(int s) {
  int days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60;
  std::string text;
  if (days >= 1) text += std::to_string(days) + "天";
  if (hours > 0) text += std::to_string(hours) + "小时";
  if (minutes >= 1) text += std::to_string(minutes) + "分";
  return text;
}

void TimerUtil::ResetForTests() { State() = TimerState{}; }

int TimerUtil::NewGroup() { return State().nextGroup++; }

void TimerUtil::CancelGroup(int group) {
  Cancel([group](const TimerEntry& t) { return t.group == group; });
}

TimerGroup::TimerGroup() : group_(TimerUtil::NewGroup()) {}
TimerGroup::~TimerGroup() { CancelAll(); }

int TimerGroup::SetTimeOut(float delay, TimerCallback callback, int repeats) {
  return TimerUtil::Add(delay, std::move(callback), repeats, group_);
}

void TimerGroup::CancelAll() { TimerUtil::CancelGroup(group_); }

}  // namespace dungeon
