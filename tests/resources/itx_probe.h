/*
 * Provides a resource whose public fields expose what the parser delivered to it. During a load
 * the parser calls ParseAttribute for words in the block, ParseCloseChild for nested resources and
 * ParseClose at the end. The children are held by reference count until the probe itself goes.
 */
#pragma once
// A resource class for the resource tests: it reads one attribute of each kind of value, keeps its
// children and counts its ParseClose calls.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/dyn_string.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/itx_resource.h"

namespace testing_support {

class CProbeRsc : public Quorvane::CITXResource {
 public:
  static constexpr const char* kClass = "CProbeRsc";
  static void Register() { Quorvane::CITXFactory::Register<CProbeRsc>(kClass); }

  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override {
    // The comma drops the reader's result and returns true: the attribute counts as known even
    // when its value is missing or refused.
    if (std::strcmp(attribute, "int") == 0) return parser.ReadInt32(m_Int), true;
    if (std::strcmp(attribute, "float") == 0) return parser.ReadFloat(m_Float), true;
    if (std::strcmp(attribute, "flag") == 0) return parser.ReadBool(m_Flag), true;
    if (std::strcmp(attribute, "uid") == 0) return parser.ReadString(m_Uid), true;
    if (std::strcmp(attribute, "uv") == 0) return m_UvCount = parser.ReadFloatArray(m_Uv, 4), true;
    // The base class deals with the rest, "name" included.
    return CITXResource::ParseAttribute(parser, attribute);
  }
  void ParseClose(Quorvane::CITXParser&) override { ++m_Closes; }
  void ParseCloseChild(Quorvane::CITXParser&, Quorvane::CITXResource* child) override {
    // The parser releases its own reference afterwards, so without this one the stored pointer
    // would dangle.
    child->AddRef();
    m_Children.push_back(child);
  }
  const char* GetUID() const override { return m_Uid.IsEmpty() ? nullptr : m_Uid.GetData(); }

  // The chain of first children below this one.
  int Depth() const {
    int depth = 0;
    // The cast requires first children to be probes.
    for (const CProbeRsc* r = this; !r->m_Children.empty(); ++depth)
      r = static_cast<const CProbeRsc*>(r->m_Children.front());
    return depth;
  }

  int32_t m_Int = -1;
  float m_Float = -1;
  bool m_Flag = false;
  TDynString<> m_Uid;
  float m_Uv[4] = {};
  unsigned m_UvCount = 0;
  int m_Closes = 0;
  std::vector<Quorvane::CITXResource*> m_Children;

 protected:
  // Protected, so a probe can't live on the stack or be deleted directly; it ends through Release.
  ~CProbeRsc() override {
    for (Quorvane::CITXResource* child : m_Children) child->Release();
  }
};

}  // namespace testing_support
