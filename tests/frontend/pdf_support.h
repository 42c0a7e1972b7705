// What the front end's PDF tests share: the in-process conversion with a settings file of
// their own, and the PDF readers of the machine (qpdf, poppler-utils) as black boxes.
#pragma once
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/sheetmill.h"
#include "tests/frontend/program_support.h"
#include "tests/support/bitmap_compare.h"

namespace pdfcheck
{
inline std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& data)
{
  std::ofstream(path, std::ios::binary) << data;
}

inline bool exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The full path of a program on PATH, or empty.
inline std::string tool(const char* name)
{
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    const std::string path = std::string(folder) + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return std::string();
}

// Runs one conversion in this process with the settings folder given (holding "shtmill.ini"
// when the test wrote one); what it printed goes to out.
inline int convert(const std::string& settingsFolder, const std::string& arguments, std::string& out)
{
  EXPECT_EQ(0, init_sheetmill(0, settingsFolder.c_str()));
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill(arguments.c_str(), 0);
  out = testing::internal::GetCapturedStdout();
  init_sheetmill(0, nullptr);
  return result;
}

// The pages the file's MediaBoxes give ("0 0 595 842" each): what stands between the brackets
// of each "/MediaBox [...]" (one space or none before the bracket). A plain search: a regular
// expression over a file of megabytes costs seconds under the sanitizers.
inline std::vector<std::string> mediaBoxes(const std::string& file)
{
  std::vector<std::string> boxes;
  const std::string key = "/MediaBox";
  for (size_t at = file.find(key); at != std::string::npos; at = file.find(key, at)) {
    size_t open = at + key.size();
    if (open < file.size() && file[open] == ' ') ++open;
    const size_t close = open < file.size() && file[open] == '[' ? file.find(']', open) : std::string::npos;
    if (close == std::string::npos) {
      at += key.size();
      continue;
    }
    boxes.push_back(file.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return boxes;
}

// The names of the folder's files that start with the prefix and end with the suffix, sorted.
inline std::vector<std::string> filesNamed(const std::string& folder, const std::string& prefix, const std::string& suffix)
{
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  EXPECT_NE(nullptr, dir) << folder;
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Renders the first page of the folder's out.pdf at 100 dpi, unsmoothed (each pixel in a colour the
// page names), into page (red-green-blue, top row first) of width by height pixels.
inline void renderFirstPage(const std::string& pdftoppm, const std::string& dir, int& width, int& height,
                            std::vector<std::uint8_t>& page)
{
  std::string out;
  ASSERT_EQ(0, runProgram(pdftoppm + " -r 100 -aa no -aaVector no -f 1 -l 1 '" + dir + "out.pdf' '" + dir + "page'", out))
      << out;
  const std::vector<std::string> listed = filesNamed(dir, "page", "ppm");
  ASSERT_FALSE(listed.empty()) << "no page rendered: " << out;
  ASSERT_TRUE(readPpm(dir + listed.front(), width, height, page)) << listed.front();
}

// When MC_PDF_PICTURES names a folder, the two pictures go there as PPM files, to look at: the
// name, then "-page.ppm" and "-" other ".ppm".
inline void keepPictures(const std::string& name, int width, int height, const std::vector<std::uint8_t>& page,
                         const char* other, const std::vector<std::uint8_t>& drawn)
{
  const char* pictures = std::getenv("MC_PDF_PICTURES");
  if (!pictures) return;
  const std::string file = std::string(pictures) + "/" + name;
  const std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  writeFile(file + "-page.ppm", head + std::string(page.begin(), page.end()));
  writeFile(file + "-" + other + ".ppm", head + std::string(drawn.begin(), drawn.end()));
}

// The names of a folder's entries, one a line, sorted.
inline std::string listing(const std::string& folder)
{
  std::string out;
  EXPECT_EQ(0, runProgram("ls -A '" + folder + "'", out));
  return out;
}
}  // namespace pdfcheck
