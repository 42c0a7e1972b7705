/*
 * Makes random UUIDs and gives the current time, both following the platform's fixed clock when
 * one is set. dwfRestartUuids then reseeds the shared generator from that clock, so the same
 * series of UUIDs starts again; without a fixed clock it changes nothing.
 */
#include "export/dwftoolkit/DwfUuid.h"

#include <cstdio>
#include <random>

#include "platform/time/OdSystemTime.h"

namespace {
std::mt19937_64& uuidGenerator()
{
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void dwfRestartUuids()
{
  OdInt64 fixed = 0;
  if (platform::fixedClockSeconds(fixed)) uuidGenerator().seed(static_cast<unsigned long long>(fixed));
}

std::time_t dwfNow()
{
  OdInt64 fixed = 0;
  return platform::fixedClockSeconds(fixed) ? std::time_t(fixed) : std::time(nullptr);
}

std::string dwfNewUuid()
{
  std::mt19937_64& generator = uuidGenerator();
  unsigned char b[16];
  for (int i = 0; i < 16; i += 8) {
    const unsigned long long v = generator();
    for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  // Version 4 goes into the high half of byte 6 (0x3A becomes 0x4A) and the variant into the top
  // two bits of byte 8 (0x3A becomes 0xBA).
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char text[40];
  std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}
