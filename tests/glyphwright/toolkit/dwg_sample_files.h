// Sample files of the shared data folder for the R13-R2000 DWG tests.
#pragma once
#include <dirent.h>
#include <string>
#include <vector>
#include "tests/support/test_data.h"

// Every drawing (.dwg or .dxf, any case) in the given folders below the sample data folder
// (full paths; none when absent). Notes and other files beside the drawings are passed over.
inline std::vector<std::string> sample_files_below(const std::vector<const char*>& folders)
{
  std::vector<std::string> out;
  for (const char* folder : folders) {
    DIR* dir = opendir(mc_data_path(folder).c_str());
    if (!dir) continue;
    for (dirent* e = readdir(dir); e; e = readdir(dir))
      if (e->d_name[0] != '.' && mc_has_extension(e->d_name, {".dwg", ".dxf"}))
        out.push_back(mc_data_path(folder) + "/" + e->d_name);
    closedir(dir);
  }
  return out;
}
