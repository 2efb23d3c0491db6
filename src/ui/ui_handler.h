#pragma once
// Routes the first finger to the registered interface trees: higher priorities first, and inside
// a tree the deepest, topmost touch-enabled node under the finger gets the first chance.
#include <cstdint>
#include <vector>

#include "ui/ref_ptr.h"
#include "ui/ui_object.h"

namespace Quorvane {

class CUIHandler {
 public:
  // A held finger fires the long touch after this many seconds.
  static constexpr double LONG_TOUCH_SECONDS = 0.7;

  struct SUIInteractiveObject {
    // Counted, so that call-backs that change the tree cannot free a node still to be offered.
    TRefPtr<CUIObject> m_Node;
    int32_t m_Depth = 0;
  };

  struct SUIHandlerData {
    TRefPtr<CUIObject> m_Root;
    // While explored: the nodes still to offer, the next one last.
    std::vector<SUIInteractiveObject> m_Objects;
    uint32_t m_Priority = 0;
  };

  static CUIHandler* Get();
  // The singleton when it exists; never makes it.
  static CUIHandler* Peek() { return s_Instance; }
  static void Destroy();

  CUIHandler(const CUIHandler&) = delete;
  CUIHandler& operator=(const CUIHandler&) = delete;

  // Nothing for a null root or one already registered.
  void RegisterUI(CUIObject* root, uint32_t priority);
  // Nothing for a root that is not registered.
  void RemoveUI(CUIObject* root);
  bool IsRegistered(const CUIObject* root) const;
  // The registered trees, highest priority first.
  std::vector<CUIObject*> GetRoots() const;
  void UIHasChanged() { StopExplorer(); }

  // Once per frame, before the registered trees are updated.
  void Update();

  // The hit search: every call answers the next touch-enabled node under the point, in hit order.
  void StartExplorer();
  TRefPtr<CUIObject> Explore(int32_t x, int32_t y);
  void StopExplorer();

  // Whether a call-back took this frame's touch; other input code leaves the touch alone then.
  bool IsHandled() const { return m_Handled; }
  bool IsPressed() const { return m_Pressed; }
  CUIObject* GetActiveNode() const { return m_Active.Get(); }
  double GetPressTime() const { return m_PressTime; }
  double GetReleaseTime() const { return m_ReleaseTime; }

 private:
  CUIHandler() = default;
  ~CUIHandler() = default;

  void SortIfNeeded();
  void Press(int32_t x, int32_t y, bool firstFrame);
  void Hold(int32_t x, int32_t y, int32_t previousX, int32_t previousY);
  void Slide(int32_t x, int32_t y);
  void Lift(int32_t x, int32_t y, double time);

  static CUIHandler* s_Instance;

  bool m_Handled = false;
  bool m_Pressed = false;
  bool m_LongTouchFired = false;
  bool m_MultiTouch = false;  // a press with two fingers was refused; until every finger is up
  double m_PressTime = 0, m_ReleaseTime = 0;
  TRefPtr<CUIObject> m_Active;
  TRefPtr<CUIObject> m_ClickCandidate;
  bool m_SortNeeded = false;
  std::vector<SUIHandlerData> m_Registered;
  std::vector<SUIHandlerData> m_Exploration;
};

}  // namespace Quorvane
