#pragma once
// Map objects drawn from one picture of their own catalogue entry: animals, buildings,
// decorations, employees and visitors. Characters cut the same picture into their frames.
#include "base/dyn_string.h"
#include "objects/map_object_rsc.h"

class CSpriteMapObject : public CMapObject {
 public:
  // "texture" and "offset", then the footprint.
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // A file name in this resource's catalogue entry (its folder key); empty when not given.
  const char* GetTexture() const { return m_Texture.GetData(); }
  // In pixels of the 480-line reference: users scale both by CScreen::GetResizeRatio().
  float GetOffsetX() const { return m_Offset[0]; }
  float GetOffsetY() const { return m_Offset[1]; }

 protected:
  ~CSpriteMapObject() override = default;

 private:
  TDynString<> m_Texture;
  float m_Offset[2] = {0, 0};
};

class CAnimal : public CSpriteMapObject {
 protected:
  ~CAnimal() override = default;
};

class CBuilding : public CSpriteMapObject {
 protected:
  ~CBuilding() override = default;
};

class CDecoration : public CSpriteMapObject {
 protected:
  ~CDecoration() override = default;
};

class CEmployee : public CSpriteMapObject {
 protected:
  ~CEmployee() override = default;
};

class CVisitor : public CSpriteMapObject {
 protected:
  ~CVisitor() override = default;
};
