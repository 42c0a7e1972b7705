// A test over the sample drawings: the kit, the drawing of the parameter (a path below the
// data folder) read as the front end reads it, and a graphics context for it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

class SampleDrawingTest : public ::testing::TestWithParam<std::string>
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  std::string m_loadError;  // why the last load failed

  // False when the kit does not load the drawing (a test asks MC_REQUIRE_LOADED whether that is
  // by design).
  bool load()
  {
    m_kit.host().meter().setQuiet(true);
    try {
      m_db = m_kit.host().readFile(from_utf8(mc_data_path(GetParam())));
    } catch (const OdError& error) {
      m_loadError = "error " + std::to_string(int(error.code()));
      return false;
    }
    if (m_db.isNull()) {
      m_loadError = "no drawing";
      return false;
    }
    m_context.setDatabase(m_db.get());
    return true;
  }
};
