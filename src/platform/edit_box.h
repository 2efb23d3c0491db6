/*
 * Declares the abstract text box, the settings it takes and the delegate through which it reports
 * back.
 */
#pragma once
// The engine-drawn text entry box.
#include <string>

#include "platform/application.h"
#include "platform/types.h"

namespace platform {

enum class InputMode {
  Any = 0,
  EmailAddress = 1,
  Numeric = 2,
  PhoneNumber = 3,
  Url = 4,
  Decimal = 5,
  SingleLine = 6
};
// Consecutive numbers, not bits, so flags cannot be combined: Sensitive (1) or-ed with
// InitialCapsWord (2) gives 3, which is InitialCapsSentence.
enum class InputFlag {
  Password = 0,
  Sensitive = 1,
  InitialCapsWord = 2,
  InitialCapsSentence = 3,
  InitialCapsAllCharacters = 4,
  LowercaseAllCharacters = 5
};
enum class ReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4, Next = 5 };

// Declared ahead because the delegate and the box refer to each other.
class IEditBox;

class IEditBoxDelegate {
 public:
  virtual ~IEditBoxDelegate() = default;
  // Receives the box itself, so one delegate can serve several boxes and tell them apart.
  virtual void EditBoxReturn(IEditBox& box) = 0;
};

class IEditBox : public INode {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual void SetPlaceholder(const std::string& text) = 0;
  virtual void SetMaxLength(int characters) = 0;
  virtual void SetInputMode(InputMode mode) = 0;
  virtual void SetInputFlag(InputFlag flag) = 0;
  virtual void SetReturnType(ReturnType type) = 0;
  virtual void SetFont(float size, Color4B color) = 0;
  virtual void SetPlaceholderFont(float size, Color4B color) = 0;
  // Top-left corner in engine space (y up) and size in pixels.
  virtual void SetFrame(Vec2 topLeftYUp, Size size) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  virtual bool HasFocus() const = 0;
  // Takes a plain pointer, so the signature hands over no ownership.
  virtual void SetDelegate(IEditBoxDelegate* delegate) = 0;
};

}  // namespace platform
