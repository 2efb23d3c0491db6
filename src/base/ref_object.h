#pragma once

#include <cstdint>

namespace Quorvane {

// Shared base of objects with several holders: the creator holds the first reference, every
// further holder adds one, and the last Release deletes the object.
class CRefObject {
 public:
  CRefObject() = default;
  CRefObject(const CRefObject&) = delete;
  CRefObject& operator=(const CRefObject&) = delete;

  virtual void Release() {
    if (m_RefCount > 0 && --m_RefCount == 0) delete this;
  }
  void AddRef() { ++m_RefCount; }
  uint32_t GetRefCount() const { return m_RefCount; }

 protected:
  // Only Release deletes: a counted object never lives on the stack or in a container by value.
  virtual ~CRefObject() = default;

 private:
  uint32_t m_RefCount = 1;
};

}  // namespace Quorvane
