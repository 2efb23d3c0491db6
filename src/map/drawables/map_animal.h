#pragma once
// An animal's picture: walking, showing off, sleeping, eating and idling, with its footprints while
// it walks, a mood icon now and then (always while a loan is asked for or running), and a rising
// icon when it was just fed or healed. Dimmed while lent or while the enclosure layer is hidden.
#include <memory>

#include "map/drawables/map_character_effects.h"
#include "map/drawables/map_walker.h"

class CGpAnimal;

class CMapAnimal : public CMapWalker {
 public:
  static constexpr float kLentAlpha = 0.5f;
  static constexpr float kHiddenAlpha = 0.25f;
  static constexpr float kEmoticonTime = 10.f;
  // Mood icons.
  static constexpr uint32_t kEmoLoan = 16, kEmoSick = 15, kEmoHungry = 13, kEmoFrightened = 4,
                            kEmoUnhappy = 3, kEmoHappy = 20;
  static constexpr float kUnhappyBelow = 0.6f;
  // The rising icons of a meal and of healing.
  static constexpr int32_t kActionFed = 0, kActionHealed = 1;

  CMapAnimal();

  // Cuts the texture into the sheet and takes "Walk_SN", "Walk_WE", "Taunt", "Sleep", "Eat" and
  // "Idle" from the resource.
  void SetAnimation(Quorvane::CSpriteTexture* texture, const Quorvane::CSpriteAnimRsc* animation);
  void Update(CIsoMap& map) override;
  void Draw() override;
  // The middle half, unless the enclosure layer is hidden (and the animal not being placed).
  bool Contains(const Vec2f& point) const override;

  // Owned; null shows none.
  void SetEmoticon(std::unique_ptr<IMapEmoticon> emoticon) { m_Emoticon = std::move(emoticon); }
  void SetAction(std::unique_ptr<IMapActionEffect> action) { m_Action = std::move(action); }
  void SetTrailAnimation(std::unique_ptr<IMapTrail> trail) { m_Trail = std::move(trail); }

  // The mood icon the animal's state calls for.
  static uint32_t ChooseMood(const CGpAnimal& animal);

 private:
  CGpAnimal* Animal() const;
  void UpdateMood(CGpAnimal& animal);

  std::unique_ptr<IMapEmoticon> m_Emoticon;
  std::unique_ptr<IMapActionEffect> m_Action;
  std::unique_ptr<IMapTrail> m_Trail;
};
