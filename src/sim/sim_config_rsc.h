#pragma once
// The tuning constants of the park simulation. They are class-wide, read directly by every part of
// the simulation; a new resource puts them all back to their defaults before its file overrides
// some of them.
#include "resources/itx_resource.h"

class CSimConfigRsc : public Quorvane::CITXResource {
 public:
  CSimConfigRsc();

  // Every keyword is a single float, read as a whole number; then the base's "name".
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // All 25 constants back to the values the program starts with.
  static void ResetDefaults();

  static float m_DecosVisitorCoeff;
  static float m_DecosVarietyCoeff;
  static float m_AnimalsVisitorCoeff;
  static float m_AnimalsVarietyCoeff;
  static float m_BuildingsVarietyCoeff;
  static float m_BuildingsNeedsMargin;
  static float m_MoodUpdatePercent;
  static float m_MoodDecorationNeed;
  static float m_MoodDecorationMin;
  static float m_MoodDecorationPopularity;
  static float m_MoodToiletsNeed;
  static float m_MoodToiletsMin;
  static float m_MoodToiletsPopularity;
  static float m_MoodSaltyNeed;
  static float m_MoodSaltyMin;
  static float m_MoodSaltyPopularity;
  static float m_MoodSweetNeed;
  static float m_MoodSweetMin;
  static float m_MoodSweetPopularity;
  static float m_MoodAnimalsPopularity;
  static float m_MoodPopularityLimit;
  static float m_VisitorForPopCoeff;
  static float m_LoanLength;
  static float m_PenCrowdedWarning;
  static float m_PenWrongWarning;

 protected:
  ~CSimConfigRsc() override = default;
};
