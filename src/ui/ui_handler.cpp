/*
 * Turns the state of the first finger into call-backs on the registered trees. Once per frame
 * Update picks Press, Hold or Lift, and these walk the nodes under the finger with StartExplorer
 * and Explore until a call-back accepts. m_Active is the node that holds the gesture now,
 * m_ClickCandidate the one it began on, which may still get a click after the finger has wandered
 * off and back. Nodes are held by counted references throughout, because a call-back may change
 * the trees.
 */
#include "ui/ui_handler.h"

#include <algorithm>
#include <utility>

#include "base/system.h"

namespace Quorvane {

CUIHandler* CUIHandler::s_Instance = nullptr;

namespace {

// Pre-order, skipping invisible subtrees.
void Collect(CUIObject* node, int32_t depth, std::vector<CUIHandler::SUIInteractiveObject>& out) {
  if (!node->GetVisible()) return;
  // A node with touch disabled is left out, but its children are still collected; only
  // invisibility cuts off a whole subtree.
  if (node->IsTouchEnabled()) out.push_back({TRefPtr<CUIObject>(node), depth});
  for (CUIObject* child : node->GetChildren()) Collect(child, depth + 1, out);
}

}  // namespace

CUIHandler* CUIHandler::Get() {
  // Makes a new, empty handler even after Destroy; code that may run during shutdown should use
  // Peek.
  if (!s_Instance) s_Instance = new CUIHandler();
  return s_Instance;
}

void CUIHandler::Destroy() {
  // Cleared first: trees released by the destructor must not find (or remake) the handler.
  delete std::exchange(s_Instance, nullptr);
}

std::vector<CUIObject*> CUIHandler::GetRoots() const {
  std::vector<CUIObject*> roots;
  for (const SUIHandlerData& data : m_Registered) roots.push_back(data.m_Root.Get());
  return roots;
}

bool CUIHandler::IsRegistered(const CUIObject* root) const {
  return std::any_of(m_Registered.begin(), m_Registered.end(),
                     [root](const SUIHandlerData& data) { return data.m_Root == root; });
}

void CUIHandler::RegisterUI(CUIObject* root, uint32_t priority) {
  if (!root || IsRegistered(root)) return;
  // The counted reference keeps the root alive until RemoveUI or Destroy, whatever its other
  // owners do.
  m_Registered.push_back({TRefPtr<CUIObject>(root), {}, priority});
  m_SortNeeded = true;
}

void CUIHandler::RemoveUI(CUIObject* root) {
  // The exploration holds references of its own to nodes of this tree, so it is ended before the
  // root is let go.
  StopExplorer();
  auto it = std::find_if(m_Registered.begin(), m_Registered.end(),
                         [root](const SUIHandlerData& data) { return data.m_Root == root; });
  if (it == m_Registered.end()) return;
  // Released after the list is consistent again: the root's end may reach back into the handler.
  TRefPtr<CUIObject> removed = std::move(it->m_Root);
  m_Registered.erase(it);
}

void CUIHandler::SortIfNeeded() {
  if (!m_SortNeeded) return;
  // Stable, so trees of equal priority keep their order of registration and the earlier one is
  // offered the touch first.
  std::stable_sort(
      m_Registered.begin(), m_Registered.end(),
      [](const SUIHandlerData& a, const SUIHandlerData& b) { return a.m_Priority > b.m_Priority; });
  m_SortNeeded = false;
}

// Takes a snapshot: nodes added later are not offered until the next start. For a root with
// children A and B, where A has a child G, the stored order is root, A, B, G, and Explore hands
// out G, B, A, root.
void CUIHandler::StartExplorer() {
  StopExplorer();
  SortIfNeeded();
  std::vector<SUIHandlerData> exploration;
  for (const SUIHandlerData& registration : m_Registered) {
    SUIHandlerData copy{registration.m_Root, {}, registration.m_Priority};
    Collect(copy.m_Root.Get(), 0, copy.m_Objects);
    if (copy.m_Objects.empty()) continue;
    // Hit order is deepest first and, among equals, the later (drawn on top) first. Kept reversed
    // so that the next node is taken from the back.
    std::stable_sort(
        copy.m_Objects.begin(), copy.m_Objects.end(),
        [](const SUIInteractiveObject& a, const SUIInteractiveObject& b) { return a.m_Depth < b.m_Depth; });
    exploration.push_back(std::move(copy));
  }
  m_Exploration = std::move(exploration);
}

TRefPtr<CUIObject> CUIHandler::Explore(int32_t x, int32_t y) {
  // The list is looked up again on every turn: releasing a node may end the exploration.
  while (!m_Exploration.empty()) {
    std::vector<SUIInteractiveObject>& objects = m_Exploration.front().m_Objects;
    if (objects.empty()) {
      // Moved out before the erase, so that its references are dropped only once the list is whole
      // again.
      SUIHandlerData done = std::move(m_Exploration.front());
      m_Exploration.erase(m_Exploration.begin());
      continue;
    }
    TRefPtr<CUIObject> node = std::move(objects.back().m_Node);
    objects.pop_back();
    if (node->IntersectPoint(x, y)) return node;
  }
  return {};
}

void CUIHandler::StopExplorer() {
  std::vector<SUIHandlerData> ended;
  // Swapped into a local, so that anything reached by releasing these nodes already finds the
  // exploration empty.
  ended.swap(m_Exploration);
}

void CUIHandler::Update() {
  if (m_Registered.empty()) return;
  SortIfNeeded();
  CTouchManager& touches = g_System.GetTouchManager();
  const CTouchManager::STouch* current = touches.GetTouch(0);
  const CTouchManager::STouch* last = touches.GetLastTouch(0);
  const CTouchManager::STouch touch = current ? *current : CTouchManager::STouch{};
  const CTouchManager::STouch previous = last ? *last : CTouchManager::STouch{};

  // A press with two fingers is not a press of the interface, nor is what is left of it once
  // one finger lifts: presses count again when every finger is up.
  if (touches.GetTouchCount() == 0) m_MultiTouch = false;
  // A refused press leaves m_Pressed false, so this branch runs again each frame until all fingers
  // are up. A second finger that lands after an accepted press does not cancel it, since control
  // then goes to Hold.
  if (touch.down && !m_Pressed) {
    m_Handled = false;
    if (touches.GetTouchCount() > 1) m_MultiTouch = true;
    if (!m_MultiTouch) {
      m_Pressed = true;
      m_PressTime = touch.time;
      // The last argument is false when the finger was already down in the previous frame, for
      // instance when the first tree is registered under a resting finger. Such a press can touch
      // a node but never starts a click.
      Press(touch.x, touch.y, !previous.down);
    }
  } else if (touch.down) {
    Hold(touch.x, touch.y, previous.x, previous.y);
  } else {
    Lift(touch.x, touch.y, touch.time);
  }
  StopExplorer();
}

// Offers the press in hit order until a call-back returns true. If none does, the gesture still
// counts as pressed with no active node, and Slide may give it to one once the finger moves.
void CUIHandler::Press(int32_t x, int32_t y, bool firstFrame) {
  m_Active.Reset();
  StartExplorer();
  for (TRefPtr<CUIObject> node = Explore(x, y); node; node = Explore(x, y)) {
    const SUICallback<UITouchCallback> onTouch = node->GetOnTouch();
    if (!onTouch) continue;
    m_Handled = onTouch(node.Get(), x, y);
    if (!m_Handled) continue;
    m_Active = node;
    if (firstFrame) m_ClickCandidate = node;
    return;
  }
}

void CUIHandler::Hold(int32_t x, int32_t y, int32_t previousX, int32_t previousY) {
  if (x == previousX && y == previousY) {
    // Time is counted from the press, not from the last movement: a press at 10.0 s can fire once
    // the clock is past 10.7 s. The flag keeps a resting finger from firing every frame.
    if (m_LongTouchFired || g_System.GetRealTime() - m_PressTime <= LONG_TOUCH_SECONDS) return;
    m_LongTouchFired = true;
    TRefPtr<CUIObject> active = m_Active;
    if (!active || !active->IsTouchEnabled()) return;
    if (const SUICallback<UITouchCallback> onLongTouch = active->GetOnLongTouch())
      onLongTouch(active.Get(), x, y);
    return;
  }
  m_LongTouchFired = false;
  TRefPtr<CUIObject> active = m_Active;
  // A drag call-back that returns true keeps the gesture on its node, even outside the node's
  // rectangle; false lets Slide look for another taker.
  if (active && active->IsTouchEnabled())
    if (const SUICallback<UIDragCallback> onDrag = active->GetOnDrag())
      if (onDrag(active.Get(), x, y, previousX, previousY)) return;
  Slide(x, y);
}

// Offers the touch to the nodes that come before the active one in hit order, or to every node
// under the finger when the active one is not there.
void CUIHandler::Slide(int32_t x, int32_t y) {
  StartExplorer();
  TRefPtr<CUIObject> node = Explore(x, y);
  TRefPtr<CUIObject> taker;
  if (!node || node.Get() != m_Active.Get()) {
    m_Handled = false;
    while (node && node.Get() != m_Active.Get()) {
      // A node waiting for a click only takes over the gesture it started.
      const bool mayTake = !node->GetOnReleaseAfterTouch() || node.Get() == m_ClickCandidate.Get();
      if (const SUICallback<UITouchCallback> onTouch = node->GetOnTouch(); mayTake && onTouch) {
        m_Handled = onTouch(node.Get(), x, y);
        if (m_Handled) {
          taker = node;
          break;
        }
      }
      node = Explore(x, y);
    }
  }
  if (!taker && node && node.Get() == m_Active.Get()) {
    // Still over the active node, under nodes that refused.
    m_Handled = true;
    return;
  }
  // The finger has left the active node or another node took over. m_Active is changed before the
  // old node hears its release, so that call-back sees the new state; the new node's touch has
  // already run by then.
  TRefPtr<CUIObject> left = std::exchange(m_Active, std::move(taker));
  if (!left) return;
  if (const SUICallback<UITouchCallback> onRelease = left->GetOnRelease()) onRelease(left.Get(), x, y);
}

// Runs on every frame without a finger, which also clears m_Handled. Release comes first and the
// click second, and one node may get both.
void CUIHandler::Lift(int32_t x, int32_t y, double time) {
  m_Handled = false;
  if (m_Pressed) {
    m_Pressed = false;
    m_LongTouchFired = false;
    m_ReleaseTime = time;
    if (TRefPtr<CUIObject> active = std::move(m_Active); active && active->IsTouchEnabled())
      if (const SUICallback<UITouchCallback> onRelease = active->GetOnRelease())
        m_Handled = onRelease(active.Get(), x, y);
  }
  if (!m_ClickCandidate) return;
  TRefPtr<CUIObject> candidate = std::move(m_ClickCandidate);
  // The nodes are collected again after the release call-back, so a candidate it hid or disabled
  // gets no click. Nodes lying above the candidate are passed over and do not block it.
  StartExplorer();
  TRefPtr<CUIObject> node = Explore(x, y);
  while (node && node.Get() != candidate.Get()) node = Explore(x, y);
  if (!node || !candidate->IsTouchEnabled()) return;
  if (const SUICallback<UITouchCallback> onClick = candidate->GetOnReleaseAfterTouch())
    if (onClick(candidate.Get(), x, y)) m_Handled = true;
}

}  // namespace Quorvane
