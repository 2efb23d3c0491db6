#include "ui/ui_resources_layout.h"

#include <cstring>

#include "resources/itx_parser.h"
#include "ui/ui_layout.h"

namespace Quorvane {

namespace {

// Reads "{x, y}" over the two values; values the array does not give stay as they were.
void ReadPair(CITXParser& parser, int32_t& first, int32_t& second) {
  // Preloaded with the old values, and written back only as far as the array was read.
  int32_t values[2] = {first, second};
  const unsigned read = parser.ReadInt32Array(values, 2);
  if (read > 0) first = values[0];
  if (read > 1) second = values[1];
}

}  // namespace

bool CUILayoutParam_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "name") == 0) {
    CITXResource::ParseAttribute(parser, attribute);
    // Two names are kept: Find compares the resource name, while the layout is filled with this
    // copy.
    m_NodeName = GetName() ? GetName() : "";
    return true;
  }
  if (std::strcmp(attribute, "parent") == 0) {
    parser.ReadString(m_Parent);
    return true;
  }
  if (std::strcmp(attribute, "position") == 0) {
    ReadPair(parser, m_X, m_Y);
    return true;
  }
  if (std::strcmp(attribute, "size") == 0) {
    ReadPair(parser, m_Width, m_Height);
    return true;
  }
  return false;
}

CUILayout_Rsc::~CUILayout_Rsc() {
  for (CUILayoutParam_Rsc* item : m_Items) item->Release();
}

bool CUILayout_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "width") == 0) {
    parser.ReadUInt32(m_Width);
    return true;
  }
  if (std::strcmp(attribute, "height") == 0) {
    parser.ReadUInt32(m_Height);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

void CUILayout_Rsc::ParseCloseChild(CITXParser&, CITXResource* child) {
  auto* item = dynamic_cast<CUILayoutParam_Rsc*>(child);
  // Children of other classes are ignored and get no reference.
  if (!item) return;
  item->AddRef();
  m_Items.push_back(item);
}

CUILayoutParam_Rsc* CUILayout_Rsc::Find(const char* name) const {
  if (!name) return nullptr;
  // Case matters here, and of two items with the same name the first wins.
  for (CUILayoutParam_Rsc* item : m_Items)
    if (item->GetName() && std::strcmp(item->GetName(), name) == 0) return item;
  return nullptr;
}

std::unique_ptr<CUILayout> CUILayout_Rsc::InstantiateLayout() const {
  auto layout = std::make_unique<CUILayout>(static_cast<float>(m_Width), static_cast<float>(m_Height));
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  for (const CUILayoutParam_Rsc* item : m_Items) {
    const float x = static_cast<float>(item->m_X), y = static_cast<float>(item->m_Y);
    const float w = static_cast<float>(item->m_Width), h = static_cast<float>(item->m_Height);
    const char* name = item->GetNodeName().GetData();
    const CUILayoutParam_Rsc* parent =
        item->GetParentName().IsEmpty() ? nullptr : Find(item->GetParentName().GetData());
    // A parent item without area cannot be divided by: the item is then placed in the reference
    // size, like an item without parent.
    if (!parent || parent->m_Width == 0 || parent->m_Height == 0) {
      layout->Add(name, all, x, y, w, h, false);
    } else {
      const float px = static_cast<float>(parent->m_X), py = static_cast<float>(parent->m_Y);
      const float pw = static_cast<float>(parent->m_Width), ph = static_cast<float>(parent->m_Height);
      layout->AddRel(name, all, (x - px) / pw, (y - py) / ph, w / pw, h / ph, true);
    }
    // Every picture keeps the shape it was authored in on any screen; the one that fills the
    // whole layout (the background) covers the screen instead, showing more or less scenery.
    if (w <= 0 || h <= 0) continue;
    if (CUILayout::CLayoutParam* param = layout->Find(name); param && !param->m_DisplayParams.empty()) {
      CUIDisplayParam& added = param->m_DisplayParams.back();
      if (!parent && x <= 0 && y <= 0 && w >= float(m_Width) && h >= float(m_Height))
        added.CoverAspect(w / h);
      else
        added.KeepAspect(w / h);
    }
  }
  return layout;
}

}  // namespace Quorvane
