#pragma once
// One counted reference on a CRefObject-like object, given back when the holder goes: the UI
// handler keeps the nodes it is about to call alive with it, whatever the call-backs remove.
#include <utility>

namespace Quorvane {

template <typename T>
class TRefPtr {
 public:
  TRefPtr() = default;
  // Takes a new reference on object (none for null).
  explicit TRefPtr(T* object) : m_Object(object) {
    if (m_Object) m_Object->AddRef();
  }
  TRefPtr(const TRefPtr& other) : TRefPtr(other.m_Object) {}
  TRefPtr(TRefPtr&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
  TRefPtr& operator=(TRefPtr other) noexcept {
    std::swap(m_Object, other.m_Object);
    return *this;
  }
  ~TRefPtr() { Reset(); }

  void Reset() {
    if (T* object = std::exchange(m_Object, nullptr)) object->Release();
  }

  T* Get() const { return m_Object; }
  T* operator->() const { return m_Object; }
  T& operator*() const { return *m_Object; }
  explicit operator bool() const { return m_Object != nullptr; }
  bool operator==(const T* object) const { return m_Object == object; }

 private:
  T* m_Object = nullptr;
};

}  // namespace Quorvane
