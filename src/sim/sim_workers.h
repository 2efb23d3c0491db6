#pragma once
// The employees' work over the park, one worker per kind of employee: guardians feed hungry
// animals and gardeners water dry plants, looking at one animal or plant per frame and pausing
// after each one they care for; the seasonal guide sends its employees home once its season is
// over.
#include <cstddef>

#include "sim/sim_registry.h"

class CSimulator;

// Walks a registry entry by entry, object by object, and round again.
template <class Registry>
class TRegistryCursor {
 public:
  using Data = typename Registry::mapped_type;
  using Object = typename decltype(Data::m_Objects)::value_type;
  struct SStep {
    Object m_Object = nullptr;
    const Data* m_Entry = nullptr;
  };

  explicit TRegistryCursor(Registry& registry) : m_Registry(registry), m_Entry(registry.end()) {}

  void Reset() {
    m_Entry = m_Registry.begin();
    m_Index = 0;
  }
  // The object at the cursor and its entry (no object where the entry has none left), then one
  // step on.
  SStep Next() {
    if (m_Entry == m_Registry.end()) Reset();
    if (m_Entry == m_Registry.end()) return {};
    const auto& objects = m_Entry->second.m_Objects;
    SStep step{m_Index < objects.size() ? objects[m_Index] : nullptr, &m_Entry->second};
    if (++m_Index >= objects.size()) {
      ++m_Entry;
      m_Index = 0;
    }
    return step;
  }

 private:
  Registry& m_Registry;
  typename Registry::iterator m_Entry;
  size_t m_Index = 0;
};

// The pause between two care actions: the working part of the day shared over everyone's
// capacity.
template <class Registry>
class TSimCareWorker : public ISimEmployee {
 public:
  void Reset() override { m_Cursor.Reset(); }

 protected:
  TSimCareWorker(CSimulator& simulator, SEmployeeData& data, Registry& registry);
  void ResetTimer();
  // Counts the frame down; true when the worker may look at the next object.
  bool Tick(float seconds);

  CSimulator& m_Simulator;
  SEmployeeData& m_Data;
  TRegistryCursor<Registry> m_Cursor;
  float m_Timer = 0;
};

class CSimGuardian : public TSimCareWorker<AnimalRegistry> {
 public:
  CSimGuardian(CSimulator& simulator, SEmployeeData& data);
  void Update(float seconds) override;
};

class CSimGardener : public TSimCareWorker<DecorationRegistry> {
 public:
  CSimGardener(CSimulator& simulator, SEmployeeData& data);
  void Update(float seconds) override;
};

class CSimSanta : public ISimEmployee {
 public:
  CSimSanta(CSimulator& simulator, SEmployeeData& data) : m_Simulator(simulator), m_Data(data) {}
  void Update(float seconds) override;
  void Reset() override { m_Index = 0; }

 private:
  CSimulator& m_Simulator;
  SEmployeeData& m_Data;
  size_t m_Index = 0;
};
