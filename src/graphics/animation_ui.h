#pragma once
// Animations of interface nodes: CUIAnim moves and resizes a node's current display parameter
// from key frames authored in reference pixels; CUIAnimColor also tints and fades its sprite.
// They reach the node only through the small interfaces below, which the UI object implements.
#include <cstdint>

#include "graphics/anim_channel.h"
#include "graphics/animation.h"

namespace Quorvane {

// What CUIAnim needs of a UI object.
class IUIAnimTarget {
 public:
  // The animation holds one counted reference for its whole life.
  virtual void AddRef() = 0;
  virtual void Release() = 0;
  // True when the object has a current display parameter; the setters below are only called then.
  virtual bool HasDisplayParam() = 0;
  virtual void SetDisplayRelativeToParent(bool relative) = 0;
  // Position and size as fractions of the reference size.
  virtual void SetDisplayPosition(const Vec2f& position) = 0;
  virtual void SetDisplaySize(const Vec2f& size) = 0;
  // Makes the next layout pass place the node (and, when recursive, its children) anew.
  virtual void Invalidate(bool recursive) = 0;

 protected:
  ~IUIAnimTarget() = default;
};

// What CUIAnimColor needs beyond that of a sprite node.
class IUIAnimSpriteTarget : public IUIAnimTarget {
 public:
  // True when the node holds a sprite; the setters below are only called then.
  virtual bool HasSprite() = 0;
  // Stores the sprite's colour bytes and marks its quad dirty.
  virtual void SetSpriteColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) = 0;
  // The sprite's own SetAlpha: only a different value is stored, and it marks the sprite dirty.
  virtual void SetSpriteAlpha(float alpha) = 0;

 protected:
  ~IUIAnimSpriteTarget() = default;
};

class CUIAnim : public CAnimation {
 public:
  // target may be null; referenceSize is the size the key frames are authored in (800 x 480).
  CUIAnim(IUIAnimTarget* target, const Vec2f& referenceSize, bool relativeToParent);
  ~CUIAnim() override;

  // The clock's frame, then the channels' values written into the target's display parameter.
  void Update() override;

  // Key frames in reference pixels.
  CChannelLerp<Vec2f>& GetPositionChannel() { return m_Position; }
  CChannelLerp<Vec2f>& GetSizeChannel() { return m_Size; }
  IUIAnimTarget* GetTarget() const { return m_Target; }

 protected:
  void ApplyDisplay();

 private:
  IUIAnimTarget* m_Target;
  Vec2f m_ReferenceSize;
  bool m_RelativeToParent;
  CChannelLerp<Vec2f> m_Position;
  CChannelLerp<Vec2f> m_Size;
};

class CUIAnimColor : public CUIAnim {
 public:
  CUIAnimColor(IUIAnimSpriteTarget* target, const Vec2f& referenceSize, bool relativeToParent);

  // The CUIAnim frame, then the colour channel's value applied to the sprite.
  void Update() override;

  // Key frames of (red, green, blue, alpha) in 0..1.
  CChannelLerp<Vec4f>& GetColorChannel() { return m_Color; }

 private:
  void ApplyColor();

  IUIAnimSpriteTarget* m_SpriteTarget;
  CChannelLerp<Vec4f> m_Color;
};

}  // namespace Quorvane
