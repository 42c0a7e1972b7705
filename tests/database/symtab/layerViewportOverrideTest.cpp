// Per-viewport layer overrides: entries in the five override xrecords, reading with the layer's
// own value as fallback, overwriting, removing one entry or all, and the reconciliation flag.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Gives each test one layer, WALLS, with known values of its own, colour 3 and lineweight 25,
// which must show through wherever no override exists. The ids v and w belong to plain placeholder
// objects, which is enough because overrides are keyed by id.
class LayerOverrides : public SymtabDrawingTest
{
protected:
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // A table made for the test and added to the drawing, so layerId belongs to this one and not
    // to the table the drawing names as its own.
    table = OdDbLayerTable::createObject();
    add(table.get());
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OD_T("WALLS"));
    record->setColorIndex(3);
    record->setLineWeight(25);
    layerId = table->add(record.get());
    v = add(OdDbPlaceHolder::createObject().get());
    w = add(OdDbPlaceHolder::createObject().get());
  }
  void TearDown() override
  {
    table.release();
    SymtabDrawingTest::TearDown();
  }
  // Opens the layer afresh on each call and lets it go at the end of the statement. Checks
  // therefore see what was stored in the layer, not the state of a pointer kept by the test.
  OdDbLayerTableRecordPtr layer() { return OdDbLayerTableRecord::castFrom(layerId.openObject(OdDbObject::kForWrite).get()); }
  // The items of one override xrecord as codes; empty when it is missing.
  std::vector<int> codesOf(const OdChar* key)
  {
    std::vector<int> codes;
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(layer()->extensionDictionary().openObject().get());
    if (dictionary.isNull()) return codes;
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(key).get());
    if (xrecord.isNull()) return codes;
    for (OdResBufPtr item = xrecord->rbChain(db); !item.isNull(); item = item->next())
      codes.push_back(item->restype());
    return codes;
  }

  OdDbLayerTablePtr table;
  OdDbObjectId layerId, v, w;
};

OdCmColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  OdCmColor color;
  color.setRGB(r, g, b);
  return color;
}

const OdChar* const kColorXrecord = OD_T("ADSK_XREC_LAYER_COLOR_OVR");

TEST_F(LayerOverrides, AColourOverrideAnswersOnlyForItsViewport)
{
  EXPECT_TRUE(layer()->extensionDictionary().isNull());
  layer()->setColor(rgb(10, 20, 30), v);
  // One entry takes four items: a 102 that opens it, the viewport as 335, the colour as 420 and a
  // 102 that closes it.
  EXPECT_EQ((std::vector<int>{102, 335, 420, 102}), codesOf(kColorXrecord));
  bool isOverride = false;
  const OdCmColor seen = layer()->color(v, &isOverride);
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(0xC2, seen.colorMethod());
  EXPECT_EQ(20, seen.green());
  EXPECT_EQ(3, layer()->color(w, &isOverride).colorIndex());
  EXPECT_FALSE(isOverride);
  // A null viewport id reads the layer's own value without an error, although setting an override
  // for it is refused.
  EXPECT_EQ(3, layer()->color(OdDbObjectId(), &isOverride).colorIndex());
  EXPECT_FALSE(isOverride);

  // The same value again changes nothing; a new value overwrites only the value item.
  layer()->setColor(rgb(10, 20, 30), v);
  EXPECT_EQ(4u, codesOf(kColorXrecord).size());
  layer()->setColor(rgb(1, 2, 3), v);
  EXPECT_EQ(4u, codesOf(kColorXrecord).size());
  EXPECT_EQ(2, layer()->color(v).green());
}

TEST_F(LayerOverrides, EntriesOfTwoViewportsAreRemovedOneByOne)
{
  layer()->setColor(rgb(1, 1, 1), v);
  layer()->setColor(rgb(2, 2, 2), w);
  // Two entries of four items each share one xrecord.
  EXPECT_EQ(8u, codesOf(kColorXrecord).size());
  EXPECT_EQ(2, layer()->color(w).red());

  layer()->removeColorOverride(v);
  // One whole entry must go, with both its 102 items. The read of w below shows that the right one
  // was left.
  EXPECT_EQ((std::vector<int>{102, 335, 420, 102}), codesOf(kColorXrecord));
  // Starts as true so that the false checked below must have been written by the call.
  bool isOverride = true;
  layer()->color(v, &isOverride);
  EXPECT_FALSE(isOverride);
  EXPECT_EQ(2, layer()->color(w).red());

  layer()->removeColorOverride(w);  // the only entry left: the xrecord goes
  EXPECT_TRUE(codesOf(kColorXrecord).empty());
  EXPECT_FALSE(layer()->hasAnyOverrides());
}

TEST_F(LayerOverrides, EveryPropertyOverridesAndFallsBack)
{
  const OdDbObjectId linetype = add(OdDbPlaceHolder::createObject().get());
  const OdDbObjectId style = add(OdDbPlaceHolder::createObject().get());
  {
    // The scope closes this pointer before the layer is opened again for reading.
    OdDbLayerTableRecordPtr l = layer();
    l->setLinetype(linetype, v);
    l->setLineWeight(30, v);
    l->setPlotStyleName(style, v);
    l->setTransparency(0x02000040, v);
    // The only override of w, and of another property than those of v, so each property can be
    // checked for fallback on one viewport.
    l->setColor(rgb(9, 9, 9), w);
  }
  OdDbLayerTableRecordPtr l = layer();
  bool isOverride = false;
  EXPECT_EQ(linetype, l->linetypeObjectId(v, &isOverride));
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(30, l->lineWeight(v));
  // The entry of v is in the same xrecord, yet w gets the layer's own 25.
  EXPECT_EQ(25, l->lineWeight(w, &isOverride));
  EXPECT_FALSE(isOverride);
  EXPECT_EQ(style, l->plotStyleNameId(v));
  EXPECT_EQ(0x02000040u, l->transparency(v));
  EXPECT_EQ(0x020000FFu, l->transparency(w));
  EXPECT_TRUE(l->hasOverrides(v));
  EXPECT_TRUE(l->hasOverrides(w));

  // Only v's entries go; w keeps its colour.
  l->removeViewportOverrides(v);
  EXPECT_FALSE(l->hasOverrides(v));
  EXPECT_TRUE(l->hasOverrides(w));
  EXPECT_EQ(25, l->lineWeight(v));
  l->removeAllOverrides();
  EXPECT_FALSE(l->hasAnyOverrides());
  EXPECT_FALSE(l->hasOverrides(w));
}

TEST_F(LayerOverrides, RefusedValuesAndTheOverrideCache)
{
  // Refused although 0x02000040 is accepted above: the top byte is 1 here and 2 there.
  EXPECT_EQ(eInvalidInput, codeOf([&] { layer()->setTransparency(0x010000FF, v); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { layer()->setLineWeight(30, OdDbObjectId()); }));
  // The refused calls must leave nothing behind, not even an empty entry.
  EXPECT_FALSE(layer()->hasAnyOverrides());
  // No plot-style dictionary in this drawing of named plot styles.
  odDbSetPSTYLEMODERaw(db, false);
  // A name has to be looked up in the dictionary, so it fails here. The overload that takes an id,
  // used above, needs no dictionary.
  EXPECT_EQ(eInvalidDrawing, codeOf([&] { layer()->setPlotStyleName(OdString(OD_T("Thick")), v); }));

  // One pointer is held throughout, so the answers come from the same implementation object. The
  // first query finds no overrides, and a remembered false would be wrong after the set below, as
  // a remembered true would be after the removal.
  OdDbLayerTableRecordPtr l = layer();
  OdDbLayerTableRecordImpl* impl = static_cast<OdDbLayerTableRecordImpl*>(OdDbObjectImpl::getImpl(l.get()));
  EXPECT_FALSE(impl->hasViewportOverrides(l.get()));
  l->setLineWeight(30, v);
  EXPECT_TRUE(impl->hasViewportOverrides(l.get()));
  l->removeLineWeightOverride(v);
  EXPECT_FALSE(impl->hasViewportOverrides(l.get()));
}

TEST_F(LayerOverrides, ReconciliationFlag)
{
  // A layer whose flag was never set raises an error instead of answering false, so callers must
  // be ready for three outcomes.
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { layer()->isReconciled(); }));
  layer()->setIsReconciled(true);
  EXPECT_TRUE(layer()->isReconciled());
  EXPECT_TRUE(OdDbLayerTableRecord::isReconciled(layerId));
  layer()->setIsReconciled(false);
  EXPECT_FALSE(OdDbLayerTableRecord::isReconciled(layerId));
  // The static form opens the id itself, so it must also reject an object that is not a layer.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { OdDbLayerTableRecord::isReconciled(v); }));
}

}  // namespace
