/*
 * Reads the JSON text nested in a notification under "data" and again "data", and fills a plain
 * struct from it. If a level is missing or of another kind, or the text does not parse, parsed
 * stays false and the defaults stand.
 */
#include "online/notification_payload.h"

#include <limits>

#include "base/json/json.h"

std::optional<uint64_t> ParseInstanceId(const std::string& text) {
  // The largest 64-bit value has 20 digits; longer text is refused even when it only has leading
  // zeros.
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow wraps silently. After 1844674407370955161
    // a last digit 5 gives exactly the maximum and passes; for 6 the bound drops to
    // 1844674407370955160 and the text is refused.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

SNotificationPayload ReadNotificationPayload(const CJSONObject& notification) {
  SNotificationPayload out;
  const CJSONType* data = notification.GetObject("data");
  const CJSONObject* holder = data && data->GetType() == JSONType::Object ? data->AsObject() : nullptr;
  const CJSONType* text = holder ? holder->GetObject("data") : nullptr;
  if (!text || text->GetType() != JSONType::String) return out;
  std::string json;
  for (char c : static_cast<const CJSONString*>(text)->GetValue())
    if (c != '\\') json += c;
  CJSON reader;
  const CJSONObject* payload = reader.Deserialize(json.c_str());
  if (!payload) return out;
  out.parsed = true;
  // An amount is credited only when it is a plain integer: a text, a fraction or a number that
  // does not fit is no amount at all.
  if (const CJSONType* amount = payload->GetObject("amount");
      amount && amount->GetType() == JSONType::Integer)
    out.amount = static_cast<const CJSONInteger*>(amount)->GetValue();
  out.accepted = payload->GetBool("accepted");
  out.udid = payload->GetString("udid");
  if (const CJSONType* id = payload->GetObject("instanceId"); id && id->GetType() == JSONType::String)
    out.instanceId = ParseInstanceId(static_cast<const CJSONString*>(id)->GetValue());
  return out;
}
