// The round-trip property of the ACIS reader and writer, shared by the tests and the fuzz
// targets: whatever data set the reader accepts is written back in its own version and format,
// that output reads again in the same version and format and writes the same bytes once more;
// one File per body reads; written in the other versions and formats it reads again.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"

// What failed, or empty when the property holds (also for a data set the reader refuses).
inline std::string acisRoundTripFault(const std::string& input)
{
  ACIS::File file;
  std::uint32_t word = 0;
  if (!file.read(input.data(), input.size(), &word) || word == 0) return std::string();
  if (file.numbered()) word |= ACIS::File::kNumbered;
  std::string out;
  if (!file.write(out, word)) return "written in its own version: " + file.lastError();
  ACIS::File again;
  std::uint32_t againWord = 0;
  if (!again.read(out.data(), out.size(), &againWord)) return "what it wrote does not read: " + again.lastError();
  if (againWord != (word & ~ACIS::File::kNumbered)) return "what it wrote reads in another version or format";
  if (again.entityCount() != file.entityCount()) return "what it wrote reads with another record count";
  std::string twice;
  if (!again.write(twice, word)) return "written a second time: " + again.lastError();
  if (twice != out) return "written a second time, the bytes differ";
  std::vector<std::unique_ptr<ACIS::File>> parts;
  if (!file.splitBodies(parts)) return "one File per body: " + file.lastError();
  for (std::uint32_t target : {400u, 700u, 21500u, ACIS::File::kSab | 700u, ACIS::File::kSab | 21500u}) {
    std::string other;
    if (!file.write(other, target)) continue;
    ACIS::File converted;
    if (!converted.read(other.data(), other.size()))
      return "written as " + std::to_string(target & ACIS::File::kVersionMask) + ((target & ACIS::File::kSab) ? " SAB" : " SAT") +
             ", it does not read: " + converted.lastError();
  }
  return std::string();
}

// The File written in each version given, in SAT and in SAB, and each output read again and
// handed to check (the File read, the output and its form as text); what failed to write or
// read, or empty when every form did.
template <class Check>
std::string acisEachForm(const ACIS::File& file, std::initializer_list<std::uint32_t> versions, Check check)
{
  for (std::uint32_t version : versions)
    for (std::uint32_t format : {0u, ACIS::File::kSab}) {
      const std::string form = std::to_string(version) + (format ? " SAB" : " SAT");
      std::string out;
      if (!file.write(out, version | format)) return form + ": " + file.lastError();
      ACIS::File again;
      if (!again.read(out.data(), out.size())) return form + " does not read: " + again.lastError();
      check(again, out, form);
    }
  return std::string();
}
