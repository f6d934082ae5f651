#pragma once
// Ticks plain (non-component) objects once per frame: a ScheduledObject enrols itself when it
// is made and leaves when it is destroyed.
#include <vector>

namespace dungeon {

class ScheduledObject {
 public:
  ScheduledObject();
  ScheduledObject(const ScheduledObject&);
  ScheduledObject& operator=(const ScheduledObject&) = default;
  virtual ~ScheduledObject();
  virtual void OnTick(float /*dt*/) {}
};

class Schedule {
 public:
  // A null object is ignored; no check for doubles (an object held twice ticks twice).
  static void Register(ScheduledObject* object);
  // Removes the first occurrence.
  static void UnRegister(ScheduledObject* object);
  // The per-frame update: OnTick on every object in list order. Objects made during the walk
  // are first ticked next frame; objects destroyed during the walk are not ticked again.
  static void Update(float dt);
  static int Count();

 private:
  static std::vector<ScheduledObject*>& Objects();
  static inline bool updating = false;
};

}  // namespace dungeon
