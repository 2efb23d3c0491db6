#pragma once
// The registry of resource classes by the class name an ITX file starts with, and the loader of
// ITX files.
#include <cstddef>
#include <map>
#include <string>

#include "resources/itx_resource.h"
#include "resources/itx_schema.h"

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
  // Registers the class under the name of its attribute table; every file of it is then checked
  // against the table as it loads.
  template <class T>
  static void Register(const SITXClass& schema) {
    Register<T>(schema.m_Name);
    m_Schemas.emplace(schema.m_Name, &schema);
  }
  static void Register(const SITXClass& schema, TCreateFunc create) {
    Register(schema.m_Name, create);
    m_Schemas.emplace(schema.m_Name, &schema);
  }
  // The attribute table of a registered class, or null.
  static const SITXClass* FindSchema(const char* className);

  // A new resource carrying the registered name as its class name, or null for an unknown name.
  static CITXResource* CreateInstance(const char* className);
  // The resource described by the file (one reference for the caller), or null after one log line
  // naming the file: missing, empty, or of an unknown class.
  static CITXResource* LoadFromFile(const char* path);
  // The same over text already in memory; origin names it in the log. A text of a class with an
  // attribute table is checked against it first, and each mistake is logged as origin:line.
  static CITXResource* LoadFromText(const char* text, size_t length, const char* origin);

 private:
  static std::map<std::string, TCreateFunc> m_Creators;
  static std::map<std::string, const SITXClass*> m_Schemas;
};

}  // namespace Quorvane
