// Sample drawings read into real databases, with the database module and the filers started,
// for the layout tests that go through files.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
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

  // The drawing saved in the form; empty when the save fails (the code in code).
  static std::string saved(OdDbDatabase* db, int type, int version, OdResult& code)
  {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    code = eOk;
    try {
      odDbWriteStream(db, out.get(), {type, version, false, 16});
    } catch (const OdError& error) {
      code = error.code();
      return std::string();
    }
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }

  std::vector<std::unique_ptr<RealDb>> drawings;

private:
  bool m_filers = false;
};
