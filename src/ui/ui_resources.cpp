/*
 * Turns parsed ITX resources into live interface nodes. During parsing, attributes fill each
 * resource and closing children are kept in order, one reference each. Later, Instantiate
 * completes the prefix, has the virtual MakeNode build the node of the class and names it; plain
 * nodes and buttons recurse into their children through InstantiateChildren. Making nodes leaves
 * the resources unchanged, so one resource tree can make several node trees.
 */
#include "ui/ui_resources.h"

#include <strings.h>

#include <cstring>

#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "ui/ui_attributes.h"
#include "ui/ui_button.h"
#include "ui/ui_nine_patch.h"
#include "ui/ui_resources_layout.h"
#include "ui/ui_sprite.h"

namespace Quorvane {

namespace {

// A non-empty prefix ends with exactly the "/" it was given or one added.
std::string PrefixWithSlash(const char* prefix) {
  // Null counts as empty, and empty stays empty so that no picture name gains a leading "/".
  // "daily" becomes "daily/", which then passes unchanged through the same call in each child's
  // Instantiate.
  std::string result = prefix ? prefix : "";
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

}  // namespace

// ---- Plain node ----------------------------------------------------------------------------------

CUIObject_Rsc::~CUIObject_Rsc() {
  for (CUIObject_Rsc* child : m_Children) child->Release();
}

// The base class stores the resource name, and a copy is kept to name the nodes made. Any
// attribute but "name" returns false here without reaching the base class.
bool CUIObject_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "name") != 0) return false;
  CITXResource::ParseAttribute(parser, attribute);
  m_NodeName = GetName() ? GetName() : "";
  return true;
}

void CUIObject_Rsc::ParseCloseChild(CITXParser&, CITXResource* child) {
  auto* node = dynamic_cast<CUIObject_Rsc*>(child);
  // A resource listed as its own child would hold a reference on itself and make
  // InstantiateChildren recurse without end.
  if (!node || node == this) return;
  node->AddRef();
  m_Children.push_back(node);
}

CUIObject_Rsc* CUIObject_Rsc::FindChild(const char* name) const {
  if (!name) return nullptr;
  // A child's whole subtree is searched before its next sibling, so a deep match under the first
  // child wins over a direct second child. This resource's own name is not tested.
  for (CUIObject_Rsc* child : m_Children) {
    if (child->GetName() && strcasecmp(child->GetName(), name) == 0) return child;
    if (CUIObject_Rsc* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

CUIObject* CUIObject_Rsc::Instantiate(const char* prefix) const {
  // Overrides of MakeNode join the prefix directly to picture names, so it must be completed
  // first. Naming the node here spares each override from doing it.
  CUIObject* node = MakeNode(PrefixWithSlash(prefix));
  node->SetName(m_NodeName.GetData());
  return node;
}

CUIObject* CUIObject_Rsc::MakeNode(const std::string& prefix) const {
  auto* node = new CUIObject;
  InstantiateChildren(*node, prefix);
  return node;
}

void CUIObject_Rsc::InstantiateChildren(CUIObject& node, const std::string& prefix) const {
  for (const CUIObject_Rsc* child : m_Children) {
    CUIObject* made = child->Instantiate(prefix.c_str());
    node.AddChild(made);
    made->Release();  // the parent holds the only reference
  }
}

// ---- Sprite --------------------------------------------------------------------------------------

bool CUISprite_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "texture") == 0) {
    parser.ReadString(m_Texture);
    return true;
  }
  return CUIObject_Rsc::ParseAttribute(parser, attribute);
}

CUIObject* CUISprite_Rsc::MakeNode(const std::string& prefix) const {
  auto* sprite = new CUISprite;
  sprite->SetTexture((prefix + m_Texture.GetData()).c_str());
  return sprite;
}

// ---- Button --------------------------------------------------------------------------------------

bool CUIButton_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  static const struct {
    const char* attribute;
    int state;
  } kTextures[] = {{"ontexture", CUIButton::STATE_ON},
                   {"offtexture", CUIButton::STATE_OFF},
                   {"pressedtexture", CUIButton::STATE_PRESSED},
                   {"highlightedtexture", CUIButton::STATE_HIGHLIGHTED}};
  // The state is also the index into m_Textures, so it must stay within 0 to 3.
  for (const auto& texture : kTextures) {
    if (std::strcmp(attribute, texture.attribute) != 0) continue;
    parser.ReadString(m_Textures[texture.state]);
    return true;
  }
  return CUIObject_Rsc::ParseAttribute(parser, attribute);
}

CUIObject* CUIButton_Rsc::MakeNode(const std::string& prefix) const {
  auto* button = new CUIButton;
  for (int state :
       {CUIButton::STATE_ON, CUIButton::STATE_OFF, CUIButton::STATE_PRESSED, CUIButton::STATE_HIGHLIGHTED}) {
    // A state without a texture is skipped; otherwise the bare prefix would be requested as a
    // picture.
    if (!m_Textures[state].IsEmpty())
      button->SetTexture(state, (prefix + m_Textures[state].GetData()).c_str());
  }
  InstantiateChildren(*button, prefix);
  return button;
}

// ---- Nine-patch ----------------------------------------------------------------------------------

bool CUINinePatch_Rsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (strcasecmp(attribute, "texture") == 0) {
    parser.ReadString(m_Texture);
    return true;
  }
  if (strcasecmp(attribute, "zone") == 0) {
    // Values the data leaves out keep their earlier setting: reading only 4 and 6 over {0, 0, 0,
    // 0} gives {4, 6, 0, 0}.
    float zone[4] = {m_Zone[0], m_Zone[1], m_Zone[2], m_Zone[3]};
    const unsigned read = parser.ReadFloatArray(zone, 4);
    for (unsigned i = 0; i < read; ++i) m_Zone[i] = zone[i];
    return true;
  }
  return CUIObject_Rsc::ParseAttribute(parser, attribute);
}

CUIObject* CUINinePatch_Rsc::MakeNode(const std::string& prefix) const {
  auto* patch = new CUINinePatch;
  if (!m_Texture.IsEmpty())
    patch->SetTextureCorners((prefix + m_Texture.GetData()).c_str(), m_Zone[0], m_Zone[1], m_Zone[2],
                             m_Zone[3]);
  return patch;
}

void RegisterUIResources() {
  CITXFactory::Register<CUIObject_Rsc>(ui_attributes::kUIObjectClass);
  CITXFactory::Register<CUILayout_Rsc>(ui_attributes::kUILayoutClass);
  CITXFactory::Register<CUILayoutParam_Rsc>(ui_attributes::kUILayoutParamClass);
  CITXFactory::Register<CUISprite_Rsc>(ui_attributes::kUISpriteClass);
  CITXFactory::Register<CUIButton_Rsc>(ui_attributes::kUIButtonClass);
  CITXFactory::Register<CUINinePatch_Rsc>(ui_attributes::kUINinePatchClass);
}

}  // namespace Quorvane
