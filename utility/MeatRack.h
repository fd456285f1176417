#pragma once
#include "utility/XObject.h"

#include <atomic>
#include <cstdint>

class MeatRack;

// One node of a MeatRack. Hooks are made and deleted by the rack alone.
class MeatHook
{
  friend class MeatRack;

  explicit MeatHook(void* item) : item(item) {}
  // Unlinks the hook from its neighbours.
  virtual ~MeatHook();
  MeatHook(MeatHook const&) = delete;
  MeatHook& operator=(MeatHook const&) = delete;

  void* item;
  MeatHook* next = nullptr;
  MeatHook* previous = nullptr;
};

// A cursor into a MeatRack. A null cursor stands before the first hook and past the last alike.
// It stays valid until its hook is removed.
class MeatIter
{
  friend class MeatRack;

public:
  MeatIter() = default;
  virtual ~MeatIter() = default;
  MeatIter(MeatIter const&) = default;
  MeatIter& operator=(MeatIter const&) = default;

  bool isNull() const { return hook == nullptr; }
  void nullify() { hook = nullptr; }
  bool operator==(MeatIter const& other) const { return hook == other.hook; }
  bool operator!=(MeatIter const& other) const { return hook != other.hook; }

protected:
  explicit MeatIter(MeatHook* hook) : hook(hook) {}

private:
  MeatHook* hook = nullptr;
};

// A doubly linked list of untyped item pointers. It owns its hooks, never its items.
// Positions are 0-based. A positional operation walks from the nearest of the front, the back and
// the position asked last, so that a loop over positions (getIter(0), getIter(1), ...) costs one step
// per position instead of a walk from the front each time.
class MeatRack : public XDeletable
{
public:
  MeatRack() = default;
  ~MeatRack() override;
  // A copy would share the hooks.
  MeatRack(MeatRack const&) = delete;
  MeatRack& operator=(MeatRack const&) = delete;

  uint32_t getLength() const { return count; }

  void addFirst(void* item);
  void addLast(void* item);
  // Before the cursor's hook; at the front for a null cursor.
  void insertBefore(void* item, MeatIter const& it);
  // After the cursor's hook; at the back for a null cursor.
  void insertAfter(void* item, MeatIter const& it);
  // Before the hook at position i; at the back when i is past the end.
  void insertAt(void* item, uint32_t i);

  MeatIter getFirstHook() const { return MeatIter(first); }
  MeatIter getLastHook() const { return MeatIter(last); }
  MeatIter getIter(uint32_t i) const;
  void* getFirst() const { return first ? first->item : nullptr; }
  void* getLast() const { return last ? last->item : nullptr; }
  void* getAt(MeatIter const& it) const { return it.hook ? it.hook->item : nullptr; }
  // The cursor's item; the cursor moves on (null past the end). Null for a null cursor.
  void* getNext(MeatIter& it) const
  {
    if (!it.hook)
      return nullptr;
    void* item = it.hook->item;
    it.hook = it.hook->next;
    return item;
  }
  void* getPrevious(MeatIter& it) const
  {
    if (!it.hook)
      return nullptr;
    void* item = it.hook->item;
    it.hook = it.hook->previous;
    return item;
  }
  // The cursor's position, -1 when it is null or not in this rack.
  int32_t getIndex(MeatIter& it) const;
  // The first hook holding exactly this pointer.
  MeatIter find(void* item) const;

  void remove(void* item);
  void removeAt(uint32_t i);
  // Removes the cursor's hook and moves the cursor to the following one.
  void removeAt(MeatIter& it);
  // Removes every hook; the items are untouched.
  void clear();
  void reverse();
  void trade(MeatRack& other);

protected:
  int32_t findHook(MeatHook* hook) const;
  void removeHook(MeatHook* hook);

private:
  // Every change of the links forgets the position asked last.
  void forgetPosition() { remembered = nullptr; }
  // The position asked last; readers of one rack on several threads take turns at it, and a reader
  // that finds it taken walks without it.
  bool takePosition() const { return !positionBusy.test_and_set(std::memory_order_acquire); }
  void leavePosition() const { positionBusy.clear(std::memory_order_release); }

  MeatHook* first = nullptr;
  MeatHook* last = nullptr;
  uint32_t count = 0;
  mutable MeatHook* remembered = nullptr;
  mutable uint32_t rememberedIndex = 0;
  mutable std::atomic_flag positionBusy;
};
