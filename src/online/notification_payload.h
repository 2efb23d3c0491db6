#pragma once
// The payload of a gift, loan request or loan answer: a JSON object sent as text inside the
// notification, its quotes escaped with backslashes, which are all removed before parsing.
#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_value.h"

struct SNotificationPayload {
  bool parsed = false;
  std::optional<int64_t> amount;       // "gift_cash"; only whole numbers that fit
  bool accepted = false;               // "loan_response"
  std::string udid;                    // "loan_response", "loan_ask"
  std::optional<uint64_t> instanceId;  // "loan_ask": decimal digits that fit 64 bits
};

SNotificationPayload ReadNotificationPayload(const CJSONObject& notification);
// Decimal digits only, within 64 bits.
std::optional<uint64_t> ParseInstanceId(const std::string& text);
