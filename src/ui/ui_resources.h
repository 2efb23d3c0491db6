#pragma once
// Interface trees described by data: each resource stands for one node (a plain node, a sprite,
// a button or a nine-patch) with its children, and makes that node on request.
#include <string>
#include <vector>

#include "base/dyn_string.h"
#include "resources/itx_resource.h"

namespace Quorvane {

class CUIObject;

class CUIObject_Rsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  // Keeps UI resources that close inside this one; anything else is not part of a tree.
  void ParseCloseChild(CITXParser& parser, CITXResource* child) override;

  // The first child (depth first) whose resource name matches, case ignored; null when none.
  virtual CUIObject_Rsc* FindChild(const char* name) const;
  // A new tree (one reference for the caller); picture names are read under the prefix.
  virtual CUIObject* Instantiate(const char* prefix) const;

  const TDynString<>& GetNodeName() const { return m_NodeName; }
  const std::vector<CUIObject_Rsc*>& GetChildren() const { return m_Children; }

 protected:
  ~CUIObject_Rsc() override;

  // The node of the class, given the prefix already ending with "/" (or empty).
  virtual CUIObject* MakeNode(const std::string& prefix) const;
  void InstantiateChildren(CUIObject& node, const std::string& prefix) const;

 private:
  std::vector<CUIObject_Rsc*> m_Children;  // one reference each
  TDynString<> m_NodeName;
};

class CUISprite_Rsc : public CUIObject_Rsc {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  const TDynString<>& GetTexture() const { return m_Texture; }

 protected:
  ~CUISprite_Rsc() override = default;
  // Its children are not made: a sprite shows its picture only.
  CUIObject* MakeNode(const std::string& prefix) const override;

 private:
  TDynString<> m_Texture;
};

class CUIButton_Rsc : public CUIObject_Rsc {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  // By button state: 0 on, 1 pressed, 2 highlighted, 3 off.
  const TDynString<>& GetTexture(int state) const { return m_Textures[state]; }

 protected:
  ~CUIButton_Rsc() override = default;
  CUIObject* MakeNode(const std::string& prefix) const override;

 private:
  TDynString<> m_Textures[4];
};

class CUINinePatch_Rsc : public CUIObject_Rsc {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  const TDynString<>& GetTexture() const { return m_Texture; }
  const float* GetZone() const { return m_Zone; }

 protected:
  ~CUINinePatch_Rsc() override = default;
  // Its children are not made.
  CUIObject* MakeNode(const std::string& prefix) const override;

 private:
  TDynString<> m_Texture;
  float m_Zone[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
};

// Registers the six UI resource classes with the ITX factory.
void RegisterUIResources();

}  // namespace Quorvane
