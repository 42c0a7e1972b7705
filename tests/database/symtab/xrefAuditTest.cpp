// The audit of a record's external-reference state: the dependent flag, the reference's block
// and the XREF|NAME form must agree.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// A new drawing: its own block table holds the external reference X and the ordinary block N.
class XrefAudit : public SymtabDrawingTest
{
protected:
  XrefAudit() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function alone, so without
    // this check the code below would go on with a drawing that may not exist.
    if (HasFatalFailure() || IsSkipped()) return;
    // Both tables stay open for writing through the whole test, since layers are added while the
    // cases run.
    blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    layers = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(blocks.isNull() || layers.isNull());
    // X is an attached external reference with a path; N is an ordinary block.
    OdDbBlockTableRecordPtr x = OdDbBlockTableRecord::createObject();
    x->setName(OD_T("X"));
    xref = blocks->add(x.get());
    OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(x.get()));
    // The state of an attached reference is set straight on the implementation, so X counts as one
    // without a file x.dwg being loaded.
    impl->setFromXrefAttach(true);
    impl->setResolved(true);
    impl->m_xrefPath.setFileName(OD_T("x.dwg"), nullptr);
    OdDbBlockTableRecordPtr n = OdDbBlockTableRecord::createObject();
    n->setName(OD_T("N"));
    plain = blocks->add(n.get());
  }
  void TearDown() override
  {
    // The tables are let go before the base class tears down, so no open pointer into the drawing
    // is left by then.
    layers.release();
    blocks.release();
    SymtabDrawingTest::TearDown();
  }

  OdDbBlockTablePtr blocks;
  OdDbLayerTablePtr layers;
  OdDbObjectId xref, plain;
};

// Each case runs twice on a new layer, first reporting and then fixing. The layer is given a
// contradictory state directly, audited, and compared with the expected messages, counters and
// final state.
TEST_F(XrefAudit, FindingsAndRepairs)
{
  enum Block { kNone, kXref, kPlain };
  struct Case
  {
    const char* name;
    bool dependent;
    Block block;
    std::vector<std::string> printed;  // the value and default texts of each finding
    const char* nameAfter;             // when fixing
    bool dependentAfter;
    Block blockAfter;
  };
  // The start of a generated name. What follows it is not fixed here, so such names are compared
  // by prefix, and a null nameAfter marks those cases.
  const std::string generated = "$TD_AUDIT_GENERATED_";
  // The part before the bar decides the repair. X|L without flag or block gets both, because X is
  // a reference. Q|L has no block Q, so it is renamed. N|L names an ordinary block, so the
  // dependence goes first, and the bar left in a now independent name is a second finding.
  const Case cases[] = {
      {"X|L", false, kXref, {"621|Set to True"}, "X|L", true, kXref},
      {"L", false, kPlain, {"619|Set to Null"}, "L", false, kNone},
      {"X|L", false, kNone, {"621|Set to True"}, "X|L", true, kXref},
      {"L", true, kNone, {"618|Removed dependence"}, "L", false, kNone},
      {"X|L", true, kNone, {"620|Created"}, "X|L", true, kXref},
      {"L", true, kXref, {"622|X|L"}, "X|L", true, kXref},
      {"Q|L", false, kNone, {"626|" + generated}, nullptr, false, kNone},
      {"N|L", true, kPlain, {"618|Removed dependence", "626|" + generated}, nullptr, false, kNone},
      {"X|L", true, kXref, {}, "X|L", true, kXref},
      {"L", false, kNone, {}, "L", false, kNone},
  };
  const char* const codes[] = {"618", "619", "620", "621", "622", "626"};
  // Runs parallel to codes: starts[k] is the opening of the message for codes[k]. A new code needs
  // an entry in both arrays and a higher bound in the loop that searches them.
  const char* const starts[] = {"Is externally dependent on an Xref, but Xref BlockRecord",
                                "Is not externally dependent on an Xref, but XRefBlockId",
                                "Is externally dependent on an Xref, but XRefBlockId",
                                "Is not externally dependent on an Xref, but XRefBlockId",
                                "Is externally dependent on an Xref, but name",
                                "Non Xref-dependent record contains vertical bar."};
  auto idOf = [&](Block b) { return b == kXref ? xref : b == kPlain ? plain : OdDbObjectId(); };
  // Numbers the layers over both runs of the ten cases, from layer0 to layer19, so the names are
  // distinct when the layers are added.
  int n = 0;
  for (const Case& c : cases) {
    for (bool fix : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << " dependent " << c.dependent << " block " << c.block << " fix " << fix);
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString(OD_T("layer")) + OdString().format(OD_T("%d"), n++));
      layers->add(layer.get());
      OdDbSymbolTableRecordImpl* impl = layer->recordImpl();
      // The name, flag and block id are written after the layer has joined the table under an
      // ordinary name, which allows combinations that contradict each other.
      impl->setNameField(OdString(c.name));
      impl->setFlagBit(kOdDbRecordDependent, c.dependent);
      impl->m_xrefBlockId = idOf(c.block);
      // Closes the layer before it is audited. The impl pointer is used further on, which relies
      // on the drawing keeping the added object alive.
      layer.release();
      const AuditRun audit = auditRun(fix);
      impl->auditXrefDependence(audit.info());
      // Fatal on a mismatch, because the loop below indexes the printed messages by the expected
      // count.
      ASSERT_EQ(c.printed.size(), audit.printed().size());
      for (size_t i = 0; i < c.printed.size(); ++i) {
        // "621|Set to True" splits into the code "621" and, from position 4, the text "Set to
        // True".
        const std::string code = c.printed[i].substr(0, 3);
        const std::string defaultText = c.printed[i].substr(4);
        for (size_t k = 0; k < 6; ++k)
          if (code == codes[k]) {
            // A find result of 0 means that the message begins with this text.
            EXPECT_EQ(0u, audit.printed()[i].find(starts[k])) << audit.printed()[i];
          }
        EXPECT_NE(std::string::npos, audit.printed()[i].find(" | Invalid | " + defaultText)) << audit.printed()[i];
      }
      EXPECT_EQ(int(c.printed.size()), audit.found());
      // Findings are counted in both runs, but repairs are counted only when fixing is on.
      EXPECT_EQ(fix ? int(c.printed.size()) : 0, audit.fixed());
      if (!fix) {
        EXPECT_EQ(c.name, textOf(impl->name()));
        EXPECT_EQ(c.dependent, impl->isDependent());
        continue;
      }
      if (c.nameAfter) EXPECT_EQ(c.nameAfter, textOf(impl->name()));
      else EXPECT_EQ(0u, textOf(impl->name()).find(generated));
      EXPECT_EQ(c.dependentAfter, impl->isDependent());
      EXPECT_EQ(idOf(c.blockAfter), impl->m_xrefBlockId);
      // True for a single case, X|L with neither flag nor block: the repair that ties the layer to
      // X must also mark it as resolved.
      if (c.dependentAfter && c.block == kNone && !c.dependent) {
        EXPECT_TRUE(impl->isResolved());
      }
    }
  }
}

}  // namespace
