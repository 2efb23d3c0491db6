/*
 * Holds the simulation's tuning numbers in static floats and ties each one to its keyword through
 * a single table. A copy of the starting values is taken once at program start. Creating a
 * resource writes that copy back, and parsing then overwrites the constants its file names. The
 * resources share one set of values, so the one created or parsed last decides what the simulation
 * sees.
 */
#include "sim/sim_config_rsc.h"

#include <array>
#include <cstring>
#include <iterator>

#include "resources/itx_parser.h"

// These literals are both the starting values and the defaults, so a default is changed here
// alone. They are in place before any code runs, which lets the copy below read them. A constant
// added here also needs a row in kConstants, or it is neither parsed nor reset.
float CSimConfigRsc::m_DecosVisitorCoeff = 3.0f;
float CSimConfigRsc::m_DecosVarietyCoeff = 10.0f;
float CSimConfigRsc::m_AnimalsVisitorCoeff = 50.0f;
float CSimConfigRsc::m_AnimalsVarietyCoeff = 10.0f;
float CSimConfigRsc::m_BuildingsVarietyCoeff = 20.0f;
float CSimConfigRsc::m_BuildingsNeedsMargin = 0.2f;
float CSimConfigRsc::m_MoodUpdatePercent = 0.1f;
float CSimConfigRsc::m_MoodDecorationNeed = 0.0f;
float CSimConfigRsc::m_MoodDecorationMin = 0.5f;
float CSimConfigRsc::m_MoodDecorationPopularity = 1.0f;
float CSimConfigRsc::m_MoodToiletsNeed = 0.0f;
float CSimConfigRsc::m_MoodToiletsMin = 0.8f;
float CSimConfigRsc::m_MoodToiletsPopularity = 2.0f;
float CSimConfigRsc::m_MoodSaltyNeed = 0.0f;
float CSimConfigRsc::m_MoodSaltyMin = 0.6f;
float CSimConfigRsc::m_MoodSaltyPopularity = 2.0f;
float CSimConfigRsc::m_MoodSweetNeed = 0.0f;
float CSimConfigRsc::m_MoodSweetMin = 0.6f;
float CSimConfigRsc::m_MoodSweetPopularity = 2.0f;
float CSimConfigRsc::m_MoodAnimalsPopularity = 2.0f;
float CSimConfigRsc::m_MoodPopularityLimit = 0.1f;
float CSimConfigRsc::m_VisitorForPopCoeff = 12.0f;
float CSimConfigRsc::m_LoanLength = 10.0f;
float CSimConfigRsc::m_PenCrowdedWarning = 0.9f;
float CSimConfigRsc::m_PenWrongWarning = 0.6f;

namespace {

struct SConstant {
  const char* m_Keyword;
  float* m_Value;
};

// Row i belongs to entry i of kDefaults. Keywords must match the file exactly, case included, and
// do not follow one pattern: mood_decos_pop, but mood_toilets_popularity.
const SConstant kConstants[] = {
    {"decos_visitors_coeff", &CSimConfigRsc::m_DecosVisitorCoeff},
    {"decos_variety_coeff", &CSimConfigRsc::m_DecosVarietyCoeff},
    {"animals_visitors_coeff", &CSimConfigRsc::m_AnimalsVisitorCoeff},
    {"animals_variety_coeff", &CSimConfigRsc::m_AnimalsVarietyCoeff},
    {"buildings_variety_coeff", &CSimConfigRsc::m_BuildingsVarietyCoeff},
    {"buildings_needs_margin", &CSimConfigRsc::m_BuildingsNeedsMargin},
    {"mood_update_percent", &CSimConfigRsc::m_MoodUpdatePercent},
    {"mood_decos_need", &CSimConfigRsc::m_MoodDecorationNeed},
    {"mood_decos_min", &CSimConfigRsc::m_MoodDecorationMin},
    {"mood_decos_pop", &CSimConfigRsc::m_MoodDecorationPopularity},
    {"mood_toilets_need", &CSimConfigRsc::m_MoodToiletsNeed},
    {"mood_toilets_min", &CSimConfigRsc::m_MoodToiletsMin},
    {"mood_toilets_popularity", &CSimConfigRsc::m_MoodToiletsPopularity},
    {"mood_salty_need", &CSimConfigRsc::m_MoodSaltyNeed},
    {"mood_salty_min", &CSimConfigRsc::m_MoodSaltyMin},
    {"mood_salty_popularity", &CSimConfigRsc::m_MoodSaltyPopularity},
    {"mood_sweet_need", &CSimConfigRsc::m_MoodSweetNeed},
    {"mood_sweet_min", &CSimConfigRsc::m_MoodSweetMin},
    {"mood_sweet_popularity", &CSimConfigRsc::m_MoodSweetPopularity},
    {"mood_animals_popularity", &CSimConfigRsc::m_MoodAnimalsPopularity},
    {"mood_popularity_limit", &CSimConfigRsc::m_MoodPopularityLimit},
    {"visitors_popularity_coeff", &CSimConfigRsc::m_VisitorForPopCoeff},
    {"loan_length", &CSimConfigRsc::m_LoanLength},
    {"pen_crowded_warning", &CSimConfigRsc::m_PenCrowdedWarning},
    {"pen_wrong_warning", &CSimConfigRsc::m_PenWrongWarning},
};

// The values the definitions above give, taken before anything can change them.
const std::array<float, std::size(kConstants)> kDefaults = [] {
  // Sized from the table, so a new row gets its default without another edit.
  std::array<float, std::size(kConstants)> values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = *kConstants[i].m_Value;
  return values;
}();

}  // namespace

CSimConfigRsc::CSimConfigRsc() {
  // A second resource therefore also wipes what an earlier one's file had set.
  ResetDefaults();
}

void CSimConfigRsc::ResetDefaults() {
  for (size_t i = 0; i < kDefaults.size(); ++i) *kConstants[i].m_Value = kDefaults[i];
}

bool CSimConfigRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  // A listed keyword counts as handled whatever ReadFloat returns, so the base sees only words
  // missing from the table.
  for (const SConstant& constant : kConstants)
    if (std::strcmp(attribute, constant.m_Keyword) == 0) return parser.ReadFloat(*constant.m_Value), true;
  return CITXResource::ParseAttribute(parser, attribute);
}
