#pragma once
// What the isometric map needs of anything it draws: the object it shows, its depth key, and a
// per-frame update and draw. The concrete drawables (grounds, fences, buildings, characters...)
// derive from it.
#include <cstdint>

class CGpObject;
class CIsoMap;

class CMapDrawable {
 public:
  CMapDrawable() = default;
  CMapDrawable(const CMapDrawable&) = delete;
  CMapDrawable& operator=(const CMapDrawable&) = delete;
  virtual ~CMapDrawable() = default;

  virtual void Update(CIsoMap& /*map*/) {}
  virtual void Draw() {}
  // True while the drawable is off screen: the map then skips its Draw.
  virtual bool IsCulling() const { return false; }

  // The object shown, not owned; null for scenery and effects.
  CGpObject* GetOwner() const { return m_Owner; }
  void SetOwner(CGpObject* owner) { m_Owner = owner; }
  // Lists are drawn in ascending order of this key (CIsoMap::GetPriority plus a little).
  uint32_t GetPriority() const { return m_Priority; }
  void SetPriority(uint32_t priority) { m_Priority = priority; }

  static bool CompareStruct(const CMapDrawable* a, const CMapDrawable* b) {
    return a->m_Priority < b->m_Priority;
  }

 protected:
  CGpObject* m_Owner = nullptr;
  uint32_t m_Priority = 0;
};
