#pragma once
// A node of an interface tree: a rectangle in screen pixels placed by display parameters,
// children drawn in order, a visibility flag and the input call-backs the UI handler calls.
#include <cstdint>
#include <vector>

#include "base/dyn_string.h"
#include "base/ref_object.h"
#include "graphics/animation_ui.h"
#include "ui/ui_display_param.h"

namespace Quorvane {

class CUIObject;

// True when the call-back handled the event.
typedef bool (*UITouchCallback)(void* userData, CUIObject* node, int32_t x, int32_t y);
typedef bool (*UIDragCallback)(void* userData, CUIObject* node, int32_t x, int32_t y, int32_t previousX,
                               int32_t previousY);

template <typename F>
struct SUICallback {
  F m_Function = nullptr;
  void* m_UserData = nullptr;

  explicit operator bool() const { return m_Function != nullptr; }
  template <typename... A>
  bool operator()(CUIObject* node, A... args) const {
    return m_Function(m_UserData, node, args...);
  }
};

class CUIObject : public CRefObject, public IUIAnimSpriteTarget {
 public:
  static constexpr uint32_t DEFAULT_DISPLAY_FLAGS = 9;

  CUIObject() = default;

  void Release() override { CRefObject::Release(); }
  void AddRef() override { CRefObject::AddRef(); }

  // Once per frame for every node, visible or not, before the UI handler runs.
  virtual void UpdateBeforeHandler();
  // Lays the node out when needed, then updates its subtree; nothing while invisible.
  virtual void Update();
  virtual void UpdateBeforeChildren() {}
  virtual void UpdateAfterChildren() {}
  // Draws the subtree in child order (a later child covers an earlier one); nothing while invisible.
  virtual void Draw();
  virtual void DrawBeforeChildren() {}
  virtual void DrawAfterChildren() {}
  virtual void DrawGX();
  // Both keep the current display parameter in step, so that the next layout keeps the new value.
  virtual void Move(int32_t x, int32_t y);
  virtual void Resize(int32_t width, int32_t height);
  void Invalidate(bool recursive) override;
  virtual void CurrentDisplayFlags(uint32_t flags) { m_DisplayFlags = flags; }
  virtual void EnableTouch(bool enable) { m_TouchEnabled = enable; }
  // A non-empty function also enables touch; an empty one does not disable it.
  virtual void RegisterOnTouch(void* userData, UITouchCallback function);
  virtual void RegisterOnRelease(void* userData, UITouchCallback function);
  virtual void RegisterOnLongTouch(void* userData, UITouchCallback function);
  // Stored but never called.
  virtual void RegisterOnDoubleTouch(void* userData, UITouchCallback function);
  virtual void RegisterOnDrag(void* userData, UIDragCallback function);
  // A click: called when the finger lifts over a node that took the press in its first frame.
  virtual void RegisterOnReleaseAfterTouch(void* userData, UITouchCallback function);
  // A new plain node with this one's geometry, visibility and display parameters (and, when deep,
  // clones of the children); name, touch flag and call-backs are not copied.
  virtual CUIObject* Clone(bool deep);
  virtual void AddDisplayParam(const CUIDisplayParam& param);
  virtual void SetVisible(bool visible) { m_Visible = visible; }
  // Edges included; a negative width or height extends the rectangle left or up.
  virtual bool IntersectPoint(int32_t x, int32_t y);

  // Tree. A node holds one reference on each child.
  void AddChild(CUIObject* node);
  void InsertChild(CUIObject* node, int index);
  void RemoveChild(CUIObject* node);
  void RemoveAllChildren();
  // A direct child of that name first, then the children's subtrees in order; null when absent.
  CUIObject* FindChild(const char* name);
  static int Find(const CUIObject* node, const std::vector<CUIObject*>& list);
  void SetParent(CUIObject* parent) { m_Parent = parent; }
  CUIObject* GetParent() const { return m_Parent; }
  const std::vector<CUIObject*>& GetChildren() const { return m_Children; }
  void SetName(const char* name) { m_Name = name ? name : ""; }
  const TDynString<>& GetName() const { return m_Name; }

  // Placement.
  void ResetDisplayParam() { m_DisplayParams.clear(); }
  // The first parameter whose flags hold every current display flag, or null.
  CUIDisplayParam* FindDisplayParam();
  const std::vector<CUIDisplayParam>& GetDisplayParams() const { return m_DisplayParams; }
  uint32_t GetCurrentDisplayFlags() const { return m_DisplayFlags; }
  bool IsLaidOut() const { return m_LaidOut; }

  // Geometry and visibility.
  int32_t GetX() const { return m_X; }
  int32_t GetY() const { return m_Y; }
  int32_t GetWidth() const { return m_Width; }
  int32_t GetHeight() const { return m_Height; }
  bool GetVisible() const { return m_Visible; }
  // True when this node and every ancestor are visible.
  bool IsVisible() const;
  // True when the rectangle overlaps the screen.
  bool IntersectScreen() const;

  // Input.
  bool IsTouchEnabled() const { return m_TouchEnabled; }
  const SUICallback<UITouchCallback>& GetOnTouch() const { return m_OnTouch; }
  const SUICallback<UITouchCallback>& GetOnRelease() const { return m_OnRelease; }
  const SUICallback<UITouchCallback>& GetOnLongTouch() const { return m_OnLongTouch; }
  const SUICallback<UITouchCallback>& GetOnDoubleTouch() const { return m_OnDoubleTouch; }
  const SUICallback<UIDragCallback>& GetOnDrag() const { return m_OnDrag; }
  const SUICallback<UITouchCallback>& GetOnReleaseAfterTouch() const { return m_OnReleaseAfterTouch; }

  // What the interface animations write: the current display parameter.
  bool HasDisplayParam() override { return FindDisplayParam() != nullptr; }
  void SetDisplayRelativeToParent(bool relative) override;
  void SetDisplayPosition(const Vec2f& position) override;
  void SetDisplaySize(const Vec2f& size) override;
  // Plain nodes have no sprite to tint; sprite nodes override these.
  bool HasSprite() override { return false; }
  void SetSpriteColor(uint8_t, uint8_t, uint8_t, uint8_t) override {}
  void SetSpriteAlpha(float) override {}

 protected:
  ~CUIObject() override;

  // The rectangle the current parameter is a fraction of: the parent's, or the whole screen.
  void BaseRect(const CUIDisplayParam& param, float& x, float& y, float& width, float& height) const;

  TDynString<> m_Name;
  bool m_LaidOut = false;
  bool m_Visible = true;
  uint32_t m_DisplayFlags = DEFAULT_DISPLAY_FLAGS;
  int32_t m_X = 0, m_Y = 0;
  int32_t m_Width = 0, m_Height = 0;
  // How far the last layout moved the node inside its fractions' rectangle to keep its aspect.
  int32_t m_FitOffsetX = 0, m_FitOffsetY = 0;
  std::vector<CUIDisplayParam> m_DisplayParams;
  CUIObject* m_Parent = nullptr;
  std::vector<CUIObject*> m_Children;
  bool m_TouchEnabled = false;

 private:
  void LayOut(const CUIDisplayParam& param);
  void ReleaseChildren();
  bool IsSelfOrAncestor(const CUIObject* node) const;

  SUICallback<UITouchCallback> m_OnTouch, m_OnRelease, m_OnLongTouch, m_OnDoubleTouch;
  SUICallback<UIDragCallback> m_OnDrag;
  SUICallback<UITouchCallback> m_OnReleaseAfterTouch;
};

}  // namespace Quorvane
