/*
 * Hands out a pooled buff of the id first and builds one only when the pool has none. New objects
 * go through the pool's Keep and removed ones come back through Recycle, so a buff from Get may
 * have served before and needs Init.
 */
#include "run/buff_factory.h"

#include <string>

#include "engine/core/log.h"
#include "run/buff.h"
#include "run/buff_kinds.h"

namespace dungeon {

BuffFactory::State& BuffFactory::state() {
  static State s;
  return s;
}

void BuffFactory::RegisterKind(int id, Maker maker) {
  if (maker)
    state().kinds[id] = std::move(maker);
  else
    state().kinds.erase(id);
}

Buff* BuffFactory::Create(int id) {
  if (!IsBuffId(id)) return nullptr;
  // A registered maker wins over the built-in kind, but only for ids that IsBuffId accepts.
  auto kind = state().kinds.find(id);
  return state().pool.Keep(kind != state().kinds.end() ? kind->second(id) : MakeBuffKind(id));
}

Buff* BuffFactory::Get(int id) {
  Buff* buff = state().pool.Take(id);
  if (!buff) buff = Create(id);
  if (!buff) eng::LogError("Buff Is Null with cfgId = " + std::to_string(id));
  return buff;
}

void BuffFactory::Recycle(Buff* buff) {
  if (!buff) return;
  if (!state().pool.Return(buff->ConfigId(), buff))
    eng::LogError("Buff recycled twice with cfgId = " + std::to_string(buff->ConfigId()));
}

std::size_t BuffFactory::PooledCount(int id) { return state().pool.Count(id); }
bool BuffFactory::IsPooled(const Buff* buff) { return state().pool.IsPooled(buff); }
// Registered makers stay in place.
void BuffFactory::ResetForTests() { state().pool.Clear(); }

}  // namespace dungeon
