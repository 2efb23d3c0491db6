// The simulator in the save: the "SIM" chunk of named figures with four nested registry chunks,
// read back from the player's own save, an older format or a downloaded park. Every value from a
// save is held to its range and every count to the bytes that carry it.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/save_record.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/legacy_keys.h"
#include "sim/sim_config_rsc.h"
#include "sim/sim_math.h"
#include "sim/simulator.h"

namespace {

// Serialize writes the chunk under this name, Deserialize looks it up by it and SaveDescription
// describes it, so a changed name would leave existing saves unfound.
constexpr const char* kChunkName = "SIM";
constexpr const char* kVersionKey = "version";

// The bytes of one tagged entry.
struct SPayload {
  // Null means the save has no such entry; ReadRegistry then returns at once and leaves its
  // registry as it was.
  const uint8_t* m_Bytes = nullptr;
  uint32_t m_Length = 0;
};

// How one registry is stored: the nested chunk's name, the class of its logic resources, and the
// values of an entry after its key, in their order; the same list writes and reads them.
struct SBuildingFormat {
  static constexpr const char* kName = "BDDATA";
  static constexpr const char* kLogicClass = "CBuildingLogicRsc";
  using Logic = CBuildingLogicRsc;
  // Must equal the number of visit calls in Values: ReadRegistry sizes a record by it and skips
  // that many words for an unknown type. With 2 values a record is 4 * (1 + 2) = 12 bytes.
  static constexpr uint32_t kValues = 2;
  template <class Data, class Visit>
  static void Values(Data& entry, Visit&& visit) {
    visit(entry.m_Count);
    visit(entry.m_Customers);
  }
};

struct SAnimalFormat {
  static constexpr const char* kName = "ALDATA";
  static constexpr const char* kLogicClass = "CAnimalLogicRsc";
  using Logic = CAnimalLogicRsc;
  static constexpr uint32_t kValues = 1;
  template <class Data, class Visit>
  static void Values(Data& entry, Visit&& visit) {
    visit(entry.m_Count);
  }
};

struct SDecorationFormat {
  static constexpr const char* kName = "DCDATA";
  static constexpr const char* kLogicClass = "CLogicRsc";
  using Logic = CLogicRsc;
  static constexpr uint32_t kValues = 1;
  template <class Data, class Visit>
  static void Values(Data& entry, Visit&& visit) {
    visit(entry.m_Count);
  }
};

struct SEmployeeFormat {
  static constexpr const char* kName = "EPDATA";
  static constexpr const char* kLogicClass = "CEmployeeLogicRsc";
  using Logic = CEmployeeLogicRsc;
  static constexpr uint32_t kValues = 2;
  template <class Data, class Visit>
  static void Values(Data& entry, Visit&& visit) {
    visit(entry.m_Count);
    visit(entry.m_WorkloadLeft);
  }
};

template <class Registry, class Format>
void WriteRegistry(Quorvane::CChunkParser& chunk, Registry& registry) {
  // The nested chunk holds the entry count, then for each entry its key and its values as 32-bit
  // words. It goes into the outer chunk whole, header included, because ReadRegistry checks that
  // header before it reads on.
  Quorvane::CChunkFastParser nested(Format::kName);
  nested.U32(uint32_t(registry.size()));
  for (auto& [key, entry] : registry) {
    nested.U32(key);
    Format::Values(entry, [&](auto& value) { nested.U32(uint32_t(value)); });
  }
  const Quorvane::SSaveChunk* written = nested.GetChunk();
  chunk.Write(written, uint32_t(written->GetTotalSize()), Format::kName);
}

// Old formats keyed a type by the hash of its old uid: today's key is its logic's catalogue id.
uint32_t CurrentKey(uint32_t key, uint32_t version) {
  // Other versions already store today's key. An old key that leads to no uid or no logic is
  // returned unchanged, and ReadRegistry then decides whether it is a known type.
  if (version != 1 && version != 2) return key;
  const char* uid = LegacyKeyToUid(key);
  const Quorvane::CITXResource* logic = uid ? g_RscManager.GetLogicRsc(uid) : nullptr;
  return logic ? logic->GetFolderKey() : key;
}

// A stored count: never negative, never more objects than a park can hold.
void ReadValue(int32_t& value, uint32_t stored) {
  // The comparison is unsigned, so a stored -1 arrives as 4294967295 and becomes kMaxObjects, not
  // 0.
  value = int32_t(std::min(stored, CSimulator::kMaxObjects));
}
void ReadValue(uint32_t& value, uint32_t stored) {
  value = stored;
}

// One line in the engine's log for what a damaged registry lost.
void LogDamage(const char* registry, const char* what, uint32_t count) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log("Park save: %s %s (%u)", registry, what, count);
}

template <class Format, class Registry, class Make>
void ReadRegistry(const SPayload& payload, uint32_t version, Registry& registry, Make&& make) {
  // Reads as many whole records as the nested chunk has room for and puts their values into the
  // registry, calling make only for a known type that has no entry yet. Damage is logged and costs
  // the affected entries, never the whole load.
  if (!payload.m_Bytes) return;
  // The nested chunk must lie wholly inside its entry.
  const auto* nested = reinterpret_cast<const Quorvane::SSaveChunk*>(payload.m_Bytes);
  // The length is tested first, so the header is read only when the payload is long enough to
  // contain one.
  if (payload.m_Length < Quorvane::kChunkHeaderSize || nested->GetTotalSize() > payload.m_Length)
    return LogDamage(Format::kName, "is not a whole chunk; bytes", payload.m_Length);
  Quorvane::CChunkFastParser parser(nested);
  const uint32_t recordBytes = 4 * (1 + Format::kValues);
  // The first 4 bytes are the count itself, and without the size test the unsigned subtraction
  // would wrap to a huge room. For buildings a size of 30 gives (30 - 4) / 12 = 2 records; the odd
  // bytes are ignored.
  const uint32_t room = nested->GetSize() >= 4 ? (nested->GetSize() - 4) / recordBytes : 0;
  const uint32_t stored = parser.U32();
  if (stored > room) LogDamage(Format::kName, "claims more entries than it holds; entries", stored);
  // A count of 5 with room for 2 reads 2 entries, so a damaged count cannot drive the loop past
  // the records.
  const uint32_t count = std::min(stored, room);
  uint32_t unknown = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t key = CurrentKey(parser.U32(), version);
    // An entry already present is reused, so when a key occurs twice, or two old keys lead to the
    // same type, the later record's values stand.
    auto found = registry.find(key);
    if (found == registry.end()) {
      // The cast also turns away a resource that is not of this registry's logic class.
      auto* logic = dynamic_cast<typename Format::Logic*>(g_RscManager.GetLogicRsc(key, Format::kLogicClass));
      // A type this data set does not know is skipped: nothing could ever be counted in it.
      if (!logic) {
        // The values must still be consumed, or the next pass would take one of them for a key.
        for (uint32_t v = 0; v < Format::kValues; ++v) parser.U32();
        ++unknown;
        continue;
      }
      found = make(key, logic);
    }
    // The type of each member picks the ReadValue overload: signed counts are capped, unsigned
    // figures are taken as stored.
    Format::Values(found->second, [&](auto& value) { ReadValue(value, parser.U32()); });
  }
  if (unknown) LogDamage(Format::kName, "names types this data set lacks; skipped", unknown);
}

void WriteField(Quorvane::CChunkParser& chunk, const char* key, uint32_t value) {
  uint8_t bytes[4];
  Quorvane::WriteU32LE(bytes, value);
  chunk.Write(bytes, sizeof bytes, key);
}
void WriteField(Quorvane::CChunkParser& chunk, const char* key, int32_t value) {
  // A negative figure keeps its bit pattern: -1 is written as 0xFFFFFFFF.
  WriteField(chunk, key, uint32_t(value));
}
void WriteField(Quorvane::CChunkParser& chunk, const char* key, float value) {
  chunk.F32(value, key);
}
void ReadField(Quorvane::CChunkParser& chunk, const char* key, int32_t& value) {
  value = chunk.S32(key);
}
void ReadField(Quorvane::CChunkParser& chunk, const char* key, uint32_t& value) {
  value = chunk.U32(key);
}
void ReadField(Quorvane::CChunkParser& chunk, const char* key, float& value) {
  value = chunk.F32(key);
}

}  // namespace

// One table of keys and member pointers drives Serialize, Deserialize and SaveDescription, so a
// figure added here is written, read and described together; any limits it needs go into
// SanitizeLoaded. The keys are part of the save format and must stay as spelled, "deocpop"
// included. Note that "nbvisitors" holds m_DayVisitors while "dayvis" holds m_VisitorsIn.
std::span<const CSimulator::SRecordField> CSimulator::GetSaveRecord() {
  // The array size must grow with the list.
  static const std::array<SRecordField, 20> kRecord = {{
      {"pop", &CSimulator::m_BasePopularity},
      {"anipop", &CSimulator::m_AnimalPopularity},
      {"deocpop", &CSimulator::m_DecorationPopularity},
      {"visitpop", &CSimulator::m_MoodPopularity},
      {"gotchatokens", &CSimulator::m_RaceTokens},
      {"tokenoffertime", &CSimulator::m_TokenTime},
      {"day", &CSimulator::m_Day},
      {"time", &CSimulator::m_Time},
      {"dayinc", &CSimulator::m_DayIncome},
      {"dayexp", &CSimulator::m_DayExpenses},
      {"nbvisitors", &CSimulator::m_DayVisitors},
      {"ticketprice", &CSimulator::m_TicketPrice},
      {"dayvis", &CSimulator::m_VisitorsIn},
      {"nbanimals", &CSimulator::m_AnimalCount},
      {"nbspecies", &CSimulator::m_SpeciesCount},
      {"nbdecorations", &CSimulator::m_DecorationCount},
      {"vardeco", &CSimulator::m_DecorationKinds},
      {"varbuild", &CSimulator::m_BuildingKinds},
      {"landext", &CSimulator::m_LandExtensions},
      {"ddur", &CSimulator::m_DayDuration},
  }};
  return kRecord;
}

const Quorvane::CTaggedDescription& CSimulator::SaveDescription() {
  static const Quorvane::CTaggedDescription description = [] {
    using Quorvane::EFieldKind;
    std::vector<Quorvane::SFieldInfo> fields;
    for (const SRecordField& field : GetSaveRecord()) {
      // Indexed by the alternative the field's variant holds, so this order must match the order
      // of the variant's types.
      static constexpr EFieldKind kKinds[] = {EFieldKind::Int32, EFieldKind::UInt32, EFieldKind::Float};
      fields.push_back({field.m_Key, kKinds[field.m_Field.index()]});
    }
    for (const char* registry :
         {SBuildingFormat::kName, SAnimalFormat::kName, SDecorationFormat::kName, SEmployeeFormat::kName})
      fields.push_back({registry, EFieldKind::Chunk});
    // Older saves lack some figures; the reader keeps a new park's value for each.
    return Quorvane::CTaggedDescription(kChunkName, int32_t(kSaveVersion), Quorvane::EVersionRule::AnyNonZero,
                                        std::move(fields), kVersionKey, true);
  }();
  return description;
}

// Writes the version, the figures of the save record and the four registries into one chunk, then
// lets the achievements store themselves in the same save. A null save is ignored.
void CSimulator::Serialize(Quorvane::CSave* save) {
  if (!save) return;
  Quorvane::CChunkParser chunk(kChunkName);
  WriteField(chunk, kVersionKey, kSaveVersion);
  for (const SRecordField& field : GetSaveRecord())
    std::visit([&](auto member) { WriteField(chunk, field.m_Key, this->*member); }, field.m_Field);
  WriteRegistry<BuildingRegistry, SBuildingFormat>(chunk, m_Buildings);
  WriteRegistry<AnimalRegistry, SAnimalFormat>(chunk, m_Animals);
  WriteRegistry<DecorationRegistry, SDecorationFormat>(chunk, m_Decorations);
  WriteRegistry<EmployeeRegistry, SEmployeeFormat>(chunk, m_Employees);
  save->AddChunk(chunk.GetChunk(), true);
  if (m_Achievements) m_Achievements->Serialize(*save);
}

void CSimulator::SanitizeLoaded() {
  // Written as a negated range test so that NaN, which fails every comparison, also gets the
  // default. It must come before the time, which is clamped to this duration.
  if (!(m_DayDuration >= kMinDayDuration && m_DayDuration <= kMaxDayDuration))
    m_DayDuration = kDefaultDayDuration;
  // Clamp would let NaN through, hence the separate test; an infinite time also becomes 0.
  m_Time = std::isfinite(m_Time) ? std::clamp(m_Time, 0.f, m_DayDuration) : 0.f;
  m_BasePopularity = std::max(m_BasePopularity, 0);
  m_TicketPrice = std::max(m_TicketPrice, 0);
  m_RaceTokens = std::max(m_RaceTokens, 0);
  m_DayIncome = std::max(m_DayIncome, 0);
  m_DayExpenses = std::max(m_DayExpenses, 0);
  // Unsigned figures need only an upper limit.
  m_DayVisitors = std::min(m_DayVisitors, kMaxDayVisitors);
  m_VisitorsIn = std::min(m_VisitorsIn, kMaxDayVisitors);
  m_AnimalCount = std::min(m_AnimalCount, kMaxObjects);
  m_SpeciesCount = std::min(m_SpeciesCount, kMaxObjects);
  m_DecorationCount = std::clamp<int32_t>(m_DecorationCount, 0, int32_t(kMaxObjects));
  m_DecorationKinds = std::min(m_DecorationKinds, kMaxObjects);
  m_BuildingKinds = std::min(m_BuildingKinds, kMaxObjects);
  m_LandExtensions = std::clamp(m_LandExtensions, 0, kMaxLandExtensions);
}

// Returns false, with the simulator untouched, only when there is no save or no chunk in it. A
// version of 0 reads no figures and still succeeds, leaving what Reset set up. A visit keeps the
// stored counts and loads no achievements; the player's own park is counted again from the map.
bool CSimulator::Deserialize(Quorvane::CSave* save, bool visit) {
  const Quorvane::SSaveChunk* stored = save ? save->FindChunk(kChunkName) : nullptr;
  if (!stored) return false;
  // Comes after the chunk is found, so a failed load loses nothing, and before the mode and state
  // are set, so it cannot undo them.
  Reset();
  m_VisitMode = visit;
  m_State = STATE_LOADING;
  Quorvane::CChunkParser chunk(stored, true);
  const uint32_t version = chunk.U32(kVersionKey);
  if (version != 0) {
    for (const SRecordField& field : GetSaveRecord())
      std::visit([&](auto member) { ReadField(chunk, field.m_Key, this->*member); }, field.m_Field);
    SanitizeLoaded();
    auto entry = [&](const char* name) {
      SPayload payload;
      payload.m_Bytes = static_cast<const uint8_t*>(chunk.Read(&payload.m_Length, name));
      return payload;
    };
    ReadRegistry<SBuildingFormat>(
        entry(SBuildingFormat::kName), version, m_Buildings,
        [&](uint32_t key, CBuildingLogicRsc* logic) { return m_Buildings.emplace(key, logic).first; });
    ReadRegistry<SAnimalFormat>(
        entry(SAnimalFormat::kName), version, m_Animals,
        [&](uint32_t key, CAnimalLogicRsc* logic) { return m_Animals.emplace(key, logic).first; });
    ReadRegistry<SDecorationFormat>(
        entry(SDecorationFormat::kName), version, m_Decorations,
        [&](uint32_t key, CLogicRsc* logic) { return m_Decorations.emplace(key, logic).first; });
    // Unlike the other registries, an employee entry is built from two arguments, the simulator
    // and the logic, so the pair is constructed piecewise in place.
    ReadRegistry<SEmployeeFormat>(entry(SEmployeeFormat::kName), version, m_Employees,
                                  [&](uint32_t key, CEmployeeLogicRsc* logic) {
                                    return m_Employees
                                        .emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                                 std::forward_as_tuple(*this, logic))
                                        .first;
                                  });
    // Done here for visits too, which do not go through Synchronize.
    for (auto& [key, entry] : m_Employees)
      if (entry.m_Worker) entry.m_Worker->Reset();
  }
  if (!visit) Synchronize();
  // Only version 1 saves are adjusted: from a popularity of 2000 a price above the optimum drops
  // to it, while a lower price stays.
  if (version == 1 && GetPopularity() >= 2000 && m_TicketPrice > GetOptimalTicketPrice())
    m_TicketPrice = GetOptimalTicketPrice();
  if (!visit) {
    CreateAchievements();
    if (m_Achievements) m_Achievements->Deserialize(*save);
  }
  m_State = STATE_READY;
  return true;
}

// Recounts the park from the objects on the map: it empties every entry, adds each object again,
// then works out customers and workload from the new counts. Entries are emptied but not erased,
// so their logic stays available.
void CSimulator::Synchronize() {
  // Loading: what joins again gives no variety bonus, and the stored kinds and species stand.
  const uint32_t state = m_State;
  m_State = STATE_LOADING;
  m_AnimalCount = 0;
  // Not part of the save record, so a loaded park has to gather it here.
  m_AnimalSizeSum = 0;
  for (auto& [key, entry] : m_Animals) {
    entry.m_Count = 0;
    entry.m_Objects.clear();
  }
  for (auto& [key, entry] : m_Buildings) {
    entry.m_Count = 0;
    entry.m_Customers = entry.m_Connected = 0;
    entry.m_Objects.clear();
  }
  m_DecorationCount = 0;
  for (auto& [key, entry] : m_Decorations) {
    entry.m_Count = 0;
    entry.m_Objects.clear();
  }
  for (auto& [key, entry] : m_Employees) {
    entry.m_Count = 0;
    entry.m_WorkloadLeft = 0;
    entry.m_Objects.clear();
    if (entry.m_Worker) entry.m_Worker->Reset();
  }

  // Without a map nothing is added and the counts stay at zero.
  if (m_Hooks.m_Park) {
    for (CGpObject* object : m_Hooks.m_Park->GetObjects()) {
      switch (object->GetType()) {
        case CGpObject::GP_ENCLOSURE:
          // Animals are reached through their enclosure, not through the park's own object list.
          if (auto* pen = dynamic_cast<CGpEnclosure*>(object))
            for (CGpObject* animal : pen->GetAnimals()) AddAnimal(*animal);
          break;
        case CGpObject::GP_DECORATION:
          if (auto* decoration = dynamic_cast<CGpDecoration*>(object)) AddDecoration(*decoration);
          break;
        case CGpObject::GP_BUILDING:
          AddBuilding(*object);
          break;
        case CGpObject::GP_GUIDE:
        case CGpObject::GP_GUARDIAN:
        case CGpObject::GP_GARDENER:
          AddEmployee(*object);
          break;
        default:
          break;
      }
    }
  }

  for (auto& [key, entry] : m_Buildings) {
    if (entry.m_Count <= 0) continue;
    // Set before DrawDemand is given the entry; every building counts as connected here.
    entry.m_Connected = uint32_t(entry.m_Count);
    const uint32_t capacity = entry.m_Logic->GetCapacity();
    // The product is taken in 64 bits so it cannot wrap. Three buildings of capacity 20 with a
    // demand of 45 get min(60, 45) = 45 customers; a capacity of 0 leaves the 0 set above.
    if (capacity != 0)
      entry.m_Customers =
          std::min(ClampUnsigned(uint64_t(capacity) * uint32_t(entry.m_Count)), DrawDemand(entry));
  }
  // The share of the day still to come.
  const double rest = m_DayDuration > 0 ? std::clamp(1.0 - m_Time / m_DayDuration, 0.0, 1.0) : 0.0;
  for (auto& [key, entry] : m_Employees)
    if (entry.m_Count > 0)
      entry.m_WorkloadLeft =
          TruncUnsigned(double(uint32_t(entry.m_Count)) * entry.m_Logic->GetCapacity() * rest);
  // Hands back the caller's state: Deserialize is still loading at this point and sets STATE_READY
  // itself.
  m_State = state;
}
