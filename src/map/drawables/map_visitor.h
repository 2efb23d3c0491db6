#pragma once
// A visitor's picture, with now and then a mood icon over its head that tells what it misses most
// (or that all is well) and a rising icon at its feet. Hidden while the visitor layer is.
#include <memory>

#include "map/drawables/map_character.h"
#include "map/drawables/map_character_effects.h"
#include "objects/gp_visitor.h"

class CMapVisitor : public CMapCharacter {
 public:
  static constexpr float kHiddenAlpha = 0.25f;
  static constexpr float kEmoticonTime = 10.f;
  // Mood icons, and the kinds of the rising icon that goes with them.
  static constexpr uint32_t kEmoAnimals = 2, kEmoSweets = 6, kEmoSaltyFood = 7, kEmoFood = 8, kEmoToilets = 9,
                            kEmoDecorations = 10, kEmoPrice = 11, kEmoHappy = 20;
  static constexpr int32_t kActionUnhappy = 3, kActionHappy = 2;
  // A figure below this is missed.
  static constexpr float kMissedBelow = 0.5f;

  void Update(CIsoMap& map) override;
  void Draw() override;
  bool Contains(const Vec2f& point) const override;

  // Owned; null shows none.
  void SetEmoticon(std::unique_ptr<IMapEmoticon> emoticon) { m_Emoticon = std::move(emoticon); }
  void SetAction(std::unique_ptr<IMapActionEffect> action) { m_Action = std::move(action); }

  // The mood icons the visitor's figures call for, in a fixed order; empty when nothing is missed.
  static int CollectMoods(const CGpVisitor::Satisfaction& satisfaction, uint32_t moods[7]);

 private:
  // On the map and shown: a visitor of the pool stands nowhere.
  bool IsShown() const;
  // One draw in 1001 per frame, while no icon shows, picks a mood to show.
  void MaybeShowMood();

  std::unique_ptr<IMapEmoticon> m_Emoticon;
  std::unique_ptr<IMapActionEffect> m_Action;
};
