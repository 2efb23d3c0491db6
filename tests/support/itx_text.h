#pragma once
// Resources made from ITX text in a test, released when the holder goes.
#include <memory>
#include <string>

#include "resources/itx_factory.h"
#include "resources/itx_resource.h"

namespace testing_support {

struct SItxReleaser {
  void operator()(Quorvane::CITXResource* resource) const { resource->Release(); }
};
template <class T>
using TRsc = std::unique_ptr<T, SItxReleaser>;

// The resource of "className { body }", or null when it is not a T.
template <class T>
TRsc<T> ParseItx(const char* className, const std::string& body) {
  const std::string text = std::string(className) + "\n{\n" + body + "\n}\n";
  Quorvane::CITXResource* resource = Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "test");
  T* typed = dynamic_cast<T*>(resource);
  if (!typed && resource) resource->Release();
  return TRsc<T>(typed);
}

}  // namespace testing_support
