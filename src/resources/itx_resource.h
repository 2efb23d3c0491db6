#pragma once
// The base of every resource described by an ITX file: it reads its block attribute by attribute,
// hands nested blocks to child resources, and knows the class name it was created under and the
// catalogue folder it was loaded from.
#include <cstdint>
#include <memory>

#include "base/dyn_string.h"
#include "base/ref_object.h"

namespace Quorvane {

class CITXParser;

class CITXResource : public CRefObject {
 public:
  CITXResource() = default;

  // Reads "{" items "}" (or up to the end of the text); always true here.
  virtual bool Deserialize(CITXParser& parser);
  // Reads the attribute's value tokens and answers true when the attribute is the class's own.
  // Derived classes test their names first and pass the rest to their base; this one knows "name".
  virtual bool ParseAttribute(CITXParser& parser, const char* attribute);
  // Once, after the closing brace.
  virtual void ParseClose(CITXParser& parser);
  // For each child block read; a class that keeps the child adds a reference to it.
  virtual void ParseCloseChild(CITXParser& parser, CITXResource* child);
  // A copy of the text; null clears the name.
  virtual void SetName(const char* name);
  // The item uid of resources that have one (logic resources); null for the others.
  virtual const char* GetUID() const { return nullptr; }

  // Null when the file gave no name.
  const char* GetName() const { return m_Name.get(); }
  // The name the class was registered under; empty for a generic resource.
  const TDynString<>& GetClassName() const { return m_ClassName; }
  void SetClassName(const char* className) { m_ClassName = className ? className : ""; }
  // The catalogue key of the folder the file was loaded from; 0 until loaded by the manager.
  uint32_t GetFolderKey() const { return m_FolderKey; }
  void SetFolderKey(uint32_t key) { m_FolderKey = key; }

 protected:
  ~CITXResource() override = default;

 private:
  std::unique_ptr<char[]> m_Name;
  TDynString<> m_ClassName;
  uint32_t m_FolderKey = 0;
};

}  // namespace Quorvane
