#pragma once
// Park objects on a test map, with resources made from ITX text: a map-object resource of a given
// footprint and a logic resource of a given uid and cash price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/iso_map_fixture.h"
#include "objects/gp_object.h"
#include "objects/map_object_resources.h"
#include "objects/map_object_rsc.h"
#include "resources/itx_factory.h"
#include "sim/logic_resources.h"
#include "sim/logic_rsc.h"

namespace gp_test {

class GpFixture : public iso_test::IsoMapFixture {
 protected:
  void SetUp() override {
    iso_test::IsoMapFixture::SetUp();
    RegisterMapObjectResources();
    RegisterLogicResources();
  }

  void TearDown() override {
    m_Map.Shut();
    for (Quorvane::CITXResource* resource : m_Resources) resource->Release();
    iso_test::IsoMapFixture::TearDown();
  }

  template <class T>
  T* Load(const std::string& text) {
    Quorvane::CITXResource* resource = Quorvane::CITXFactory::LoadFromText(text.data(), text.size(), "test");
    T* typed = dynamic_cast<T*>(resource);
    EXPECT_NE(typed, nullptr) << text;
    if (resource) m_Resources.push_back(resource);
    return typed;
  }

  CMapObject* Footprint(int width, int height, const char* className = "CBuilding") {
    return Load<CMapObject>(std::string(className) + " { gridWidth " + std::to_string(width) +
                            " gridHeight " + std::to_string(height) + " }");
  }

  CLogicRsc* Logic(const char* uid, int price, bool alive = false, const char* className = "CLogicRsc") {
    return Load<CLogicRsc>(std::string(className) + " { uid " + uid + " priceweak " + std::to_string(price) +
                           (alive ? " alive 1" : "") + " }");
  }

  // The object with those resources, added to the map (which deletes it).
  template <class T>
  T* Make(CLogicRsc* logic = nullptr, CMapObject* mapObject = nullptr) {
    T* object = new T(&m_Map);
    object->SetResources(logic, mapObject);
    m_Map.AddObject(object);
    return object;
  }

  CGridElement* At(int x, int y) { return m_Map.GetGrid().GetElementAt(x, y); }
  CGrid::Type TypeAt(int x, int y) { return At(x, y)->m_Type; }

  // "x,y x,y ..." of the object's tiles in list order.
  static std::string TilesOf(const CGpObject& object) {
    std::string out;
    for (const CGridElement* tile : object.GetTiles())
      out += (out.empty() ? "" : " ") + std::to_string(tile->m_X) + "," + std::to_string(tile->m_Y);
    return out;
  }

  std::vector<Quorvane::CITXResource*> m_Resources;
};

}  // namespace gp_test
