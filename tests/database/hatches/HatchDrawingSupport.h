// Whole drawings of the hatch tests: the loader's test drawing, with the DWG readers and
// writers of R13 on attached besides the module's own.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

class HatchDrawingFixture : public DwgFilersLoadTest
{
};

// Files a test writes for other readers; they are removed when the test ends, however it ends.
struct RemoveFilesAtEnd
{
  std::vector<std::string>& files;
  ~RemoveFilesAtEnd()
  {
    for (const std::string& file : files) std::remove(file.c_str());
  }
};

// What ezdxf_hatch_report.py tells of one file: ezdxf's audit errors (-1 when not told) and, for
// each entity of the kind asked (HATCH or MPOLYGON) in model space, the words after the kind.
struct EzdxfReport
{
  int errors = -1;
  std::vector<std::string> entities;
};

// Runs ezdxf_hatch_report.py on the files at once; status is the script's exit status.
inline std::map<std::string, EzdxfReport> ezdxfReports(const std::vector<std::string>& files,
                                                       const std::string& kind, int& status)
{
  std::map<std::string, EzdxfReport> reports;
  const std::string out = files.front() + ".report";
  status = mc_python(mc_source_dir() + "/tests/database/hatches/ezdxf_hatch_report.py", files, out);
  std::ifstream in(out);
  std::string line;
  EzdxfReport* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      current = &reports[line.substr(5)];
    } else if (current && word == "ERRORS") {
      words >> current->errors;
    } else if (current && word == kind) {
      current->entities.push_back(line.substr(kind.size() + 1));
    }
  }
  std::remove(out.c_str());
  return reports;
}
