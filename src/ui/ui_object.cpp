/*
 * Keeps a tree of counted UI nodes, turns their fractional display parameters into pixel
 * rectangles, and updates and draws them from parent to child. Update lays out a node before it
 * descends, so a child measured against its parent finds that rectangle ready. Move and Resize
 * work the other way, from pixels back to fractions, and then invalidate the subtree. A parent
 * owns one reference to each child, while m_Parent is a plain pointer that removal clears.
 */
#include "ui/ui_object.h"

#include <algorithm>
#include <cstring>

#include "base/system.h"
#include "ui/ref_ptr.h"
#include "ui/ui_handler.h"
#include "ui/ui_math.h"

namespace Quorvane {

CUIObject::~CUIObject() {
  ReleaseChildren();
}

void CUIObject::UpdateBeforeHandler() {
  // By index and with a reference held, so that a node may change the tree while it is walked.
  for (size_t i = 0; i < m_Children.size(); ++i) TRefPtr<CUIObject>(m_Children[i])->UpdateBeforeHandler();
}

void CUIObject::Update() {
  // A hidden node keeps its stale layout mark and is laid out on the first update after it is
  // shown.
  if (!m_Visible) return;
  if (!m_LaidOut)
    if (const CUIDisplayParam* param = FindDisplayParam()) LayOut(*param);
  UpdateBeforeChildren();
  for (size_t i = 0; i < m_Children.size(); ++i) TRefPtr<CUIObject>(m_Children[i])->Update();
  UpdateAfterChildren();
  // Set last, so the mark is still false while the hooks and the children's updates run. A node
  // without a matching parameter keeps the rectangle it has.
  m_LaidOut = true;
}

// Offset and size are cut to whole pixels separately. With a parent at x 100 and 250 wide,
// position 0.25 and size 0.5 give x 100 + 62 = 162 and width 125.
void CUIObject::LayOut(const CUIDisplayParam& param) {
  float bx, by, bw, bh;
  BaseRect(param, bx, by, bw, bh);
  m_X = static_cast<int32_t>(bx) + TruncateToPixel(bw * param.m_PosX);
  m_Y = static_cast<int32_t>(by) + TruncateToPixel(bh * param.m_PosY);
  m_Width = TruncateToPixel(bw * param.m_SizeX);
  m_Height = TruncateToPixel(bh * param.m_SizeY);
  m_FitOffsetX = m_FitOffsetY = 0;
  if (param.m_Aspect > 0) {
    float x = float(m_X), y = float(m_Y), w = float(m_Width), h = float(m_Height);
    param.FitAspect(x, y, w, h);
    // Remembers how far fitting shifted the node, which Move must take off again. A 200 x 100
    // rectangle at x 40 with aspect 1, touching neither side, becomes 100 wide at x 90, so the
    // offset is 50.
    m_FitOffsetX = int32_t(x) - m_X;
    m_FitOffsetY = int32_t(y) - m_Y;
    m_X = int32_t(x), m_Y = int32_t(y);
    m_Width = TruncateToPixel(w), m_Height = TruncateToPixel(h);
  }
}

void CUIObject::BaseRect(const CUIDisplayParam& param, float& x, float& y, float& width,
                         float& height) const {
  // A root has no parent, so its parameters are measured against the screen even when marked
  // relative.
  if (param.m_RelativeToParent && m_Parent) {
    x = static_cast<float>(m_Parent->m_X);
    y = static_cast<float>(m_Parent->m_Y);
    width = static_cast<float>(m_Parent->m_Width);
    height = static_cast<float>(m_Parent->m_Height);
    return;
  }
  x = y = 0;
  width = static_cast<float>(g_System.GetScreenWidth());
  height = static_cast<float>(g_System.GetScreenHeight());
}

void CUIObject::Draw() {
  if (!m_Visible) return;
  DrawBeforeChildren();
  for (size_t i = 0; i < m_Children.size(); ++i) TRefPtr<CUIObject>(m_Children[i])->Draw();
  DrawAfterChildren();
}

void CUIObject::DrawGX() {
  if (!m_Visible) return;
  for (size_t i = 0; i < m_Children.size(); ++i) TRefPtr<CUIObject>(m_Children[i])->DrawGX();
}

// The inverse of LayOut. The fraction must be rewritten because the next Update computes the
// pixels from it again: under a parent at x 100 and 400 wide, moving to 200 stores 0.25 when there
// is no fit offset.
void CUIObject::Move(int32_t x, int32_t y) {
  if (x == m_X && y == m_Y) return;
  m_X = x;
  m_Y = y;
  if (CUIDisplayParam* param = FindDisplayParam()) {
    // The base is the parent's rectangle or the float screen; an empty base keeps the fraction.
    const bool parentBase = param->m_RelativeToParent && m_Parent;
    const float bx = parentBase ? static_cast<float>(m_Parent->m_X) : 0.f;
    const float by = parentBase ? static_cast<float>(m_Parent->m_Y) : 0.f;
    const float bw = parentBase ? static_cast<float>(m_Parent->m_Width) : g_System.GetScreenWidthF();
    const float bh = parentBase ? static_cast<float>(m_Parent->m_Height) : g_System.GetScreenHeightF();
    // A node narrowed to its aspect sits inside the rectangle its fractions give.
    if (bw != 0) param->m_PosX = (static_cast<float>(x - m_FitOffsetX) - bx) / bw;
    if (bh != 0) param->m_PosY = (static_cast<float>(y - m_FitOffsetY) - by) / bh;
  }
  // Recursive, because children measured against this node must follow it.
  Invalidate(true);
}

// Stores the requested size as fractions, but a kept aspect is applied again at the next layout:
// with aspect 1 and no cover, 200 x 100 ends as 100 x 100.
void CUIObject::Resize(int32_t width, int32_t height) {
  if (width == m_Width && height == m_Height) return;
  m_Width = width;
  m_Height = height;
  if (CUIDisplayParam* param = FindDisplayParam()) {
    const bool parentBase = param->m_RelativeToParent && m_Parent;
    const float bw = parentBase ? static_cast<float>(m_Parent->m_Width) : g_System.GetScreenWidthF();
    const float bh = parentBase ? static_cast<float>(m_Parent->m_Height) : g_System.GetScreenHeightF();
    if (bw != 0) param->m_SizeX = static_cast<float>(width) / bw;
    if (bh != 0) param->m_SizeY = static_cast<float>(height) / bh;
  }
  Invalidate(true);
}

void CUIObject::Invalidate(bool recursive) {
  m_LaidOut = false;
  if (!recursive) return;
  for (CUIObject* child : m_Children) child->Invalidate(true);
}

// Registering a function also enables touch, without which the handler would not collect the node.
// Passing null removes the call-back but leaves touch enabled, since other call-backs may depend
// on it; the other Register methods do the same.
void CUIObject::RegisterOnTouch(void* userData, UITouchCallback function) {
  m_OnTouch = {function, userData};
  if (function) EnableTouch(true);
}

void CUIObject::RegisterOnRelease(void* userData, UITouchCallback function) {
  m_OnRelease = {function, userData};
  if (function) EnableTouch(true);
}

void CUIObject::RegisterOnLongTouch(void* userData, UITouchCallback function) {
  m_OnLongTouch = {function, userData};
  if (function) EnableTouch(true);
}

void CUIObject::RegisterOnDoubleTouch(void* userData, UITouchCallback function) {
  m_OnDoubleTouch = {function, userData};
  if (function) EnableTouch(true);
}

void CUIObject::RegisterOnDrag(void* userData, UIDragCallback function) {
  m_OnDrag = {function, userData};
  if (function) EnableTouch(true);
}

void CUIObject::RegisterOnReleaseAfterTouch(void* userData, UITouchCallback function) {
  m_OnReleaseAfterTouch = {function, userData};
  if (function) EnableTouch(true);
}

// The copy made here is a plain CUIObject with the rectangle, visibility and display parameters;
// name, display flags and call-backs are not carried over. The caller owns the returned reference.
CUIObject* CUIObject::Clone(bool deep) {
  auto* copy = new CUIObject();
  copy->m_LaidOut = m_LaidOut;
  copy->m_Visible = m_Visible;
  copy->m_X = m_X;
  copy->m_Y = m_Y;
  copy->m_Width = m_Width;
  copy->m_Height = m_Height;
  for (const CUIDisplayParam& param : m_DisplayParams) copy->AddDisplayParam(param);
  if (deep) {
    for (CUIObject* child : m_Children) {
      CUIObject* childCopy = child->Clone(true);
      copy->AddChild(childCopy);
      // AddChild took its own reference, so the one from creation is dropped here; otherwise the
      // copy would never be freed.
      childCopy->Release();
    }
  }
  return copy;
}

void CUIObject::AddDisplayParam(const CUIDisplayParam& param) {
  m_DisplayParams.push_back(param);
}

bool CUIObject::IntersectPoint(int32_t x, int32_t y) {
  // Summed in 64 bits because layout can saturate a coordinate at the int32 limit. Ordering the
  // ends lets negative sizes work, and both edges count: x 10 with width 5 is hit from 10 to 15.
  const int64_t x0 = m_X, x1 = int64_t{m_X} + m_Width;
  const int64_t y0 = m_Y, y1 = int64_t{m_Y} + m_Height;
  return x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) && y <= std::max(y0, y1);
}

bool CUIObject::IntersectScreen() const {
  const int64_t x0 = m_X, x1 = int64_t{m_X} + m_Width;
  const int64_t y0 = m_Y, y1 = int64_t{m_Y} + m_Height;
  // Strict, unlike IntersectPoint: a node at x -50 and 50 wide only touches the screen's edge and
  // does not count.
  return std::min(x0, x1) < g_System.GetScreenWidth() && std::max(x0, x1) > 0 &&
         std::min(y0, y1) < g_System.GetScreenHeight() && std::max(y0, y1) > 0;
}

bool CUIObject::IsVisible() const {
  for (const CUIObject* node = this; node; node = node->m_Parent)
    if (!node->m_Visible) return false;
  return true;
}

bool CUIObject::IsSelfOrAncestor(const CUIObject* node) const {
  for (const CUIObject* up = this; up; up = up->m_Parent)
    if (up == node) return true;
  return false;
}

void CUIObject::AddChild(CUIObject* node) {
  InsertChild(node, static_cast<int>(m_Children.size()));
}

void CUIObject::InsertChild(CUIObject* node, int index) {
  // A node cannot become its own descendant: the tree would hold itself and never end.
  if (!node || Find(node, m_Children) >= 0 || IsSelfOrAncestor(node)) return;
  // Taken before the old parent lets go, since its reference may be the last one. It then serves
  // as the reference this parent owns.
  node->AddRef();
  if (node->m_Parent) node->m_Parent->RemoveChild(node);
  // Worked out after the removal above. A negative index inserts at the front, and one past the
  // end appends.
  const size_t at = index >= 0 ? std::min(static_cast<size_t>(index), m_Children.size()) : 0;
  m_Children.insert(m_Children.begin() + static_cast<std::ptrdiff_t>(at), node);
  node->m_Parent = this;
}

void CUIObject::RemoveChild(CUIObject* node) {
  if (!node || Find(node, m_Children) < 0) return;
  std::erase(m_Children, node);
  node->m_Parent = nullptr;
  // Last, because it may delete the node; a caller that wants to go on using the node must hold
  // its own reference.
  node->Release();
}

void CUIObject::RemoveAllChildren() {
  // A running hit search could otherwise still offer the removed nodes. Peek is used so that no
  // handler is made just for this.
  if (CUIHandler* handler = CUIHandler::Peek()) handler->UIHasChanged();
  ReleaseChildren();
}

void CUIObject::ReleaseChildren() {
  // The list is emptied first, so that a release that reaches back into this node sees no child.
  std::vector<CUIObject*> children;
  children.swap(m_Children);
  for (CUIObject* child : children) {
    child->m_Parent = nullptr;
    child->Release();
  }
}

// Direct children are compared first, then each child's subtree in turn, so a deep match under the
// first child wins over a shallower one under the second. The node itself is not compared.
CUIObject* CUIObject::FindChild(const char* name) {
  if (!name) return nullptr;
  for (CUIObject* child : m_Children)
    if (std::strcmp(child->m_Name.GetData(), name) == 0) return child;
  for (CUIObject* child : m_Children)
    if (CUIObject* found = child->FindChild(name)) return found;
  return nullptr;
}

int CUIObject::Find(const CUIObject* node, const std::vector<CUIObject*>& list) {
  auto it = std::find(list.begin(), list.end(), node);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Returns the first parameter that has all of the node's display flags, so the order of adding
// matters: flags 5 match a parameter with 7 but not one with 4, and flags 0 match the first. The
// pointer goes stale when a parameter is added.
CUIDisplayParam* CUIObject::FindDisplayParam() {
  for (CUIDisplayParam& param : m_DisplayParams)
    if ((param.m_Flags & m_DisplayFlags) == m_DisplayFlags) return &param;
  return nullptr;
}

void CUIObject::SetDisplayRelativeToParent(bool relative) {
  if (CUIDisplayParam* param = FindDisplayParam()) param->m_RelativeToParent = relative;
}

// Like the setters beside it, this changes only the matching parameter and does not invalidate; a
// node already laid out keeps its rectangle until Invalidate is called.
void CUIObject::SetDisplayPosition(const Vec2f& position) {
  if (CUIDisplayParam* param = FindDisplayParam()) param->m_PosX = position.x, param->m_PosY = position.y;
}

void CUIObject::SetDisplaySize(const Vec2f& size) {
  if (CUIDisplayParam* param = FindDisplayParam()) param->m_SizeX = size.x, param->m_SizeY = size.y;
}

}  // namespace Quorvane
