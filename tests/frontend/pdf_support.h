// What the front end's PDF tests share: the in-process conversion with a settings file of
// their own, and the PDF readers of the machine (qpdf, poppler-utils) as black boxes.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "frontend/sheetmill.h"
#include "tests/frontend/program_support.h"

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

// The pages the file's MediaBoxes give ("0 0 595 842" each).
inline std::vector<std::string> mediaBoxes(const std::string& file)
{
  std::vector<std::string> boxes;
  const std::regex box("/MediaBox ?\\[([^\\]]*)\\]");
  for (std::sregex_iterator it(file.begin(), file.end(), box), end; it != end; ++it) boxes.push_back((*it)[1]);
  return boxes;
}

// The names of a folder's entries, one a line, sorted.
inline std::string listing(const std::string& folder)
{
  std::string out;
  EXPECT_EQ(0, runProgram("ls -A '" + folder + "'", out));
  return out;
}
}  // namespace pdfcheck
