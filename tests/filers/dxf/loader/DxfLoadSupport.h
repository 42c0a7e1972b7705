// Reading DXF bytes into a real database through the read driver, and what a test looks at
// afterwards: the classes of the entities in model space, paper space and the blocks.
#pragma once
#include <map>
#include <string>
#include "database/filing/OdBinaryData.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

// The started database module (the DWG and DXF filers and the loader attached) and a new
// empty drawing of the test's own host services for each read.
class DxfLoadTest : public DbModuleTest
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Reads the bytes, as a file open for reading only, into a new drawing (audit: through the
  // audit information of the run).
  // The error code of the read, 0 when it went through.
  int load(const std::string& bytes, bool audit = false, bool keepPreview = false);
  // The preview-only read of the bytes; the error code, 0 when it went through.
  int readPreviewOf(const std::string& bytes, OdBinaryData& preview);
  // The loaded drawing saved through the write driver (type kDbSaveDwg or kDbSaveDxf, a
  // file version); empty, with the error code in code, when the save fails.
  std::string saved(int type, int version, int& code) const;
  // Entities per class name over model space, paper space and every block.
  std::map<std::string, int> entityCounts() const;
  std::string warnings() const;

  std::unique_ptr<RealDb> drawing;
  // The PLINETYPE of the reading host (2, the default, makes the 2D polylines of R14 and
  // older files lightweight ones).
  OdInt16 plinetype = 2;
  // Attempts to write to the input, over every load of the test (the input is read-only).
  int writes = 0;
};

// The file's bytes; empty when it cannot be read.
std::string dxfFileBytes(const std::string& path);
