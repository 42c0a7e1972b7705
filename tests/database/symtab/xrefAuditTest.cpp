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
#include "database/symtab/OdDbSymbolTableServices.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
struct BlocksHere : OdDbSymbolTableServices
{
  OdDbObjectId blocks;
  OdDbObjectId blockTableId(OdDbDatabase*) override { return blocks; }
};

class XrefAudit : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    db.reset(new FakeDatabase());
    blocks = OdDbBlockTable::createObject();
    services.blocks = db->add(blocks.get());
    odDbSetSymbolTableServices(&services);
    layers = OdDbLayerTable::createObject();
    db->add(layers.get());
    // X is an attached external reference with a path; N is an ordinary block.
    OdDbBlockTableRecordPtr x = OdDbBlockTableRecord::createObject();
    x->setName(OD_T("X"));
    xref = blocks->add(x.get());
    OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(x.get()));
    impl->setFromXrefAttach(true);
    impl->setResolved(true);
    impl->m_xrefPath = OD_T("x.dwg");
    OdDbBlockTableRecordPtr n = OdDbBlockTableRecord::createObject();
    n->setName(OD_T("N"));
    plain = blocks->add(n.get());
  }
  void TearDown() override
  {
    odDbSetSymbolTableServices(nullptr);
    layers.release();
    blocks.release();
    db.reset();
    DbModuleTest::TearDown();
  }

  std::unique_ptr<FakeDatabase> db;
  BlocksHere services;
  OdDbBlockTablePtr blocks;
  OdDbLayerTablePtr layers;
  OdDbObjectId xref, plain;
};
}  // namespace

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
  const std::string generated = "$TD_AUDIT_GENERATED_";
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
  const char* const starts[] = {"Is externally dependent on an Xref, but Xref BlockRecord",
                                "Is not externally dependent on an Xref, but XRefBlockId",
                                "Is externally dependent on an Xref, but XRefBlockId",
                                "Is not externally dependent on an Xref, but XRefBlockId",
                                "Is externally dependent on an Xref, but name",
                                "Non Xref-dependent record contains vertical bar."};
  auto idOf = [&](Block b) { return b == kXref ? xref : b == kPlain ? plain : OdDbObjectId(); };
  int n = 0;
  for (const Case& c : cases) {
    for (bool fix : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << " dependent " << c.dependent << " block " << c.block << " fix " << fix);
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString(OD_T("layer")) + OdString().format(OD_T("%d"), n++));
      layers->add(layer.get());
      OdDbSymbolTableRecordImpl* impl = layer->recordImpl();
      impl->setNameField(OdString(c.name));
      impl->setFlagBit(kOdDbRecordDependent, c.dependent);
      impl->m_xrefBlockId = idOf(c.block);
      layer.release();
      db->printed.clear();
      db->found = db->fixed = 0;
      db->fix = fix;
      impl->auditXrefDependence(testAuditInfo());
      ASSERT_EQ(c.printed.size(), db->printed.size());
      for (size_t i = 0; i < c.printed.size(); ++i) {
        const std::string code = c.printed[i].substr(0, 3);
        const std::string defaultText = c.printed[i].substr(4);
        for (size_t k = 0; k < 6; ++k)
          if (code == codes[k]) EXPECT_EQ(0u, db->printed[i].find(starts[k])) << db->printed[i];
        EXPECT_NE(std::string::npos, db->printed[i].find(" | Invalid | " + defaultText)) << db->printed[i];
      }
      EXPECT_EQ(int(c.printed.size()), db->found);
      EXPECT_EQ(fix ? int(c.printed.size()) : 0, db->fixed);
      if (!fix) {
        EXPECT_EQ(c.name, narrow(impl->name()));
        EXPECT_EQ(c.dependent, impl->isDependent());
        continue;
      }
      if (c.nameAfter) EXPECT_EQ(c.nameAfter, narrow(impl->name()));
      else EXPECT_EQ(0u, narrow(impl->name()).find(generated));
      EXPECT_EQ(c.dependentAfter, impl->isDependent());
      EXPECT_EQ(idOf(c.blockAfter), impl->m_xrefBlockId);
      if (c.dependentAfter && c.block == kNone && !c.dependent) EXPECT_TRUE(impl->isResolved());
    }
  }
}
