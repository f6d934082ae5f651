#pragma once
// The timer service: countdowns that call a callback after a delay, once or repeatedly,
// advanced once per frame by Update (the engine's frame loop calls it, see shell/frame.h).
#include <functional>
#include <string>
#include <vector>

namespace dungeon {

// Called with the delta time of the frame in which the timer fires (0 when fired at once
// by RemoveTimeOutWithCallBack outside a pass).
using TimerCallback = std::function<void(float)>;

struct TimerEntry {
  int id = 0;
  TimerCallback callback;
  float interval = 0;
  float remaining = 0;
  int repeats = 0;        // firings left when not endless
  bool endless = false;   // created with repeats <= 0: fires until removed
  bool cancelled = false; // cleared or cancelled with its group during a pass: never fires again
  int group = 0;          // 0: no group
};

class TimerUtil {
 public:
  // One firing.
  static int SetTimeOut(float delay, TimerCallback callback);
  // repeats <= 0 means no end. Any delay is accepted: 0 or less fires in the next pass.
  static int SetTimeOut(float delay, TimerCallback callback, int repeats);
  // Outside a pass the timer goes at once. During a pass it fires no more when it removes
  // itself from its own callback; any other timer fires once more when due, then goes.
  static void RemoveTimeOut(int id);
  // Outside a pass: the timer goes, then its callback is called with 0. During a pass it is
  // made due and fires once more in this pass (when still ahead) or in the next.
  static void RemoveTimeOutWithCallBack(int id);
  // Empties the list; timers cleared during a pass do not fire again.
  static void ClearTimeOut();
  static void Clear() { ClearTimeOut(); }

  // The pass: advances every timer by the frame's delta time. Timers created during a pass
  // are first visited by the next one.
  static void Update(float dt);

  // Live timers (cancelled ones excluded).
  static int Count();
  static bool IsUpdating();

  // "62:05" style clock text: minutes within the day (may exceed 59), seconds; days in front.
  static std::string getStringTime(int seconds);
  // "1天1小时1分": days, hours and minutes that are not zero; seconds dropped.
  static std::string getDayStringTime(int seconds);

  static void ResetForTests();

 private:
  friend class TimerGroup;
  static int Add(float delay, TimerCallback callback, int repeats, int group);
  static int NewGroup();
  static void CancelGroup(int group);
};

// Timers that end together: a run owns one, and cancelling it (or destroying it) stops every
// timer it made without firing them, even in the middle of a pass. RemoveTimeOut and
// RemoveTimeOutWithCallBack work on these timers as on any other.
class TimerGroup {
 public:
  TimerGroup();
  ~TimerGroup();
  TimerGroup(const TimerGroup&) = delete;
  TimerGroup& operator=(const TimerGroup&) = delete;

  int SetTimeOut(float delay, TimerCallback callback, int repeats = 1);
  void CancelAll();

 private:
  int group_;
};

}  // namespace dungeon
