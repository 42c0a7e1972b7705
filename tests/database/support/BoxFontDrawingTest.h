// The text tests' drawing: a new drawing's contents, with the box font drawing every text.
#pragma once
#include "tests/database/support/BoxFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

class BoxFontDrawingTest : public SymtabDrawingTest
{
protected:
  BoxFontDrawingTest() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    m_fonts.install();
  }
  void TearDown() override
  {
    m_fonts.remove();
    SymtabDrawingTest::TearDown();
  }
  BoxFontInstall m_fonts;
};
