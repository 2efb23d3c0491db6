/*
 * Compares the string hash, the lower-casing, base64 in both directions and the bit reader with
 * values worked out beforehand. The hash starts from a seed and, for each character, multiplies by
 * 33 and adds it with ASCII capitals folded. The base64 calls write into memory the caller has
 * sized, so each test derives that size from the input first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base64.h"
#include "base/hash.h"

namespace {

TEST(Hash, KnownValues) {
  EXPECT_EQ(s3eHashString("", 5381), 5381u);
  EXPECT_EQ(s3eHashString(nullptr, 5381), 5381u);
  EXPECT_EQ(s3eHashString("map", 5381), 193499011u);
  EXPECT_EQ(s3eHashString("MAP", 5381), 193499011u);
  EXPECT_EQ(s3eHashString("splash", 5381), 474473040u);
  // Without a seed argument 5381 is used: 5381 * 33 + 118 = 177691, then * 33 + 101 = 5863904,
  // then * 33 + 114 = 193508946.
  EXPECT_EQ(s3eHashString("ver"), 193508946u);
  EXPECT_EQ(s3eHashString("mon"), 193499471u);
  EXPECT_EQ(s3eHashString("son"), 193506005u);
}

TEST(Hash, HighBytesAreSignExtended) {
  // 0xE9 counts as -23: h = 5381 * 33 - 23.
  EXPECT_EQ(s3eHashString("\xE9"), 5381u * 33u - 23u);
  // Only ASCII capitals fold.
  EXPECT_NE(s3eHashString("\xC9"), s3eHashString("\xE9"));
}

TEST(Hash, StrLowerCase) {
  char text[] = "MiXeD-09\xC9Z";
  Quorvane::StrLowerCase(text);
  EXPECT_STREQ(text, "mixed-09\xC9z");
  Quorvane::StrLowerCase(nullptr);
}

std::string Encode(const std::string& bytes) {
  std::string out(base64_encoded_length(bytes.size()), '?');
  size_t n = base64_encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data());
  out.resize(n);
  return out;
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(Encode(plain), coded);
    // Three bytes per four characters is the upper bound; padding lowers the real count, so "Zg=="
    // gets room for 3 and returns 1.
    std::vector<uint8_t> out(coded.size() / 4 * 3);
    long n = base64_decode(coded.data(), coded.size(), out.data());
    ASSERT_EQ(n, static_cast<long>(plain.size())) << coded;
    EXPECT_EQ(std::string(out.begin(), out.begin() + n), plain);
  }
}

TEST(Base64, BitReaderStopsAtTheEnd) {
  const uint8_t bytes[] = {0xA5};
  Quorvane::CBitReader reader(bytes, 1);
  EXPECT_EQ(reader.ReadNBits(3), 0b101u);
  // Bits come highest first. 0xA5 is 10100101, so after 101 the remaining 00101 moves up by three
  // places to make 0x28.
  EXPECT_EQ(reader.ReadNBits(8), 0b00101000u);  // 5 bits read, 3 missing ones are 0
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadNBits(32), 0u);
}

TEST(Base64, MalformedTextIsRefused) {
  // Lengths that are not a multiple of 4, stray characters, misplaced padding.
  const char* bad[] = {"Zm9vY", "Zm9vYg", "Zm9vYmE",  "Zm9v\nYmFy", "Zm9*",
                       "Z===",  "====",   "Zg==Zm8=", "Zm=v",       "Z=9v"};
  for (const char* text : bad) {
    // The room is rounded up and has three bytes to spare, so a decoder that writes some output
    // before it meets the fault stays inside the buffer.
    std::vector<uint8_t> out((std::char_traits<char>::length(text) + 3) / 4 * 3 + 3);
    EXPECT_EQ(base64_decode(text, std::char_traits<char>::length(text), out.data()), -1) << text;
  }
  EXPECT_EQ(base64_decode("", 0, nullptr), 0);
}

TEST(Base64, GeneralAlphabet) {
  const uint8_t bytes[] = {0xF0};
  char out[8] = {};
  // With 16 letters each character carries four bits, so one byte gives two characters and no
  // padding.
  EXPECT_EQ(base_encode("0123456789ABCDEF", bytes, 1, out), 2u);
  EXPECT_STREQ(out, "F0");
}

}  // namespace
