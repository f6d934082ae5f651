#pragma once
// Messages from the game logic to the screens. A sent message is queued and handed to the
// handlers at the dispatcher's turn in App's frame loop: the same frame when sent before that
// turn (during the run's tick), else the next frame. One dispatcher per payload type.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "shell/app.h"
#include "shell/bound_callback.h"

namespace dungeon {

enum class MessageType : std::int32_t {
  None = 0,
  ViewSkill = 1,
  ViewMonstor = 2,
  OpenGameShop = 3,
  OpenCell = 4,
  UpdateCell = 5,
  UpdateAllCell = 6,
  UpdateAll = 7,
  HeroLevelUp = 8,
  HeroAttack = 9,
  MonstorAttack = 10,
  MonstorMoveTo = 11,
  MonstorDie = 12,
  Drop = 13,
  Gold = 14,
  Blood = 15,
  Step = 16,
  Exp = 17,
  RemoveDBuff = 18,
  Revive = 19,
};

template <class T>
class MessageArg {
 public:
  explicit MessageArg(T payload) : Payload(std::move(payload)) {}
  void SetPayload(T payload) { Payload = std::move(payload); }
  const T& GetPayload() const { return Payload; }
  T Payload;
};

// Called with the sender (may be null) and the argument (null when none was sent).
// Equal when bound to the same method of the same object (see BoundCallback).
template <class T>
using MessageHandler = BoundCallback<const void*, const MessageArg<T>*>;

template <class T>
class MessageDispatcher {
 public:
  // Created on first use; it then joins App's frame callbacks and lives for the process.
  static MessageDispatcher& Instance() {
    auto& slot = Slot();
    if (!slot) {
      slot.reset(new MessageDispatcher());
      App::Register(FrameCallback::Bind(slot.get(), &MessageDispatcher::Deliver));
      App::AddResetHookForTests([] { Slot().reset(); });
    }
    return *slot;
  }

  // Held at most once per type: adding it again moves it to the end.
  void AddListener(MessageType type, const MessageHandler<T>& handler) {
    auto list = std::make_shared<List>(*Handlers(type));
    RemoveLast(*list, handler);
    list->push_back(handler);
    handlers_[type] = std::move(list);
  }

  // A message already sent still reaches a handler removed afterwards, so a handler's
  // target must live until the frame's delivery.
  void RemoveListener(MessageType type, const MessageHandler<T>& handler) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    auto list = std::make_shared<List>(*it->second);
    RemoveLast(*list, handler);
    it->second = std::move(list);
  }

  // Queued with the handlers registered now; dropped when nobody listens.
  void Send(MessageType type, const void* sender, std::optional<MessageArg<T>> argument = std::nullopt) {
    auto list = Handlers(type);
    if (list->empty()) return;
    pending_.push_back(Pending{std::move(list), sender, std::move(argument)});
  }

  // The frame callback. Messages sent by a handler wait for the next frame's turn; a handler
  // that throws is logged and the others still get their messages.
  void Deliver(float) {
    std::vector<Pending> batch;
    batch.swap(pending_);
    for (const auto& message : batch) {
      const MessageArg<T>* argument = message.argument ? &*message.argument : nullptr;
      for (const auto& handler : *message.handlers) {
        try {
          handler(message.sender, argument);
        } catch (const std::exception& e) {
          eng::LogError(std::string("message handler failed: ") + e.what());
        }
      }
    }
  }

  std::size_t PendingCount() const { return pending_.size(); }

 private:
  using List = std::vector<MessageHandler<T>>;
  struct Pending {
    std::shared_ptr<const List> handlers;  // the list as it was when the message was sent
    const void* sender;
    std::optional<MessageArg<T>> argument;
  };

  MessageDispatcher() = default;

  static std::unique_ptr<MessageDispatcher>& Slot() {
    static std::unique_ptr<MessageDispatcher> slot;
    return slot;
  }

  // The type's list (an empty one when the type has no entry yet). Lists are replaced, never
  // changed in place, so queued messages keep the list they were sent with.
  std::shared_ptr<const List> Handlers(MessageType type) {
    auto& list = handlers_[type];
    if (!list) list = std::make_shared<const List>();
    return list;
  }

  static void RemoveLast(List& list, const MessageHandler<T>& handler) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == handler) {
        list.erase(std::next(it).base());
        return;
      }
    }
  }

  std::map<MessageType, std::shared_ptr<const List>> handlers_;
  std::vector<Pending> pending_;
};

// The facade that game code and pages call.
template <class T>
struct MessageBus {
  static void AddListener(MessageType type, const MessageHandler<T>& handler) {
    MessageDispatcher<T>::Instance().AddListener(type, handler);
  }
  static void RemoveListener(MessageType type, const MessageHandler<T>& handler) {
    MessageDispatcher<T>::Instance().RemoveListener(type, handler);
  }
  static void Send(MessageType type, const void* sender, std::optional<MessageArg<T>> argument = std::nullopt) {
    MessageDispatcher<T>::Instance().Send(type, sender, std::move(argument));
  }
};

}  // namespace dungeon
