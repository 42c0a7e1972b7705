// Visual styles: defaults and presets, the DXF groups of 2010 files and of older ones (with the
// operation codes after each property), the DWG sequences, the mark and round-trip record a
// DXF save to an older release leaves and the load that takes them back, and the setters of the
// embedded sets that also switch on their modifier.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDisplayStyle.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace {

class VisualStyleTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbVisualStylePtr added()
  {
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    drawing->add(style.get());
    return style;
  }
  std::string dxf(const OdDbVisualStyle* style, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    style->writeDxfFields(out.filer.get());
    std::string text;
    for (char c : out.bytes())
      if (c != '\r') text += c;
    // From the subclass marker on (the common part holds the handle).
    const size_t marker = text.find("100\nAcDbVisualStyle\n");
    return marker == std::string::npos ? text : text.substr(marker);
  }
  OdDbVisualStylePtr readDxf(const std::string& text, int version)
  {
    OdDbVisualStylePtr style = added();
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
    EXPECT_EQ(eOk, style->readDxfFields(in.filer.get()));
    return style;
  }
  OdDbVisualStylePtr throughDwg(const OdDbVisualStyle* style, int version)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(drawing->database());
    filer->setVersion(version);
    style->writeDwgFields(filer.get());
    filer->rewind();
    OdDbVisualStylePtr back = added();
    EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(filer->bytes().size(), filer->tell());
    return back;
  }
  // A style with a value off its default in each set and an operation code of 0 on the
  // lighting model (as the text of a 2010 file gives it).
  OdDbVisualStylePtr sample()
  {
    OdDbVisualStylePtr style = readDxf(dxf(added().get(), 29), 29);
    style->setDescription(OD_T("Mine"));
    OdStaticRxObject<OdGiFaceStyleImpl> face;
    face.set(style->faceStyle());
    face.setOpacityLevel(0.25, true);
    style->setFaceStyle(face);
    OdStaticRxObject<OdGiEdgeStyleImpl> edge;
    edge.set(style->edgeStyle());
    edge.setEdgeWidth(3, true);
    edge.setEdgeStyleApply(1);
    style->setEdgeStyle(edge);
    return style;
  }
  std::unique_ptr<TestDatabase> drawing;
};

// The text between two groups (the first of each code).
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
  const size_t start = text.find(from);
  if (start == std::string::npos) return std::string();
  const size_t end = text.find(to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_F(VisualStyleTest, NewStyleHoldsItsDefaultsAndTypesConfigureThePresets)
{
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  EXPECT_EQ(10, style->type());
  EXPECT_FALSE(style->isInternalUseOnly());
  EXPECT_EQ(2, style->faceStyle().lightingModel());
  EXPECT_EQ(1, style->edgeStyle().edgeModel());
  EXPECT_EQ(6, style->edgeStyle().edgeOverhang());
  EXPECT_EQ(257, OdCmColor(style->edgeStyle().obscuredColor()).colorIndex());
  EXPECT_EQ(1u, style->displayStyle().displaySettings());

  // The 2D wireframe preset as the drawings of 2010 hold it.
  style->setType(4);
  EXPECT_EQ(4, style->type());
  EXPECT_EQ(0, style->faceStyle().lightingModel());
  EXPECT_EQ(2, style->faceStyle().lightingQuality());
  EXPECT_EQ(0, style->faceStyle().faceColorMode());
  EXPECT_EQ(1, style->edgeStyle().edgeModel());
  // A custom type keeps what the preset set.
  style->setType(10);
  EXPECT_EQ(10, style->type());
  EXPECT_EQ(0, style->faceStyle().lightingModel());
}

// As a drawable the style hands the graphics system's visual-style traits its description, a
// copy of their own: it stays as it was when the style changes or goes.
TEST_F(VisualStyleTest, TheTraitsGetACopyOfTheDescription)
{
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  style->setType(7);  // "Basic": constant lighting, no lighting quality
  OdGiVisualStyleTraitsImplPtr traits = OdRxObjectImpl<OdGiVisualStyleTraitsImpl>::createObject();
  EXPECT_EQ(0u, style->setAttributes(traits.get()));
  const OdGiVisualStyle* description = traits->odgiVisualStyle();
  ASSERT_NE(nullptr, description);
  EXPECT_EQ(1, description->faceStyle().lightingModel());
  EXPECT_EQ(0, description->faceStyle().lightingQuality());
  EXPECT_EQ(0, description->edgeStyle().edgeModel());
  style->setType(9);
  style.release();
  EXPECT_EQ(1, traits->odgiVisualStyle()->faceStyle().lightingModel());
  // No traits: nothing to fill.
  EXPECT_EQ(0u, OdDbVisualStyle::createObject()->setAttributes(nullptr));
}

TEST_F(VisualStyleTest, DxfOf2010FilesFollowEachPropertyWithItsOperationCode)
{
  OdDbVisualStylePtr style = sample();
  const std::string text = dxf(style.get(), 29);
  EXPECT_EQ(0u, text.find("100\nAcDbVisualStyle\n  2\nMine\n 70\n    10\n177\n     2\n291\n     0\n")) << text;
  EXPECT_NE(std::string::npos, text.find(" 71\n     2\n176\n     1\n 72\n")) << text;
  // No colour index before the mono colour, unless the file read had one there.
  EXPECT_EQ(std::string::npos, text.find(" 62\n")) << text;
  std::string scratch = text;
  scratch.insert(scratch.find(" 63\n"), " 62\n     5\n");
  EXPECT_EQ(scratch, dxf(readDxf(scratch, 29).get(), 29));
  EXPECT_EQ(std::string::npos, text.find("174\n")) << text;
  EXPECT_EQ(std::string::npos, text.find(" 45\n")) << text;
  EXPECT_EQ(text, dxf(readDxf(text, 29).get(), 29));

  // A group other than 176 after a property leaves its operation code alone.
  std::string edited = text;
  const size_t op = edited.find("176\n     1\n 72\n");
  ASSERT_NE(std::string::npos, op);
  edited.replace(op, 11, "176\n     0\n");
  OdDbVisualStylePtr zero = readDxf(edited, 29);
  EXPECT_EQ(edited, dxf(zero.get(), 29));
  edited.erase(op, 11);
  EXPECT_EQ(text, dxf(readDxf(edited, 29).get(), 29));
}

TEST_F(VisualStyleTest, OlderDxfCarriesTheEdgeStyleApplyAndTheFlagAfterTheProperties)
{
  OdDbVisualStylePtr style = sample();
  const std::string text = dxf(style.get(), 27);
  EXPECT_EQ(std::string::npos, text.find("176\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("177\n")) << text;
  EXPECT_NE(std::string::npos, text.find("290\n     0\n174\n     1\n 93\n")) << text;
  // The colour index of no meaning goes before the mono colour.
  EXPECT_NE(std::string::npos, text.find(" 62\n     5\n 63\n")) << text;
  const std::string tail = "291\n     0\n 45\n0.0\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(tail, text.substr(text.size() - tail.size())) << text;
  OdDbVisualStylePtr back = readDxf(text, 27);
  EXPECT_EQ(text, dxf(back.get(), 27));
  EXPECT_EQ(1, back->edgeStyle().edgeStyleApply());
  EXPECT_EQ(0.25, back->faceStyle().opacityLevel());
}

TEST_F(VisualStyleTest, DwgOfEachReleaseFamilyKeepsTheProperties)
{
  OdDbVisualStylePtr style = sample();
  EXPECT_EQ(dxf(style.get(), 29), dxf(throughDwg(style.get(), 29).get(), 29));
  // (Files of 2000 keep colour indexes only: the save itself puts true colours elsewhere.)
  for (int version : {27, 25}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(dxf(style.get(), 27), dxf(throughDwg(style.get(), version).get(), 27));
  }
  // The brightness goes into files before 2010 as a whole number.
  OdGiDisplayStyle& display = const_cast<OdGiDisplayStyle&>(style->displayStyle());
  style->upgradeOpen();
  display.setBrightness(2.75);
  EXPECT_EQ(2.0, throughDwg(style.get(), 27)->displayStyle().brightness());
  EXPECT_EQ(2.75, throughDwg(style.get(), 29)->displayStyle().brightness());
}

TEST_F(VisualStyleTest, SaveToAnOlderReleaseMarksTheStyleAndKeepsItsOperationCodes)
{
  OdDbVisualStylePtr style = readDxf(
      between(dxf(added().get(), 29), "100\n", "\n 71\n") + "\n 71\n     2\n176\n     0\n", 29);
  const std::string before = dxf(style.get(), 29);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(style.get());
  impl->prepareForSave(style.get(), 1, 25);
  OdResBufPtr data = style->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  ASSERT_FALSE(data->next().isNull());
  EXPECT_EQ(OdString(OD_T("AcDbSavedByObjectVersion")), data->next()->getString());
  ASSERT_FALSE(data->next()->next().isNull());
  EXPECT_EQ(1070, data->next()->next()->restype());
  OdDbDictionaryPtr extension = style->extensionDictionary().openObject();
  ASSERT_FALSE(extension.isNull());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OD_T("ACAD_XREC_ROUNDTRIP")).get());
  ASSERT_FALSE(record.isNull());
  OdResBufPtr chain = record->rbChain();
  ASSERT_FALSE(chain.isNull());
  // Every property's key and operation code, in order.
  int pairs = 0;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()->next(), ++pairs) {
    OdString key;
    key.format(OD_T("RTVSPropertyOp%d"), pairs);
    EXPECT_EQ(102, item->restype());
    EXPECT_EQ(key, item->getString());
    ASSERT_FALSE(item->next().isNull());
    EXPECT_EQ(70, item->next()->restype());
  }
  EXPECT_EQ(33, pairs);
  EXPECT_EQ(0, chain->next()->getInt16());
  record.release();
  extension.release();

  // A style as a file of 2004 brings it back: every operation code 1 until the load takes
  // the record and the mark.
  OdDbVisualStylePtr back = readDxf(dxf(style.get(), 27), 27);
  EXPECT_NE(before, dxf(back.get(), 29));
  back->setXData(style->xData(OD_T("ACAD")).get());
  back->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get());
  OdDbObjectImpl::getImpl(back.get())->completeLoad(back.get(), 1, 25);
  EXPECT_EQ(before, dxf(back.get(), 29));
  EXPECT_TRUE(back->extensionDictionary().isNull());
  data = back->xData(OD_T("ACAD"));
  EXPECT_TRUE(data.isNull() || data->next().isNull());
}

// The load takes operation codes up to the first item that is not a key with a number of a
// property followed by its code; the record goes in every case.
TEST_F(VisualStyleTest, LoadTakesOperationCodesUpToTheFirstItemItCannotUse)
{
  OdDbVisualStylePtr style = readDxf(
      between(dxf(added().get(), 29), "100\n", "\n 71\n") + "\n 71\n     2\n176\n     0\n", 29);
  const std::string kept = dxf(style.get(), 29);
  OdDbObjectImpl::getImpl(style.get())->prepareForSave(style.get(), 1, 25);
  OdDbDictionaryPtr extension = style->extensionDictionary().openObject();
  ASSERT_FALSE(extension.isNull());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OD_T("ACAD_XREC_ROUNDTRIP")).get());
  ASSERT_FALSE(record.isNull());
  const OdDbVisualStylePtr plain = readDxf(dxf(style.get(), 27), 27);
  const std::string lost = dxf(plain.get(), 29);
  ASSERT_NE(kept, lost);
  const struct
  {
    const char16_t* firstKey;  // null: as saved
    int firstValueCode;
    bool taken;
  } cases[] = {
      {nullptr, 70, true},
      {u"RTVSPropertyOp", 70, false},     // no number
      {u"RTVSPropertyOp33", 70, false},   // past the last property
      {u"RTVSPropertyOp-1", 70, false},
      {u"RTVSPropertyOp0x", 70, false},
      {u"RTVSPropertyO0", 70, false},
      {u"XRTVSPropertyOp0", 70, false},
      {u"RTVSPropertyOp99999999999", 70, false},
      {nullptr, 71, false},                // not an operation code after the key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstKey ? std::string(OdString(c.firstKey).ansiChars()) : std::string("as saved"));
    OdResBufPtr chain = record->rbChain();
    ASSERT_FALSE(chain.isNull());
    if (c.firstKey) chain->setString(OdString(c.firstKey));
    if (c.firstValueCode != 70) chain->next()->setRestype(c.firstValueCode);
    OdDbVisualStylePtr back = readDxf(dxf(style.get(), 27), 27);
    back->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get());
    OdDbObjectImpl::getImpl(back.get())->completeLoad(back.get(), 1, 25);
    EXPECT_EQ(c.taken ? kept : lost, dxf(back.get(), 29));
    EXPECT_TRUE(back->extensionDictionary().isNull());
  }
}

TEST_F(VisualStyleTest, SettersOfTheEmbeddedSetsSwitchOnTheirModifier)
{
  OdStaticRxObject<OdGiFaceStyleImpl> face;
  face.setOpacityLevel(0.5, false);
  EXPECT_EQ(0u, face.faceModifiers());
  face.setSpecularLevel(10.0, true);
  EXPECT_EQ(unsigned(OdGiFaceStyle::kSpecular), face.faceModifiers());
  OdCmColor red;
  red.setRGB(255, 0, 0);
  face.setFaceColor2(red, true);
  EXPECT_EQ(4, face.faceColorMode());
  face.setFaceModifierFlag(OdGiFaceStyle::kSpecular, false);
  EXPECT_EQ(0u, face.faceModifiers());

  OdStaticRxObject<OdGiEdgeStyleImpl> edge;
  EXPECT_EQ(8u, edge.edgeModifiers());
  edge.setEdgeJitter(3, true);
  edge.setHaloGap(2, true);
  EXPECT_TRUE(edge.isEdgeModifierFlagSet(OdGiEdgeStyle::kEdgeJitter));
  EXPECT_TRUE(edge.isEdgeModifierFlagSet(OdGiEdgeStyle::kEdgeHaloGap));
  edge.setEdgeModifierFlag(OdGiEdgeStyle::kEdgeColor, false);
  EXPECT_FALSE(edge.isEdgeModifierFlagSet(OdGiEdgeStyle::kEdgeColor));
}

}  // namespace
