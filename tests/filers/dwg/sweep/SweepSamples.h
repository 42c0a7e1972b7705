// The sample drawings the sweeps run over: every DWG and DXF file below the data folder's dwg/
// and dxf/ and the DWG that another program wrote (other-writer/), one test case each, named
// after its path.
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "tests/support/test_data.h"

// Paths relative to the data folder, sorted; a single empty name when the folder is absent
// (that case skips).
inline std::vector<std::string> sweepSampleFiles()
{
  std::vector<std::string> files;
  const std::string root = mc_data_dir();
  std::error_code ec;
  if (!root.empty())
    for (const char* area : {"dwg", "dxf", "other-writer"})
      for (auto it = std::filesystem::recursive_directory_iterator(root + "/" + area, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".dwg" || ext == ".dxf" || ext == ".dxfb")
          files.push_back(std::filesystem::relative(it->path(), root).generic_string());
      }
  std::sort(files.begin(), files.end());
  if (files.empty()) files.push_back(std::string());
  return files;
}

inline std::string sweepCaseName(const testing::TestParamInfo<std::string>& info)
{
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name.empty() ? std::string("absent") : name;
}
