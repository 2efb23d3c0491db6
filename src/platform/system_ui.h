#pragma once
// Message box, log, the edit box factory, and the clocks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/edit_box.h"
#include "platform/types.h"

namespace platform {

class ISystemUI {
 public:
  virtual ~ISystemUI() = default;
  // Modal where a desktop exists; logged otherwise.
  virtual void MessageBox(const std::string& text, const std::string& title) = 0;
  virtual void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  virtual std::unique_ptr<IEditBox> CreateEditBox(Size size, const std::string& backgroundImage) = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t MonotonicNanos() = 0;
  virtual int64_t WallSeconds() = 0;
};

}  // namespace platform
