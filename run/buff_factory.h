#pragma once
// Turns a buff id into a buff object of its kind and keeps removed buffs for reuse, one pool per id
// (the buff given back last comes out first).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "run/id_pool.h"

namespace dungeon {

class Buff;

class BuffFactory {
 public:
  using Maker = std::function<std::unique_ptr<Buff>(int id)>;

  // A pooled or new buff of the id, or none (logged) for an id without a kind.
  static Buff* Get(int id);
  // Takes a removed buff back. A buff that is already pooled is refused with an error.
  static void Recycle(Buff* buff);
  // A new buff of the id's kind; none for an id without one.
  static Buff* Create(int id);

  // Lets another kind serve an id (tests); an empty maker gives the id its own kind back.
  static void RegisterKind(int id, Maker maker);
  static bool IsBuffId(int id) { return id >= 1001 && id <= 1022; }
  static std::size_t PooledCount(int id);
  static bool IsPooled(const Buff* buff);

  static void ResetForTests();

 private:
  struct State {
    IdPool<Buff> pool;
    std::map<int, Maker> kinds;
  };
  static State& state();
};

}  // namespace dungeon
