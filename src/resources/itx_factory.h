#pragma once
// The registry of resource classes by the class name an ITX file starts with, and the loader of
// ITX files.
#include <cstddef>
#include <map>
#include <string>

#include "resources/itx_resource.h"

namespace Quorvane {

class CITXFactory {
 public:
  // Makes a new resource holding one reference.
  using TCreateFunc = CITXResource* (*)();

  // The first registration of a name wins; later ones are ignored.
  static void Register(const char* className, TCreateFunc create);
  template <class T>
  static void Register(const char* className) {
    Register(className, []() -> CITXResource* { return new T; });
  }

  // A new resource carrying the registered name as its class name, or null for an unknown name.
  static CITXResource* CreateInstance(const char* className);
  // The resource described by the file (one reference for the caller), or null after one log line
  // naming the file: missing, empty, or of an unknown class.
  static CITXResource* LoadFromFile(const char* path);
  // The same over text already in memory; origin names it in the log.
  static CITXResource* LoadFromText(const char* text, size_t length, const char* origin);

 private:
  static std::map<std::string, TCreateFunc> m_Creators;
};

}  // namespace Quorvane
