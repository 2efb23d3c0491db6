#pragma once
// The framework's growable text: a heap buffer that is always NUL-terminated, its length and its
// capacity. Every append of text goes through the virtual Append, so a subclass sees all growth.
// Text after an embedded NUL is dropped, as stored data relies on it. The length is kept, never
// measured again, so that building a text piece by piece stays linear; after writing the buffer
// directly, UpdateLength measures it.
#include <type_traits>
#include <vector>

template <typename T = char>
class TDynString {
  static_assert(std::is_same_v<T, char>, "the game only uses char text");

 public:
  TDynString();
  TDynString(const T* text);  // NOLINT: converts like a C string
  TDynString(const TDynString& other);
  virtual ~TDynString() = default;

  virtual void Append(const T* text);

  TDynString& operator=(const T* text);
  TDynString& operator=(const TDynString& other);
  void Set(const T* text);

  TDynString& operator+=(const T* text);
  TDynString& operator+=(const TDynString& other);
  TDynString& operator+=(T c);
  TDynString operator+(const T* text) const;
  TDynString operator+(const TDynString& other) const;
  bool operator==(const TDynString& other) const;

  // n below the capacity: nothing; otherwise the buffer grows to n + 1 zeroed bytes.
  void Reserve(unsigned n);
  // After the buffer was written directly.
  void UpdateLength();

  // Pointer to the first occurrence, or null; an empty pattern is found at the start.
  const T* Find(const TDynString& pattern) const;
  // Index of the first occurrence at or after start; -1 for none, an empty pattern or a start past the end.
  int IndexOf(const TDynString& pattern, unsigned start) const;
  int IndexOfLast(const TDynString& pattern) const;
  // Replaces every occurrence, left to right, never searching inserted text; true if any was replaced.
  bool Replace(const TDynString& pattern, const TDynString& replacement);
  // index == length appends; index > length or an empty text does nothing.
  void InsertAt(unsigned index, const T* text);

  static unsigned BufferLength(const T* text);

  const T* GetData() const { return m_Buffer.data(); }
  T* GetBuffer() { return m_Buffer.data(); }
  unsigned GetLength() const { return m_Length; }
  unsigned GetCapacity() const { return static_cast<unsigned>(m_Buffer.size()); }
  bool IsEmpty() const { return m_Length == 0; }

 private:
  void Clear();

  std::vector<T> m_Buffer;  // size() is the capacity
  unsigned m_Length = 0;
};
