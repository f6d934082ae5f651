#include "shell/schedule.h"

#include <algorithm>

namespace dungeon {

ScheduledObject::ScheduledObject() { Schedule::Register(this); }
ScheduledObject::ScheduledObject(const ScheduledObject&) { Schedule::Register(this); }
ScheduledObject::~ScheduledObject() { Schedule::UnRegister(this); }

std::vector<ScheduledObject*>& Schedule::Objects() {
  // Never destroyed: scheduled objects held by other statics unregister at exit, after
  // a destroyed list would be gone.
  static auto* objects = new std::vector<ScheduledObject*>();
  return *objects;
}

void Schedule::Register(ScheduledObject* object) {
  if (object) Objects().push_back(object);
}

// During a walk the slot is emptied and the list compacted afterwards, so the walk keeps its place.
void Schedule::UnRegister(ScheduledObject* object) {
  if (!object) return;
  auto& objects = Objects();
  auto it = std::find(objects.begin(), objects.end(), object);
  if (it == objects.end()) return;
  if (updating)
    *it = nullptr;
  else
    objects.erase(it);
}

void Schedule::Update(float dt) {
  if (updating) return;
  updating = true;
  auto& objects = Objects();
  for (std::size_t i = 0, n = objects.size(); i < n; ++i)
    if (objects[i]) objects[i]->OnTick(dt);
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  updating = false;
}

int Schedule::Count() { return static_cast<int>(Objects().size() - std::count(Objects().begin(), Objects().end(), nullptr)); }

}  // namespace dungeon
