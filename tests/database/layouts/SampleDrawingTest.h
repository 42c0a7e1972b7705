// Sample drawings read into real databases, with the database module and the filers started,
// for the layout tests that go through files.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

class SampleDrawingTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    odDwgFilersInit();
    m_filers = true;
  }
  void TearDown() override
  {
    drawings.clear();
    if (m_filers) odDwgFilersUninit();
    DbModuleTest::TearDown();
  }
  // The bytes read into a new drawing; null when the read fails (the code in code).
  OdDbDatabase* read(const std::string& bytes, OdResult& code)
  {
    drawings.emplace_back(new RealDb(false));
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->seek(0, kOdSeekFromStart);
    code = eOk;
    try {
      drawings.back()->db()->readStream(stream.get());
    } catch (const OdError& error) {
      code = error.code();
      return nullptr;
    }
    return drawings.back()->db();
  }

  std::vector<std::unique_ptr<RealDb>> drawings;

private:
  bool m_filers = false;
};
