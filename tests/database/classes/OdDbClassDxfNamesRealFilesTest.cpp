// The DXF name of each class the kit knows against the CLASS rows of the original program's text
// DXF files of R13 on: a class row whose class name the kit knows gives the DXF name the kit's
// class states once in its class-list row (and so writes to DXF CLASSES and DWG class
// records). What differs is a row of the table of known differences; a row that no longer
// happens fails too.
#include <gtest/gtest.h>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/support/test_data.h"

namespace class_dxf_names_tests
{
struct ClassRow
{
  std::string dxfName;    // group 1
  std::string className;  // group 2
};

// The CLASS rows of the CLASSES section of a text DXF file (its groups a code line and a value
// line, blanks around both ignored).
std::vector<ClassRow> classRows(const std::string& path)
{
  std::vector<ClassRow> rows;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return rows;
  }
  std::string text;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  const auto trimmed = [](std::string s) {
    const size_t first = s.find_first_not_of(" \t\r");
    const size_t last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  bool inClasses = false;
  size_t at = 0;
  std::string previous;
  while (at < text.size()) {
    const size_t codeEnd = text.find('\n', at);
    if (codeEnd == std::string::npos) break;
    const size_t valueEnd = text.find('\n', codeEnd + 1);
    const std::string code = trimmed(text.substr(at, codeEnd - at));
    const std::string value =
        trimmed(text.substr(codeEnd + 1, (valueEnd == std::string::npos ? text.size() : valueEnd) - codeEnd - 1));
    at = valueEnd == std::string::npos ? text.size() : valueEnd + 1;
    if (code == "2" && value == "CLASSES" && previous == "SECTION") inClasses = true;
    else if (inClasses && code == "0" && value == "ENDSEC") break;
    else if (inClasses && code == "0" && value == "CLASS") rows.emplace_back();
    else if (inClasses && !rows.empty() && code == "1") rows.back().dxfName = value;
    else if (inClasses && !rows.empty() && code == "2") rows.back().className = value;
    if (code == "0") previous = value;
  }
  return rows;
}

struct KnownDifference
{
  const char* file;
  const char* className;
  const char* reason;
};
// The files of R2000 name the data table class ACDBDATATABLE (the older marker its records
// carry as their record name there too), those of R13 and 2004 on DATATABLE, the kit's name.
constexpr char kOldDataTable[] = "R2000 files name the class ACDBDATATABLE, other releases DATATABLE";
const KnownDifference kKnown[] = {
    {"dxf/ascii/r13/small_r13.dxf", "AcDbLongTransaction",
     "the long transaction, a fixed record type that no file holds a record of, is named DUMMY in the kit's type row; "
     "this R13 file lists its class as LONG_TRANSACTION"},
    {"dxf/ascii/r2000/TS1.dxf", "AcDbDataTable", kOldDataTable},
    {"dxf/ascii/r2000/example_2000.dxf", "AcDbDataTable", kOldDataTable},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "AcDbDataTable", kOldDataTable},
};

class ClassDxfNamesRealFiles : public DbModuleTest
{
};

TEST_F(ClassDxfNamesRealFiles, EveryKnownClassHasTheDxfNameTheOriginalProgramsFilesGiveIt)
{
  MC_REQUIRE_DATA();
  const OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  ASSERT_FALSE(classes.isNull());
  std::set<size_t> hit;
  std::set<std::string> checked;
  int rows = 0;
  for (const std::string& relative : mc_sample_files(
           {"dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010"},
           {".dxf"})) {
    SCOPED_TRACE(relative);
    checked.insert(relative);
    for (const ClassRow& row : classRows(mc_data_path(relative))) {
      const std::u16string wide(row.className.begin(), row.className.end());
      const OdRxObjectPtr found = classes->valueByKey(OdString(wide.c_str(), int(wide.size())));
      const OdRxClass* cls = found.isNull() ? nullptr : OdRxClass::castFrom(found.get()).get();
      if (!cls) continue;
      ++rows;
      const OdString ours = cls->getDxfClassName();
      std::string narrow;
      for (int i = 0; i < ours.getLength(); ++i) narrow += char(ours.c_str()[i]);
      if (narrow == row.dxfName) continue;
      bool known = false;
      for (size_t i = 0; i < std::size(kKnown); ++i)
        if (relative == kKnown[i].file && row.className == kKnown[i].className) {
          hit.insert(i);
          known = true;
        }
      if (!known)
        ADD_FAILURE() << "{\"" << relative << "\", \"" << row.className << "\"}: ours " << narrow << ", the file's "
                      << row.dxfName;
    }
  }
  for (size_t i = 0; i < std::size(kKnown); ++i)
    if (!hit.count(i) && checked.count(kKnown[i].file))
      ADD_FAILURE() << "known difference no longer happens: " << kKnown[i].file << " " << kKnown[i].className;
  std::printf("%d class rows of %zu files compared\n", rows, checked.size());
  EXPECT_GT(rows, 0);
}
}  // namespace class_dxf_names_tests
