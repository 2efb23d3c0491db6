#pragma once
// Layouts described by data: rectangles in reference pixels for the nodes of a scene, each
// optionally inside the rectangle of a parent item, turned into a CUILayout on request.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/dyn_string.h"
#include "resources/itx_resource.h"

namespace Quorvane {

class CUILayout;

class CUILayoutParam_Rsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;

  const TDynString<>& GetNodeName() const { return m_NodeName; }
  const TDynString<>& GetParentName() const { return m_Parent; }

  int32_t m_X = 0, m_Y = 0;
  int32_t m_Width = 0, m_Height = 0;

 protected:
  ~CUILayoutParam_Rsc() override = default;

 private:
  TDynString<> m_NodeName;
  TDynString<> m_Parent;  // the resource name of another item, or empty
};

class CUILayout_Rsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  // Keeps the layout items that close inside it.
  void ParseCloseChild(CITXParser& parser, CITXResource* child) override;

  // The first item of exactly that resource name, or null.
  CUILayoutParam_Rsc* Find(const char* name) const;
  // A new layout in the reference size: items with a parent item are placed inside it.
  std::unique_ptr<CUILayout> InstantiateLayout() const;

  const std::vector<CUILayoutParam_Rsc*>& GetItems() const { return m_Items; }

  uint32_t m_Width = 0, m_Height = 0;

 protected:
  ~CUILayout_Rsc() override;

 private:
  std::vector<CUILayoutParam_Rsc*> m_Items;  // one reference each
};

}  // namespace Quorvane
