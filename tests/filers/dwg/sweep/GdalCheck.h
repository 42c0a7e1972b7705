// An independent reader of the R2000 DWG we write: GDAL's CAD driver (ogrinfo of Debian's
// gdal-bin). Of the R2000 samples, written by the original program, the driver lists in our
// save the same entities per layer and kind as in the sample itself. The driver reads only some
// kinds, explodes block references and stops early in some drawings (the original program's
// files as well), so the sample's listing is the measure, not our model space.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "tests/filers/dwg/sweep/SweepSamples.h"

inline const char kOgrinfo[] = "/usr/bin/ogrinfo";

using GdalKindCounts = std::map<std::string, int>;  // "layer | kind" -> features

inline std::string gdalTrimmed(const std::string& text)
{
  const size_t end = text.find_last_not_of(" \r");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// What ogrinfo lists of the file: its features by layer and kind; false when it fails or does
// not open the file with the CAD driver. The listing goes to a file of this process in the
// temporary folder, never beside the file: a sample's folder is read by every run at once, and
// a listing beside the sample would be rewritten and removed under another run's reading.
inline bool ogrinfoCounts(const std::string& path, GdalKindCounts& counts, std::string& failure)
{
  const std::string report = testing::TempDir() + "ogrinfo_" + std::to_string(getpid()) + ".txt";
  const std::string command =
      std::string(kOgrinfo) + " -ro -al -geom=NO '" + path + "' > '" + report + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(report);
  std::string line, layer, all;
  bool opened = false;
  while (std::getline(in, line)) {
    all += line + "\n";
    if (line.find("using driver `CAD' successful") != std::string::npos) opened = true;
    if (line.rfind("Layer name: ", 0) == 0) layer = gdalTrimmed(line.substr(12));
    const std::string field = "  cadgeom_type (String) = ";
    if (line.rfind(field, 0) == 0) {
      ++counts[layer + " | " + gdalTrimmed(line.substr(field.size()))];
    }
  }
  std::remove(report.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !opened) {
    failure = all.substr(0, 2000);
    return false;
  }
  return true;
}

inline bool gdalAvailable() { return access(kOgrinfo, X_OK) == 0; }

// The R2000 save of the sample opens with the CAD driver; for an R2000 sample the driver lists
// the same in both (unless it refuses the sample itself, which is said).
inline void expectGdalReadsR2000(const std::string& sample, const std::vector<unsigned char>& input,
                                 const std::vector<unsigned char>& saved)
{
  // The process id keeps runs at the same time apart.
  const std::string path = testing::TempDir() + "gdal_" + std::to_string(getpid()) + "_" +
                           sweepCaseName(testing::TestParamInfo<std::string>(sample, 0)) + ".dwg";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
  }
  GdalKindCounts theirs;
  std::string failure;
  const bool opened = ogrinfoCounts(path, theirs, failure);
  std::remove(path.c_str());
  ASSERT_TRUE(opened) << "ogrinfo does not open the R2000 save:\n" << failure;
  if (input.size() < 6 || std::string(input.begin(), input.begin() + 6) != "AC1015") return;
  GdalKindCounts original;
  if (!ogrinfoCounts(mc_data_path(sample), original, failure)) {
    std::printf("NOTE: ogrinfo does not read the sample itself; its save is not compared with it\n");
    return;
  }
  // Another program's file: the driver stops early in it or passes over entities whose layer it
  // does not find (the read gives them layer 0), where our save lists them: the save holds at
  // least what the driver lists of the sample.
  if (sample.rfind("other-writer/", 0) == 0) {
    for (const auto& kind : original)
      EXPECT_LE(kind.second, theirs[kind.first]) << kind.first << ": ogrinfo's listing of the sample and of its R2000 save";
    return;
  }
  EXPECT_EQ(original, theirs) << "ogrinfo's listing of the sample and of its R2000 save";
}
