/*
 * Turns an uploaded save into the form that is kept: decoded, checked, stripped of its secret
 * entries and encoded again. CleanSaveImage bounds the size, makes sure that the chunks fill the
 * bytes exactly and that the needed ones exist, then copies chunk after chunk, passing "play"
 * bodies through BlankSecrets. A refusal sets fault and leaves base64 empty. SaveImageText encodes
 * chunks already in memory and blanks nothing.
 */
#include "server/save_image.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/base64.h"
#include "base/chunk.h"
#include "base/hash.h"

namespace menagerie_server {

namespace {

std::string Base64Of(const std::vector<uint8_t>& bytes) {
  std::string text(base64_encoded_length(bytes.size()), '\0');
  text.resize(base64_encode(bytes.data(), bytes.size(), text.data()));
  return text;
}

// Entries carry a hash of their name, not the name itself, so the list is hashed once and compared
// by number.
bool IsSecret(uint32_t key) {
  static const uint32_t keys[] = {s3eHashString("token"), s3eHashString("fbtoken"),
                                  s3eHashString("googletoken"), s3eHashString("email")};
  for (uint32_t k : keys)
    if (k == key) return true;
  return false;
}

// The "play" body with every secret entry holding the empty text; bytes after the last whole
// entry are kept as they were.
std::vector<uint8_t> BlankSecrets(const uint8_t* body, uint32_t size) {
  std::vector<uint8_t> out;
  out.reserve(size);
  uint32_t offset = 0;
  Quorvane::STaggedEntry entry;
  for (uint32_t start = 0; Quorvane::NextTaggedEntry(body, size, offset, entry); start = offset) {
    if (!IsSecret(entry.m_Key)) {
      out.insert(out.end(), body + start, body + offset);
      continue;
    }
    // A text of 33 bytes with its NUL, padded to 36, shrinks to 4 here. The body's size changes
    // with it, so the caller has to write a new chunk header.
    uint8_t blank[Quorvane::kTaggedEntryHeaderSize + 4] = {};
    Quorvane::WriteU32LE(blank, entry.m_Key);
    Quorvane::WriteU32LE(blank + 4, 1);  // the empty text with its NUL, padded to 4
    out.insert(out.end(), blank, blank + sizeof blank);
  }
  out.insert(out.end(), body + offset, body + size);
  return out;
}

}  // namespace

CleanedSave CleanSaveImage(const std::string& base64, size_t maxBytes) {
  CleanedSave result;
  if (base64.empty() || base64.size() % 4) {
    result.fault = "rawData is not Base64";
    return result;
  }
  // Tested before the buffer is allocated. Padding can make the estimate 2 bytes too high: with
  // maxBytes 4, a text of 8 characters is estimated at 6 and passes, and the exact test after
  // decoding settles it.
  if (base64.size() / 4 * 3 > maxBytes + 2) {
    result.fault = "the save is too big";
    return result;
  }
  std::vector<uint8_t> bytes(base64.size() / 4 * 3);
  const long n = base64_decode(base64.data(), base64.size(), bytes.data());
  if (n < 0) {
    result.fault = "rawData is not Base64";
    return result;
  }
  bytes.resize(static_cast<size_t>(n));
  if (bytes.size() > maxBytes) {
    result.fault = "the save is too big";
    return result;
  }
  // The copy loop below steps by each chunk's own size without checking bounds, so it relies on
  // the chunks ending exactly at the last byte.
  const Quorvane::SChunkScan scan = Quorvane::ScanChunks(bytes.data(), bytes.size());
  if (scan.m_End != Quorvane::SChunkScan::END_EXACT) {
    result.fault = "the save's chunks are cut short";
    return result;
  }
  for (const char* needed : {"play", "ISOMAP", "SIM"}) {
    if (!Quorvane::FindChunkIn(bytes.data(), bytes.size(), needed)) {
      result.fault = std::string("the save has no \"") + needed + "\" chunk";
      return result;
    }
  }
  std::vector<uint8_t> out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const auto* chunk = reinterpret_cast<const Quorvane::SSaveChunk*>(bytes.data() + at);
    const size_t total = chunk->GetTotalSize();
    if (chunk->HasName("play")) {
      std::vector<uint8_t> body = BlankSecrets(chunk->GetBody(), chunk->GetSize());
      uint8_t header[Quorvane::kChunkHeaderSize];
      std::memcpy(header, chunk->m_Name, Quorvane::kChunkNameSize);
      Quorvane::WriteU32LE(header + Quorvane::kChunkNameSize, static_cast<uint32_t>(body.size()));
      out.insert(out.end(), header, header + sizeof header);
      out.insert(out.end(), body.begin(), body.end());
    } else {
      out.insert(out.end(), bytes.data() + at, bytes.data() + at + total);
    }
    at += total;
  }
  result.base64 = Base64Of(out);
  return result;
}

// Each pointer must have its body right behind its header in memory, since GetTotalSize bytes are
// read from it.
std::string SaveImageText(std::initializer_list<const Quorvane::SSaveChunk*> chunks) {
  std::vector<uint8_t> bytes;
  for (const Quorvane::SSaveChunk* chunk : chunks) {
    const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
    bytes.insert(bytes.end(), begin, begin + chunk->GetTotalSize());
  }
  return Base64Of(bytes);
}

}  // namespace menagerie_server
