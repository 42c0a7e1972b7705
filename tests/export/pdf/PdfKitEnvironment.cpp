// The kit of the PDF writer tests runs from the first test to the last (memory streams and
// errors need it).
#include <gtest/gtest.h>

#include "tests/export/PdfTestSupport.h"

namespace {

class PdfKitEnvironment : public ::testing::Environment
{
public:
  void SetUp() override { pdftest::ensureFontKit(); }
  void TearDown() override { pdftest::stopFontKit(); }
};

const bool s_environment = (::testing::AddGlobalTestEnvironment(new PdfKitEnvironment), true);

}  // namespace
