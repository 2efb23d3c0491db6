/*
 * Turns platform input events into state that can be asked frame by frame. The event handlers
 * change the current touches and keys, and EndFrame copies them to the previous ones, so a press
 * or release shows as a difference between the two for one frame. A release that comes in the same
 * frame as its press is held back until EndFrame, so a quick tap is still seen. Each touch also
 * leaves a trail, which is measured as a swipe when it ends.
 */
#include "base/touch_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/platform.h"

namespace Quorvane {

int CTouchManager::Initialize() {
  // The flag keeps a second call from adding the listener twice. Without an input service the call
  // still succeeds, and a later one can register.
  if (!m_Listening && platform::P().input) {
    platform::P().input->AddListener(*this, 1);
    m_Listening = true;
  }
  return 0;
}

void CTouchManager::Shut() {
  if (m_Listening && platform::P().input) platform::P().input->RemoveListener(*this);
  m_Listening = false;
  Clear();
  // Clear keeps the callbacks, so only a shutdown drops them; they must be registered again after
  // a restart.
  m_SwipeCallbacks.clear();
}

void CTouchManager::Clear() {
  for (int i = 0; i < kMaxTouches; ++i) {
    m_ReleaseAtEnd[i] = false;
    m_Touches[i] = STouch{};
    m_LastTouches[i] = STouch{};
    m_Trails[i].clear();
  }
  for (SKeyState& k : m_FixedKeys) k = SKeyState{};
  m_Keys.clear();
}

void CTouchManager::Update(double time, int screenHeight) {
  // Events that arrive before the next Update all carry this time.
  m_Time = time;
  m_ScreenHeight = screenHeight;
}

void CTouchManager::EndFrame() {
  // The copy must come before the held releases: the last frame then records the touch as down
  // while the current one goes up, and the next frame can see the release.
  std::copy(std::begin(m_Touches), std::end(m_Touches), std::begin(m_LastTouches));
  for (int i = 0; i < kMaxTouches; ++i)
    if (std::exchange(m_ReleaseAtEnd[i], false)) m_Touches[i].down = 0;
  for (SKeyState& k : m_FixedKeys) EndFrame(k);
  for (auto& [code, k] : m_Keys) EndFrame(k);
  // A scroll lasts for one frame only.
  m_Wheel = 0;
}

// A key pressed and released within one frame keeps current 1 and previous 0, so it reads as
// pressed. EndFrame then makes them 0 and 1, and the next frame reads it as released.
void CTouchManager::Press(SKeyState& key, bool pressed) {
  if (pressed) {
    key.current = 1;
    key.releaseAtEnd = false;
  } else if (key.current && !key.previous) {
    key.releaseAtEnd = true;  // pressed since the last frame: this frame still sees it down
  } else {
    key.current = 0;
  }
}

void CTouchManager::EndFrame(SKeyState& key) {
  key.previous = key.current;
  if (std::exchange(key.releaseAtEnd, false)) key.current = 0;
}

// Looking up also claims: an id not yet known is written into the first free slot, even when no
// such touch is down. Null means no slot could be had. Only the current touches can take over a
// used slot.
CTouchManager::STouch* CTouchManager::GetTouchInternal(int id, STouch* slots, int* index) {
  int found = -1;
  for (int i = 0; i < kMaxTouches && found < 0; ++i)
    if (slots[i].id == id || (!slots[i].down && slots[i].id == -1)) found = i;
  // Engines that hand out a new id for every touch would otherwise run out of slots after ten:
  // a slot up in this frame and the last belongs to a finger long lifted, and is taken over. Its
  // last frame takes the new id too, so the new touch reads as one that went down this frame.
  if (found < 0 && slots == m_Touches) {
    // Being up in both frames is required so that a release still to be noticed is not
    // overwritten.
    for (int i = 0; i < kMaxTouches && found < 0; ++i)
      if (!m_Touches[i].down && !m_LastTouches[i].down) found = i;
    if (found >= 0) m_LastTouches[found].id = id;
  }
  if (found < 0) return nullptr;
  slots[found].id = id;
  if (index) *index = found;
  return &slots[found];
}

CTouchManager::STouch* CTouchManager::GetTouch(int id) {
  return GetTouchInternal(id, m_Touches, nullptr);
}

CTouchManager::STouch* CTouchManager::GetLastTouch(int id) {
  return GetTouchInternal(id, m_LastTouches, nullptr);
}

int CTouchManager::GetTouchCount() const {
  return int(
      std::count_if(std::begin(m_Touches), std::end(m_Touches), [](const STouch& t) { return t.down; }));
}

int CTouchManager::GetLastTouchCount() const {
  return int(std::count_if(std::begin(m_LastTouches), std::end(m_LastTouches),
                           [](const STouch& t) { return t.down; }));
}

// Unlike GetTouch, this claims no slot for an unknown id.
bool CTouchManager::IsTouchDown(int id) const {
  for (const STouch& t : m_Touches)
    if (t.id == id) return t.down != 0;
  return false;
}

CTouchManager::SKeyState* CTouchManager::FixedKey(int code) {
  switch (code) {
    case platform::key::Back:
      return &m_FixedKeys[0];
    case platform::key::Menu:
      return &m_FixedKeys[1];
    case platform::key::Home:
      return &m_FixedKeys[2];
    default:
      return nullptr;
  }
}

uint8_t CTouchManager::GetKeyboardKeyState(int code) const {
  // Uses find rather than the index operator, so asking about a key never pressed adds no entry.
  auto it = m_Keys.find(code);
  return it == m_Keys.end() ? 0 : it->second.current;
}

bool CTouchManager::IsKeyPressedThisFrame(int code) const {
  auto it = m_Keys.find(code);
  return it != m_Keys.end() && it->second.current && !it->second.previous;
}

bool CTouchManager::IsKeyReleasedThisFrame(int code) const {
  auto it = m_Keys.find(code);
  return it != m_Keys.end() && !it->second.current && it->second.previous;
}

void CTouchManager::RegisterSwipeCallback(SwipeCallback fn, void* userData) {
  m_SwipeCallbacks.emplace_back(fn, userData);
}

void CTouchManager::UnRegisterSwipeCallback(SwipeCallback fn) {
  // Removes every registration of the function, whatever its user data.
  std::erase_if(m_SwipeCallbacks, [fn](const auto& entry) { return entry.first == fn; });
}

void CTouchManager::OnTouches(platform::TouchPhase phase, const std::vector<platform::Touch>& touches) {
  for (const platform::Touch& touch : touches) {
    int slot = 0;
    STouch* t = GetTouchInternal(touch.id, m_Touches, &slot);
    if (!t) continue;
    // Must be read before the slot changes. For a touch that begins and ends within one frame it
    // is true at the end, so down stays 1 and EndFrame lifts it.
    const bool downSinceLastFrame = t->down && !m_LastTouches[slot].down;
    m_ReleaseAtEnd[slot] = false;
    if (phase == platform::TouchPhase::Cancelled) {
      // A cancelled touch goes up at once and keeps its last position.
      t->down = 0;
      t->time = m_Time;
    } else {
      const bool ended = phase == platform::TouchPhase::Ended;
      m_ReleaseAtEnd[slot] = ended && downSinceLastFrame;
      t->down = ended && !downSinceLastFrame ? 0 : 1;
      t->x = int32_t(touch.location.x);
      // Flips the vertical axis: with a screen height of 720, a y of 100 becomes 620.
      t->y = int32_t(float(m_ScreenHeight) - touch.location.y);
      t->time = m_Time;
    }
    m_Trails[slot].push_back(*t);
    if (phase == platform::TouchPhase::Ended || phase == platform::TouchPhase::Cancelled) {
      ProbeSwipe(slot);
      // The slot's next touch must start with an empty trail.
      m_Trails[slot].clear();
    }
  }
}

void CTouchManager::ProbeSwipe(int slot) {
  const std::vector<STouch>& trail = m_Trails[slot];
  if (trail.empty()) return;
  const STouch& first = trail.front();
  const STouch& last = trail.back();
  // The slope divides by the horizontal distance, so a trail that ends in the column it began in
  // is not reported.
  if (first.x == last.x) return;
  float dx = float(last.x - first.x), dy = float(last.y - first.y);
  SwipeData data;
  data.slope = dy / dx;
  int offLine = 0;
  // Counts the points more than 10 units above or below the line from first to last. For (0,0),
  // (50,30), (100,0) the slope is 0 and one point of three is off, so straightness is about 0.67.
  for (const STouch& s : trail) {
    float lineY = float(first.y) + data.slope * float(s.x - first.x);
    if (std::fabs(lineY - float(s.y)) > 10.f) ++offLine;
  }
  data.straightness = 1.f - float(offLine) / float(trail.size());
  data.duration = float(last.time - first.time);
  data.length = std::sqrt(dx * dx + dy * dy);
  // The direction has length 1: a move of 3 by 4 has length 5 and direction 0.6, 0.8.
  data.directionX = data.length > 1e-8f ? dx / data.length : dx;
  data.directionY = data.length > 1e-8f ? dy / data.length : dy;
  for (const auto& [fn, user] : m_SwipeCallbacks) fn(data, user);
}

void CTouchManager::OnKey(int code, bool pressed) {
  // Back, Menu and Home are tracked twice, in their fixed slot and in the map, so the keyboard
  // queries see them too.
  if (SKeyState* fixed = FixedKey(code)) Press(*fixed, pressed);
  if (pressed) {
    Press(m_Keys[code], true);
  } else {
    auto it = m_Keys.find(code);
    // A release without an earlier press is ignored here.
    if (it != m_Keys.end()) Press(it->second, false);
  }
}

void CTouchManager::OnMouseScroll(float /*x*/, float y) {
  // A later scroll in the same frame replaces the earlier one; they are not added up.
  m_Wheel = -y;
}

}  // namespace Quorvane
