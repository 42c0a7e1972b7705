// A fresh folder below /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

class TempFolder
{
public:
  // path ends in "/"; empty when the folder could not be made.
  explicit TempFolder(const char* prefix)
  {
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    if (mkdtemp(&pattern[0])) path = pattern + "/";
  }
  ~TempFolder()
  {
    if (path.empty()) return;
    EXPECT_EQ(0, system(("chmod -R u+rwx '" + path + "' && rm -rf '" + path + "'").c_str()));
  }
  std::string path;
};
