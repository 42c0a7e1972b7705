// Helpers of the DXF writer tests: a started database module with the DXF and DWG filers
// (and so the writer and the version conversion) in its start, a save into memory, the
// written file's groups and sections, and the independent reader run over a written file.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/support/python_tools.h"

// The database module started with the DWG filers attached as well (they bring the version
// conversion that runs before every save).
class DxfWriterTest : public DbModuleTest
{
protected:
  void SetUp() override;
  void TearDown() override;
};

class RealDb;

// Saves the database as DXF of the release into memory; the file's bytes.
std::string dxfSave(OdDbDatabase* db, OdInt32 release, bool binary, int precision = 16, bool preview = false);
// The same for any save type (OdDb::SaveType: DWG, text or binary DXF).
std::string dbSaveBytes(OdDbDatabase* db, int saveType, OdInt32 release, int precision = 16, bool preview = false);
// A drawing read from the bytes of a DWG or DXF file; null (with the code in *code) when the
// kit refuses them.
// A plinetype of 0 or more is set as the reading host's PLINETYPE first.
std::unique_ptr<RealDb> dbReadBytes(const std::string& bytes, int* code = nullptr, OdInt16 plinetype = -1);
// Fills a new drawing: two lines and a circle in model space, a line in paper space, a block
// "PART" holding a line.
void dxfSampleDrawing(OdDbDatabase* db);
// The records of the block table.
int dxfBlockRecordCount(OdDbDatabase* db);
// The groups of a written file, text or binary.
std::vector<DxfGroup> dxfGroupsOfFile(const std::string& bytes);
// The groups of one section (between its name and ENDSEC); empty when it is absent.
std::vector<DxfGroup> dxfSection(const std::vector<DxfGroup>& groups, const std::string& name);
// The names of the sections in file order.
std::vector<std::string> dxfSectionNames(const std::vector<DxfGroup>& groups);
// The value groups of a header variable (empty when the variable is absent).
std::vector<DxfGroup> dxfHeaderVar(const std::vector<DxfGroup>& header, const std::string& name);

// What the independent reader (Debian's python3-ezdxf, a black box) made of a file: its
// audit's error count and the entity count per type in model space, paper space and the
// other blocks ("MODEL LINE" -> 3, "PAPER ...", "BLOCK ...").
struct EzdxfReport
{
  bool ran = false;     // false: the reader failed to run (see text)
  int errors = -1;
  int fixes = -1;       // what ezdxf's audit mended (not counting its own R12 sequence ends)
  std::map<std::string, int> counts;
  std::string text;     // the reader's whole output
};
EzdxfReport ezdxfRead(const std::string& bytes, const std::string& name);
// The same for several files in one run of the reader: the report of each name (file names
// are the names given, which must be fit for a file name). Another script of the same report
// lines (a path below the source tree) may stand for ezdxf_report.py.
std::map<std::string, EzdxfReport> ezdxfReadAll(const std::map<std::string, std::string>& files,
                                                const std::string& script = std::string());
