/*
 * Keeps a short list of the touches now down, matched by source kind and number together, so that
 * a mouse and a finger with equal numbers stay apart. Begin adds an entry, Move updates its
 * location and End removes it.
 */
#include "platform/common/touch_tracker.h"

#include <algorithm>

namespace platform {

TouchTracker::Active* TouchTracker::Find(TouchSource kind, int64_t source) {
  for (Active& a : m_active)
    if (a.kind == kind && a.source == source) return &a;
  return nullptr;
}

int TouchTracker::Begin(TouchSource kind, int64_t source, Vec2 location) {
  if (Active* a = Find(kind, source)) {
    a->touch.location = location;
    return a->touch.id;
  }
  // With ids 0 and 2 held, 0 is refused and 1 is free, so the new touch gets 1.
  int id = 0;
  while (std::any_of(m_active.begin(), m_active.end(), [id](const Active& a) { return a.touch.id == id; }))
    ++id;
  m_active.push_back({kind, source, {id, location}});
  return id;
}

int TouchTracker::Move(TouchSource kind, int64_t source, Vec2 location) {
  Active* a = Find(kind, source);
  if (!a) return -1;
  a->touch.location = location;
  return a->touch.id;
}

int TouchTracker::End(TouchSource kind, int64_t source, Vec2 location) {
  const int id = Move(kind, source, location);
  if (id >= 0)
    std::erase_if(m_active, [kind, source](const Active& a) { return a.kind == kind && a.source == source; });
  return id;
}

std::vector<Touch> TouchTracker::CancelAll() {
  std::vector<Touch> touches;
  for (const Active& a : m_active) touches.push_back(a.touch);
  m_active.clear();
  return touches;
}

}  // namespace platform
