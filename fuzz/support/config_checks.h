#pragma once
// What must hold of the configuration block, whatever the files said.
#include <cstring>
#include <string_view>

#include "shell/config/game_config.h"
#include "shell/config/store_link.h"
#include "support/fuzz_engine.h"

namespace fuzz_support {

// The store link is opened through the engine: it must be empty or a whole https link.
inline void CheckStoreLink(const SGameConfig& config) {
  const size_t length = strnlen(config.m_StoreUrl, sizeof config.m_StoreUrl);
  if (length == sizeof config.m_StoreUrl) Fail("the store link is not terminated inside its buffer");
  if (length > 0 && !IsSafeStoreUrl(std::string_view(config.m_StoreUrl, length)))
    Fail("the store link \"%s\" was kept although it is not a safe https link", config.m_StoreUrl);
}

}  // namespace fuzz_support
