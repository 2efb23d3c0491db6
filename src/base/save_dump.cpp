/*
 * Turns a save image into readable text or a one-line verdict. The path functions read the file
 * and hand the bytes to the image functions, and these share one walk, Inspect, which prints each
 * chunk when given a stream and only looks for a fault when given null. The walk says where a
 * break is, then CSave::FaultOfImage has the last word, so the tool and the loader judge alike.
 * The results serve as exit codes: 0 for whole, 1 for damaged or, in the check, too new, 2 for a
 * file that could not be read.
 */
#include "base/save_dump.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "base/save_record.h"
#include "base/save_schema.h"
#include "platform/regular_file.h"

namespace Quorvane {

namespace {

enum class EEncoding { Tagged, Fast, Raw };

// The game's own chunks; anything else is judged by whether its body reads as tagged entries.
struct SKnownChunk {
  const char* name;
  EEncoding encoding;
};
// The table wins over the guess in EncodingOf. A chunk listed as tagged stays tagged when its
// entries are broken, so Inspect can report the break; an unlisted one with the same break would
// pass as raw bytes.
constexpr SKnownChunk kKnownChunks[] = {
    {"savever", EEncoding::Fast}, {"options", EEncoding::Tagged}, {"play", EEncoding::Tagged},
    {"STATS", EEncoding::Fast},   {"ISOMAP", EEncoding::Fast},    {"SIM", EEncoding::Tagged},
    {"QST", EEncoding::Tagged},   {"catalog", EEncoding::Fast},   {"drd", EEncoding::Tagged},
    {"ACHV", EEncoding::Fast},    {"ANN_CHUNK", EEncoding::Fast},
};

const char* EncodingName(EEncoding e) {
  return e == EEncoding::Tagged ? "tagged" : e == EEncoding::Fast ? "fast" : "raw";
}

// For display only; lookups use HasName. The name field may be full with no NUL, hence the bounded
// length, and bytes outside printable ASCII become '?' so that a damaged name cannot upset the
// output.
std::string ChunkName(const SSaveChunk& chunk) {
  std::string name(chunk.m_Name, strnlen(chunk.m_Name, kChunkNameSize));
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
  return name;
}

// Offset of the first entry that does not fit, or the body size when all entries fill it exactly.
uint32_t TaggedEnd(const SSaveChunk& chunk) {
  uint32_t offset = 0;
  STaggedEntry entry;
  // The body is empty because NextTaggedEntry moves the offset past each entry that fits.
  while (NextTaggedEntry(chunk.GetBody(), chunk.GetSize(), offset, entry)) {
  }
  return offset;
}

EEncoding EncodingOf(const SSaveChunk& chunk) {
  for (const SKnownChunk& known : kKnownChunks)
    if (chunk.HasName(known.name)) return known.encoding;
  // An empty body is raw: no entries would fill it exactly, which proves nothing about its
  // encoding.
  return chunk.GetSize() > 0 && TaggedEnd(chunk) == chunk.GetSize() ? EEncoding::Tagged : EEncoding::Raw;
}

void Hex(std::ostream& out, const uint8_t* p, uint32_t n) {
  static const char kDigits[] = "0123456789abcdef";
  // Long payloads are cut: 40 bytes print as 32 pairs and " ...".
  const uint32_t shown = std::min<uint32_t>(n, 32);
  for (uint32_t i = 0; i < shown; ++i) out << (i ? " " : "") << kDigits[p[i] >> 4] << kDigits[p[i] & 15];
  if (shown < n) out << " ...";
}

// True for zero bytes, so Value tests the length as well.
bool Printable(const uint8_t* p, uint32_t n) {
  return std::all_of(p, p + n, [](uint8_t c) { return c >= 0x20 && c < 0x7f; });
}

// Without a description the type is guessed from the bytes, text first. The four bytes 41 42 43 00
// print as "ABC", while 61 62 63 64, with no NUL, print as a number because 4 is an integer size.
void Value(std::ostream& out, const uint8_t* p, uint32_t n) {
  // At least two characters before the NUL are asked for, so the two-byte number 65 (41 00) is not
  // shown as "A".
  const bool terminated = n >= 3 && p[n - 1] == 0 && Printable(p, n - 1);
  const bool integer = n == 1 || n == 2 || n == 4 || n == 8;
  if (terminated || (!integer && n > 0 && Printable(p, n))) {
    out << '"' << std::string(reinterpret_cast<const char*>(p), terminated ? n - 1 : n) << '"';
  } else if (integer) {
    uint64_t v = 0;
    // Little-endian. The byte is widened before the shift, which reaches 56 for the last of eight
    // bytes.
    for (uint32_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
    out << v;
  } else {
    Hex(out, p, n);
  }
}

std::string Quoted(const char* text, size_t n) {
  return QuotedForDump(std::string_view(text, n));
}

// The length of the valid UTF-8 sequence starting at text[i] (1 for ASCII), or 0 when invalid.
size_t Utf8Length(std::string_view text, size_t i) {
  // The caller guarantees i < text.size(); only the bytes after the first are checked against the
  // end.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII. They fall
  // through to 0, as do stray continuation bytes and F5 upwards.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first so that the second byte is read only when it is there. E2 82 AC
  // gives 3; ED A0 80, a surrogate, gives 0.
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

std::string Number(double value) {
  char text[32];
  // 17 significant digits are enough to read the same double back. Whole numbers stay short: 5
  // prints as "5".
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// An entry whose record the schema describes: its key, and its value as the record's kind reads it.
void NamedValue(std::ostream& out, const SFieldInfo& field, const uint8_t* p, uint32_t n) {
  out << "  \"" << field.m_Key << "\" ";
  const char* text = reinterpret_cast<const char*>(p);
  // Kinds without a fixed size are handled before the size comparison further down. Here the
  // header size is tested before GetTotalSize, which reads the header.
  if (field.m_Kind == EFieldKind::Chunk) {
    const auto* nested = reinterpret_cast<const SSaveChunk*>(p);
    if (n < kChunkHeaderSize || nested->GetTotalSize() != n) {
      out << "is a chunk but holds " << n << " bytes: ";
      Hex(out, p, n);
      return;
    }
    // Nested chunks of the game are tables of 32-bit words: a count, then the rows.
    out << "= chunk \"" << ChunkName(*nested) << "\":";
    // Only whole words are shown, at most 64 of them.
    const uint32_t words = nested->GetSize() / 4, shown = std::min<uint32_t>(words, 64);
    for (uint32_t i = 0; i < shown; ++i) out << " " << ReadU32LE(nested->GetBody() + 4 * i);
    if (shown < words) out << " ...";
    return;
  }
  // A text counts as one only if a NUL lies within its payload; without it the entry goes on to
  // the mismatch message below.
  if (field.m_Kind == EFieldKind::Text && std::memchr(p, 0, n)) {
    const size_t length = strnlen(text, n);
    if (field.m_Secret && length > 0)
      out << "is hidden (" << length << " bytes)";
    else
      out << "= " << Quoted(text, length);
    return;
  }
  // This also guards the switch: past it the payload has exactly the bytes its kind needs, so the
  // reads there stay inside the entry.
  if (field.m_Kind == EFieldKind::Text || n != FieldKindSize(field.m_Kind)) {
    out << "is a " << FieldKindName(field.m_Kind) << " but holds " << n << " bytes: ";
    Hex(out, p, n);
    return;
  }
  // One double serves every number kind, since it holds any 32-bit integer exactly.
  double value = 0;
  std::string shown;
  switch (field.m_Kind) {
    case EFieldKind::Byte:
      value = p[0];
      break;
    case EFieldKind::Int32:
      value = static_cast<int32_t>(ReadU32LE(p));
      break;
    case EFieldKind::UInt32:
      value = ReadU32LE(p);
      // Up to 9 the hex form would look the same. 10 prints as "10 (0xa)"; a field with a meaning
      // prints without the hex.
      if (ReadU32LE(p) > 9) {
        std::ostringstream hex;
        hex << " (0x" << std::hex << ReadU32LE(p) << ")";
        shown = hex.str();
      }
      break;
    case EFieldKind::Double:
      // The low word is stored first; the two halves are joined as bits, not converted as numbers.
      value = std::bit_cast<double>(uint64_t{ReadU32LE(p)} | uint64_t{ReadU32LE(p + 4)} << 32);
      break;
    case EFieldKind::Float:
      value = std::bit_cast<float>(ReadU32LE(p));
      break;
    case EFieldKind::Text:
    case EFieldKind::Chunk:
      break;
  }
  if (field.m_Meaning)
    out << "= " << field.m_Meaning(value) << " (stored " << Number(value) << ")";
  else
    out << "= " << Number(value) << shown;
}

void DumpChunk(std::ostream& out, const SSaveChunk& chunk, EEncoding encoding,
               const CTaggedDescription* record, const ISaveChunkInspector* inspector, uint32_t version) {
  // An inspector takes over the whole chunk, whatever its encoding. Otherwise record may be null
  // or lack a key, and such an entry is shown by its stored key number with a guessed value.
  if (inspector) {
    inspector->Dump(chunk, version, out);
  } else if (encoding == EEncoding::Tagged) {
    uint32_t offset = 0;
    STaggedEntry entry;
    while (NextTaggedEntry(chunk.GetBody(), chunk.GetSize(), offset, entry)) {
      if (const SFieldInfo* field = record ? record->FindKey(entry.m_Key) : nullptr) {
        NamedValue(out, *field, entry.m_Payload, entry.m_Length);
      } else {
        out << "  key " << entry.m_Key << " size " << entry.m_Length << ": ";
        Value(out, entry.m_Payload, entry.m_Length);
      }
      out << "\n";
    }
    // The entries before the break have been printed by now; the offset stopped at the first one
    // that did not fit.
    if (offset != chunk.GetSize()) out << "  broken entry at body offset " << offset << "\n";
  } else if (chunk.HasName(CSave::kVersionChunk) && chunk.GetSize() >= 4) {
    out << "  version " << CChunkFastParser(&chunk).U32() << "\n";
  } else {
    out << "  bytes: ";
    Hex(out, chunk.GetBody(), chunk.GetSize());
    out << "\n";
  }
}

// Walks the image, optionally dumping, and answers the first fault found ("" when whole).
std::string Inspect(const std::vector<uint8_t>& image, std::ostream* dump, const CSaveSchema* schema) {
  // An image of just the trailer has no chunks either. Returning here also keeps the subtraction
  // below from wrapping.
  if (image.size() <= CSave::kTrailerSize)
    return "holds no chunks (" + std::to_string(image.size()) + " bytes)";
  const uint64_t dataSize = image.size() - CSave::kTrailerSize;
  const uint32_t savedVersion = SavedVersionIn(image.data(), dataSize);
  std::string fault;
  uint64_t at = 0;
  for (size_t index = 0; at < dataSize && fault.empty(); ++index) {
    if (dataSize - at < kChunkHeaderSize) {
      fault = "chunk header cut at offset " + std::to_string(at);
      break;
    }
    // The chunk is read in place, which is allowed only because a whole header is known to remain.
    // Its body must not be touched until the size test below has passed.
    const auto& chunk = *reinterpret_cast<const SSaveChunk*>(image.data() + at);
    const std::string name = ChunkName(chunk);
    if (chunk.GetTotalSize() > dataSize - at) {
      fault = "chunk " + std::to_string(index) + " \"" + name + "\" claims " +
              std::to_string(chunk.GetSize()) + " bytes but " +
              std::to_string(dataSize - at - kChunkHeaderSize) + " remain";
      break;
    }
    const EEncoding encoding = EncodingOf(chunk);
    if (dump) {
      *dump << "chunk " << index << " \"" << name << "\" offset " << at << " size " << chunk.GetSize() << " "
            << EncodingName(encoding) << "\n";
      DumpChunk(*dump, chunk, encoding, schema ? schema->Find(chunk) : nullptr,
                schema ? schema->FindInspector(chunk) : nullptr, savedVersion);
    }
    // Tested after the dump, so the readable entries are shown before the fault ends the walk. Raw
    // and fast bodies are not judged here.
    if (encoding == EEncoding::Tagged && TaggedEnd(chunk) != chunk.GetSize())
      fault = "tagged chunk \"" + name + "\" has a broken entry at body offset " +
              std::to_string(TaggedEnd(chunk));
    at += chunk.GetTotalSize();
  }
  // With no fault the chunks ended exactly where the trailer starts, because none may claim more
  // than remains.
  if (fault.empty() &&
      std::any_of(image.end() - CSave::kTrailerSize, image.end(), [](uint8_t b) { return b; }))
    fault = "the last 20 bytes are not the zero trailer (the file may be cut)";
  // The walk names the place of a broken chunk; the verdict is the loader's own.
  if (fault.empty()) fault = CSave::FaultOfImage(image, schema);
  return fault;
}

// On failure the reason is already printed, so callers only return their code.
bool ReadFile(const std::string& path, std::vector<uint8_t>& image, std::ostream& out) {
  std::string why;
  if (platform::ReadRegularFile(path, CSave::kMaxFileBytes, image, &why)) return true;
  out << "cannot read " << path << ": " << why << "\n";
  return false;
}

}  // namespace

std::string QuotedForDump(std::string_view text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string quoted = "\"";
  // The step depends on the branch: a valid sequence is copied whole, anything else moves on one
  // byte. E2 followed by "(" therefore gives \xe2( and the bracket is kept. Since backslashes are
  // doubled, a literal \xff in the text appears as \\xff and cannot be taken for an escaped byte.
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = Utf8Length(text, i);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (length == 0 || c < 0x20 || c == 0x7f) {
      quoted += "\\x";
      quoted += kDigits[c >> 4];
      quoted += kDigits[c & 15];
    } else {
      quoted.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  return quoted + "\"";
}

// The chunks come out during the walk, so the damage line follows the last chunk that could be
// shown.
int DumpSaveImage(const std::vector<uint8_t>& image, std::ostream& out, const CSaveSchema* schema) {
  out << image.size() << " bytes\n";
  const std::string fault = Inspect(image, &out, schema);
  if (!fault.empty()) out << "damaged: " << fault << "\n";
  return fault.empty() ? 0 : 1;
}

int CheckSaveImage(const std::vector<uint8_t>& image, std::ostream& out, const CSaveSchema* schema) {
  const std::string fault = Inspect(image, nullptr, schema);
  if (!fault.empty()) {
    out << "damaged: " << fault << "\n";
    return 1;
  }
  // Only an image without a fault gets this far. The save is read-only and serves to supply the
  // version and the data without its trailer.
  CSave save(true, 0);
  save.LoadFromMemory(image.data(), image.size());
  // A schema version of 0 turns this test off. With a schema at 5, a whole save at 7 is reported
  // as newer and answers 1, though nothing in it is damaged.
  if (schema && schema->GetSaveVersion() && save.GetLoadedVersion() > schema->GetSaveVersion()) {
    out << "newer: it holds save version " << save.GetLoadedVersion()
        << ", and this build is older (it reads up to " << schema->GetSaveVersion()
        << "): the game leaves it alone\n";
    return 1;
  }
  out << "OK: " << ScanChunks(save.GetData(), save.GetDataSize()).m_Count << " chunks, version "
      << save.GetLoadedVersion() << ", " << save.GetDataSize() << " bytes of data\n";
  return 0;
}

int DumpSave(const std::string& path, std::ostream& out, const CSaveSchema* schema) {
  std::vector<uint8_t> image;
  if (!ReadFile(path, image, out)) return 2;
  // Printed once the file is read, so that the first line of the result follows the path on the
  // same line.
  out << path << ": ";
  return DumpSaveImage(image, out, schema);
}

int CheckSave(const std::string& path, std::ostream& out, const CSaveSchema* schema) {
  std::vector<uint8_t> image;
  if (!ReadFile(path, image, out)) return 2;
  out << path << ": ";
  return CheckSaveImage(image, out, schema);
}

}  // namespace Quorvane
