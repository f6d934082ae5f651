#pragma once
// Objects of one family kept for reuse, one list per config id: the object returned last comes out
// first. Every object ever made stays alive here until the process ends (or a test resets the pool),
// so late references never dangle; an object returned twice is refused.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace dungeon {

template <class T>
class IdPool {
 public:
  // Keeps a new object for the rest of the process and answers it.
  T* Keep(std::unique_ptr<T> object) {
    if (!object) return nullptr;
    all_.push_back(std::move(object));
    return all_.back().get();
  }

  // The object of the id returned last, or none.
  T* Take(int id) {
    auto list = free_.find(id);
    if (list == free_.end() || list->second.empty()) return nullptr;
    T* object = list->second.back();
    list->second.pop_back();
    pooled_.erase(object);
    return object;
  }

  // False (and nothing changes) when the object waits in the pool already.
  bool Return(int id, T* object) {
    if (!object || !pooled_.insert(object).second) return false;
    free_[id].push_back(object);
    return true;
  }

  bool IsPooled(const T* object) const { return pooled_.count(object) > 0; }
  std::size_t Count(int id) const {
    auto list = free_.find(id);
    return list == free_.end() ? 0 : list->second.size();
  }

  // Every object ever made, pooled or not, in the order they were made.
  template <class F>
  void ForEachMade(F&& f) const {
    for (const auto& object : all_) f(object.get());
  }

  void Clear() {
    free_.clear();
    pooled_.clear();
    all_.clear();
  }

 private:
  std::vector<std::unique_ptr<T>> all_;
  std::map<int, std::vector<T*>> free_;
  std::set<const T*> pooled_;
};

}  // namespace dungeon
