/*
 * Collects display parameters by node name and copies them onto the nodes of a tree. They are
 * stored as fractions, so a later change of the reference size leaves earlier entries as they are.
 * Finish the layout before calling Apply: nodes get copies and do not follow later changes.
 */
#include "ui/ui_layout.h"

#include <cstring>

#include "ui/ui_object.h"

namespace Quorvane {

void CUILayout::SetReferenceSize(float width, float height) {
  // Written with ! so that NaN is refused too.
  if (!(width > 0) || !(height > 0)) return;
  m_ReferenceWidth = width;
  m_ReferenceHeight = height;
}

void CUILayout::Add(const char* name, uint32_t flags, float x, float y, float width, float height,
                    bool relativeToParent) {
  // With an 800 x 480 reference, x 200 and height 120 both become 0.25.
  AddRel(name, flags, x / m_ReferenceWidth, y / m_ReferenceHeight, width / m_ReferenceWidth,
         height / m_ReferenceHeight, relativeToParent);
}

void CUILayout::AddRel(const char* name, uint32_t flags, float x, float y, float width, float height,
                       bool relativeToParent) {
  CLayoutParam* param = Find(name);
  if (!param) {
    m_Params.push_back(std::make_unique<CLayoutParam>());
    param = m_Params.back().get();
    param->m_Name = name ? name : "";
  }
  // The order of adding matters: a node uses the first parameter whose flags fit.
  param->m_DisplayParams.emplace_back(flags, x, y, width, height, relativeToParent);
  param->m_Flags |= flags;
}

CUILayout::CLayoutParam* CUILayout::Find(const char* name) {
  const char* wanted = name ? name : "";
  for (const std::unique_ptr<CLayoutParam>& param : m_Params)
    if (std::strcmp(param->m_Name.GetData(), wanted) == 0) return param.get();
  return nullptr;
}

void CUILayout::Apply(CUIObject* root) const {
  if (!root) return;
  for (const std::unique_ptr<CLayoutParam>& param : m_Params) {
    // Finds just the first node of that name, and never root itself.
    CUIObject* node = root->FindChild(param->m_Name.GetData());
    if (!node) continue;
    node->ResetDisplayParam();
    for (const CUIDisplayParam& display : param->m_DisplayParams) node->AddDisplayParam(display);
  }
}

void AllDPUseParentBase(CUILayout& layout) {
  for (const std::unique_ptr<CUILayout::CLayoutParam>& param : layout.GetParams())
    for (CUIDisplayParam& display : param->m_DisplayParams) display.m_RelativeToParent = true;
}

}  // namespace Quorvane
