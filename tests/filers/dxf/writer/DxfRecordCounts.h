// The object records of text DXF counted by their record names, and the samples that hold
// them: shared by the real-file tests of object classes through saves.
#pragma once
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The records of each listed kind in text DXF (a kind without records counts 0).
inline std::map<std::string, int> dxfRecordCounts(const std::string& bytes, const std::vector<const char*>& records)
{
  // The text without its carriage returns, taken a line at a time: each sample's bytes are
  // counted when the test program starts, and a character at a time took a second of it.
  std::string text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const size_t cr = std::min(bytes.find('\r', at), bytes.size());
    text.append(bytes, at, cr - at);
    at = cr + 1;
  }
  std::map<std::string, int> out;
  for (const char* record : records) {
    const std::string key = std::string("\n  0\n") + record + "\n";
    int n = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
    out[record] = n;
  }
  return out;
}

// The text DXF samples of the folders holding any of the records, each followed by the DWG of
// the same drawing when the data has it; one empty name when none does (the test skips).
inline std::vector<std::string> dxfSamplesHolding(std::initializer_list<const char*> folders,
                                                  const std::vector<const char*>& records)
{
  std::vector<std::string> out;
  for (const std::string& relative : mc_sample_files(folders, {".dxf"})) {
    int n = 0;
    for (const auto& each : dxfRecordCounts(dxfFileBytes(mc_data_path(relative)), records)) n += each.second;
    if (n == 0) continue;
    out.push_back(relative);
    const std::string dwg = "dwg/" + relative.substr(10, relative.size() - 14) + ".dwg";
    if (!dxfFileBytes(mc_data_path(dwg)).empty()) out.push_back(dwg);
  }
  if (out.empty()) out.push_back(std::string());
  return out;
}

// The DXF twin of a sample name (dwg/r2010/a.dwg gives dxf/ascii/r2010/a.dxf).
inline std::string dxfTwinOf(const std::string& name)
{
  return name.compare(0, 4, "dwg/") == 0 ? "dxf/ascii/" + name.substr(4, name.size() - 8) + ".dxf" : name;
}

// A test name of a sample path.
inline std::string dxfSampleTestName(const ::testing::TestParamInfo<std::string>& info)
{
  std::string out = info.param.empty() ? std::string("none") : info.param;
  for (char& c : out)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return out;
}

// Reads the files (name to bytes) with the independent reader: each must read with no audit
// error, and its OBJECTS section hold the records with the counts wanted for that file's name
// (a record the reader does not list counts 0).
inline void dxfExpectEzdxfObjectCounts(const std::map<std::string, std::string>& files,
                                       const std::function<std::map<std::string, int>(const std::string&)>& wanted)
{
  const std::map<std::string, EzdxfReport> reports =
      ezdxfReadAll(files, "tests/filers/dxf/writer/ezdxf_object_counts.py");
  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    auto report = reports.find(file.first);
    ASSERT_NE(reports.end(), report);
    ASSERT_TRUE(report->second.ran) << report->second.text;
    EXPECT_EQ(0, report->second.errors) << report->second.text;
    for (const auto& record : wanted(file.first)) {
      auto found = report->second.counts.find("OBJECTS " + record.first);
      EXPECT_EQ(record.second, found == report->second.counts.end() ? 0 : found->second) << record.first;
    }
  }
}
