#pragma once
// One text table of one language: an ITX resource of class "CLocalisedRsc" whose attributes are
// text keys and their translations.
#include "resources/itx_resource.h"
#include "resources/string_dictionary.h"

namespace Quorvane {

class CLocalisedRsc : public CITXResource {
 public:
  static constexpr const char* kClassName = "CLocalisedRsc";
  static CITXResource* itxCreate() { return new CLocalisedRsc; }

  // "name" in any case is the table's name; every other attribute is a key whose value is the next
  // token. A key given twice keeps the last value.
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;

  const CStringDictionary& GetStrings() const { return m_Strings; }

 protected:
  ~CLocalisedRsc() override = default;

 private:
  CStringDictionary m_Strings;
};

}  // namespace Quorvane

// Registers the text-table class with the ITX factory; the first registration wins, so calling it
// again is harmless.
void RegisterLocalisedResources();
