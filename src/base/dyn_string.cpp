/*
 * A growable text buffer that tracks its length beside a NUL-terminated vector. Changes to the
 * text mostly funnel into Append and Set, which copy the source when it could lie in the buffer
 * being changed. The searches rely on the terminator, while comparison and copying use the stored
 * length, so both must agree after every change. Growth can move the buffer, which invalidates
 * pointers handed out before.
 */
#include "base/dyn_string.h"

#include <cstring>
#include <string>

namespace {
// Even an empty string owns a buffer, so there is always an element for the terminator.
constexpr unsigned kEmptyCapacity = 8;
}

template <typename T>
TDynString<T>::TDynString() : m_Buffer(kEmptyCapacity, 0) {}

template <typename T>
TDynString<T>::TDynString(const T* text) {
  unsigned n = BufferLength(text);
  // Null and "" both measure 0 and take the same path.
  if (n == 0) {
    m_Buffer.assign(kEmptyCapacity, 0);
    return;
  }
  m_Buffer.assign(text, text + n + 1);
  m_Length = n;
}

template <typename T>
TDynString<T>::TDynString(const TDynString& other) {
  if (other.m_Length == 0) {
    m_Buffer.assign(kEmptyCapacity, 0);
    return;
  }
  m_Buffer.assign(other.GetData(), other.GetData() + other.m_Length + 1);
  m_Length = other.m_Length;
}

template <typename T>
unsigned TDynString<T>::BufferLength(const T* text) {
  return text ? static_cast<unsigned>(std::strlen(text)) : 0;
}

template <typename T>
void TDynString<T>::Reserve(unsigned n) {
  if (n < GetCapacity()) return;
  // One element more than n, for the NUL; new elements are zero.
  m_Buffer.resize(static_cast<size_t>(n) + 1, 0);
}

// Measures the text again from the buffer's content. The search stops one short of the end, so the
// last element can always take the NUL: 8 elements without one give length 7.
template <typename T>
void TDynString<T>::UpdateLength() {
  m_Length = static_cast<unsigned>(strnlen(m_Buffer.data(), m_Buffer.size() - 1));
  m_Buffer[m_Length] = 0;
}

template <typename T>
void TDynString<T>::Append(const T* text) {
  if (!text) return;
  // The text may live in this buffer, which the growth below can move.
  const T* begin = m_Buffer.data();
  std::string copy;
  if (text >= begin && text < begin + m_Buffer.size()) {
    copy = text;
    text = copy.c_str();
  }
  unsigned n = BufferLength(text);
  Reserve(m_Length + n + 1);
  std::memcpy(m_Buffer.data() + m_Length, text, n + 1);
  // The text copied holds no NUL before its end, so the new length is known without measuring.
  m_Length += n;
}

template <typename T>
void TDynString<T>::Clear() {
  m_Buffer[0] = 0;
  m_Length = 0;
}

template <typename T>
void TDynString<T>::Set(const T* text) {
  // Copied before Clear, which overwrites the first character and would ruin text lying in this
  // buffer. Setting "hello" from its own third character gives "llo".
  std::string copy = text ? text : "";
  Clear();
  if (!copy.empty()) Append(copy.c_str());
}

template <typename T>
TDynString<T>& TDynString<T>::operator=(const T* text) {
  Set(text);
  return *this;
}

template <typename T>
TDynString<T>& TDynString<T>::operator=(const TDynString& other) {
  if (this != &other) Set(other.GetData());
  return *this;
}

template <typename T>
TDynString<T>& TDynString<T>::operator+=(const T* text) {
  Append(text);
  return *this;
}

template <typename T>
TDynString<T>& TDynString<T>::operator+=(const TDynString& other) {
  // Appending a string to itself works because Append copies text that lies in its own buffer.
  Append(other.GetData());
  return *this;
}

template <typename T>
TDynString<T>& TDynString<T>::operator+=(T c) {
  // Makes room for the character at m_Length and the NUL after it.
  Reserve(m_Length + 1);
  m_Buffer[m_Length] = c;
  m_Buffer[m_Length + 1] = 0;
  // A NUL is stored but ends the text; anything else lengthens it by one, without measuring.
  if (c != 0) ++m_Length;
  return *this;
}

template <typename T>
TDynString<T> TDynString<T>::operator+(const T* text) const {
  TDynString result(*this);
  result.Append(text);
  return result;
}

template <typename T>
TDynString<T> TDynString<T>::operator+(const TDynString& other) const {
  return *this + other.GetData();
}

template <typename T>
bool TDynString<T>::operator==(const TDynString& other) const {
  // Comparing lengths first keeps memcmp inside both buffers.
  return m_Length == other.m_Length && std::memcmp(GetData(), other.GetData(), m_Length) == 0;
}

template <typename T>
const T* TDynString<T>::Find(const TDynString& pattern) const {
  if (pattern.m_Length > m_Length) return nullptr;
  // An empty pattern matches at the start here, whereas IndexOf answers -1 for it.
  if (pattern.m_Length == 0) return GetData();
  return std::strstr(GetData(), pattern.GetData());
}

template <typename T>
int TDynString<T>::IndexOf(const TDynString& pattern, unsigned start) const {
  // start is checked before the subtraction, which would otherwise wrap, being unsigned.
  if (pattern.m_Length == 0 || start > m_Length || pattern.m_Length > m_Length - start) return -1;
  const T* hit = std::strstr(GetData() + start, pattern.GetData());
  return hit ? static_cast<int>(hit - GetData()) : -1;
}

template <typename T>
int TDynString<T>::IndexOfLast(const TDynString& pattern) const {
  int last = -1;
  // Advances by one character, not by the pattern's length, so overlapping hits count: "aa" in
  // "aaa" is found at 0 and 1, and the answer is 1.
  for (int at = IndexOf(pattern, 0); at >= 0; at = IndexOf(pattern, static_cast<unsigned>(at) + 1)) last = at;
  return last;
}

template <typename T>
bool TDynString<T>::Replace(const TDynString& pattern, const TDynString& replacement) {
  if (pattern.m_Length == 0) return false;
  std::string text(GetData(), m_Length);
  std::string from(pattern.GetData(), pattern.m_Length);
  std::string to(replacement.GetData(), replacement.m_Length);
  bool replaced = false;
  // The search resumes after the inserted text, so a replacement containing the pattern cannot
  // loop: "a" to "aa" turns "aba" into "aabaa".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    replaced = true;
  }
  // Without a hit the buffer is left alone, and pointers into it stay valid.
  if (replaced) Set(text.c_str());
  return replaced;
}

template <typename T>
void TDynString<T>::InsertAt(unsigned index, const T* text) {
  // An index equal to the length is allowed and appends. The result is built apart, so text may
  // point into this string.
  if (BufferLength(text) == 0 || index > m_Length) return;
  std::string result(GetData(), m_Length);
  result.insert(index, text);
  Set(result.c_str());
}

// The member bodies are in this source file, so other files can link only against the char version
// instantiated here.
template class TDynString<char>;
