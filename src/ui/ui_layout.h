#pragma once
// Named sets of display parameters authored in a reference size (800 x 480 for screens, a
// picture's pixel size for a single picture), applied to a tree by node name.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/dyn_string.h"
#include "ui/ui_display_param.h"

namespace Quorvane {

class CUIObject;

class CUILayout {
 public:
  class CLayoutParam {
   public:
    uint32_t m_Flags = 0;  // every flag of its display parameters
    TDynString<> m_Name;
    std::vector<CUIDisplayParam> m_DisplayParams;
  };

  CUILayout() = default;
  CUILayout(float referenceWidth, float referenceHeight) {
    SetReferenceSize(referenceWidth, referenceHeight);
  }

  // A size that is not positive is refused: positions are divided by it.
  void SetReferenceSize(float width, float height);
  float GetReferenceWidth() const { return m_ReferenceWidth; }
  float GetReferenceHeight() const { return m_ReferenceHeight; }

  // Position and size in reference pixels.
  void Add(const char* name, uint32_t flags, float x, float y, float width, float height,
           bool relativeToParent);
  // Position and size as fractions.
  void AddRel(const char* name, uint32_t flags, float x, float y, float width, float height,
              bool relativeToParent);
  CLayoutParam* Find(const char* name);
  CLayoutParam* GetParam(const char* name) { return Find(name); }
  const std::vector<std::unique_ptr<CLayoutParam>>& GetParams() const { return m_Params; }

  // Replaces the display parameters of every named node under root; does not invalidate.
  void Apply(CUIObject* root) const;
  bool IsValid() const { return !m_Params.empty(); }

 private:
  std::vector<std::unique_ptr<CLayoutParam>> m_Params;
  float m_ReferenceWidth = 100, m_ReferenceHeight = 100;
};

// Makes every display parameter of the layout relative to the node's parent.
void AllDPUseParentBase(CUILayout& layout);

}  // namespace Quorvane
