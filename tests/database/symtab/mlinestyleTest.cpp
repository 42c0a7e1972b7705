// Multiline styles: element order, flags in memory and DWG, the name rule and its repair,
// DWG and DXF filing and audit.
#include <gtest/gtest.h>
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace mlinestyleTestFile {

namespace
{

OdDbMlineStyleImpl* implOf(const OdDbMlineStylePtr& style)
{
  return static_cast<OdDbMlineStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
}

std::vector<double> offsets(const OdDbMlineStylePtr& style)
{
  std::vector<double> out;
  for (int i = 0; i < style->numElements(); ++i) {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(i, offset, color, linetype);
    out.push_back(offset);
  }
  return out;
}

OdDbMlineStylePtr cappedStyle()
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setName(OD_T("Capped"));
  style->setDescription(OD_T("both ends"));
  style->setFilled(true);
  style->setStartSquareCap(true);
  style->setStartRoundCap(true);
  style->setEndSquareCap(true);
  style->setEndRoundCap(true);
  style->setStartAngle(kPi / 3);
  OdCmColor red;
  red.setColorIndex(1);
  style->addElement(0.5, red, OdDbObjectId());
  style->addElement(-0.5, OdCmColor(), OdDbObjectId());
  return style;
}
}  // namespace

// Dictionaries and styles are found by their registered classes; the filings that need ids
// take them from a drawing.
class MlineStyleModuleTest : public SymtabDrawingTest
{
};

TEST(MlineStyle, ElementsStayInDecreasingOffsetOrder)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  EXPECT_EQ(0, style->addElement(0.5, OdCmColor(), OdDbObjectId()));
  EXPECT_EQ(1, style->addElement(-0.5, OdCmColor(), OdDbObjectId()));
  EXPECT_EQ(1, style->addElement(0.0, OdCmColor(), OdDbObjectId()));
  EXPECT_EQ((std::vector<double>{0.5, 0.0, -0.5}), offsets(style));
  OdCmColor blue;
  blue.setColorIndex(5);
  EXPECT_EQ(1, style->addElement(0.0, blue, OdDbObjectId()));  // before the equal offset
  double offset;
  OdCmColor color;
  OdDbObjectId linetype;
  style->getElementAt(1, offset, color, linetype);
  EXPECT_EQ(5, color.colorIndex());
  style->removeElementAt(1);
  EXPECT_EQ(0, style->setElement(2, 1.0, OdCmColor(), OdDbObjectId()));
  EXPECT_EQ((std::vector<double>{1.0, 0.5, 0.0}), offsets(style));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { style->removeElementAt(3); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { style->setElement(-1, 0, OdCmColor(), OdDbObjectId()); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { style->getElementAt(3, offset, color, linetype); }));
}

TEST(MlineStyle, NameRule)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  EXPECT_NO_THROW(style->setName(OdString(OdChar('N'), 31)));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setName(OdString(OdChar('N'), 32)); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setName(OD_T("A B")); }));
  EXPECT_EQ(OdString(OdChar('N'), 31), style->name());
  EXPECT_NO_THROW(style->setName(OdString()));
}

TEST(MlineStyle, InitLeavesAByBlockFill)
{
  OdDbMlineStylePtr style = cappedStyle();
  EXPECT_TRUE(OdDbMlineStyle::createObject()->fillColor().isByLayer());
  style->initMlineStyle();
  EXPECT_TRUE(style->fillColor().isByBlock());
  EXPECT_EQ(0, style->numElements());
  EXPECT_FALSE(style->filled());
  EXPECT_DOUBLE_EQ(kPi / 2, style->startAngle());
  EXPECT_TRUE(style->name().isEmpty());
}

TEST(MlineStyle, DwgFlagsUseTheirOwnBitLayout)
{
  EXPECT_EQ(0x332, OdDbMlineStyleImpl::flagsToDwg(1361));
  EXPECT_EQ(1361, OdDbMlineStyleImpl::flagsFromDwg(0x332));
  EXPECT_EQ(0x1, OdDbMlineStyleImpl::flagsToDwg(0x2));
  EXPECT_EQ(0, OdDbMlineStyleImpl::flagsToDwg(0x8));  // bits without a DWG place are dropped
}

TEST_F(MlineStyleModuleTest, DwgRoundTripOfCopyAndFileFilers)
{
  OdDbObjectId linetype = add(OdDbPlaceHolder::createObject().get());
  for (OdDbFiler::FilerType kind : {OdDbFiler::kCopyFiler, OdDbFiler::kFileFiler}) {
    SCOPED_TRACE(int(kind));
    OdDbMlineStylePtr style = cappedStyle();
    style->setElement(1, -0.5, OdCmColor(), kind == OdDbFiler::kCopyFiler ? linetype : OdDbObjectId());
    implOf(style)->m_flags |= 0x8;
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(kind, 23);
    style->writeDwgFields(filer.get());
    filer->rewind();
    OdDbMlineStylePtr back = OdDbMlineStyle::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(OdString(OD_T("Capped")), back->name());
    EXPECT_EQ(OdString(OD_T("both ends")), back->description());
    EXPECT_EQ(1361, implOf(back)->m_flags);
    EXPECT_DOUBLE_EQ(kPi / 3, back->startAngle());
    EXPECT_EQ((std::vector<double>{0.5, -0.5}), offsets(back));
    double offset;
    OdCmColor color;
    OdDbObjectId id;
    back->getElementAt(0, offset, color, id);
    EXPECT_EQ(1, color.colorIndex());
    back->getElementAt(1, offset, color, id);
    if (kind == OdDbFiler::kCopyFiler) {
      EXPECT_EQ(linetype, id);
    }
  }
}

TEST_F(MlineStyleModuleTest, DxfRoundTripKeepsFileOrder)
{
  OdDbMlineStylePtr style = cappedStyle();
  TestFiling out = inDrawing(makeAsciiFiling(23));
  style->writeDxfFields(out.filer.get());
  out.filer->writeString(0, OD_T("MLINESTYLE"));
  const std::string text = withoutCr(out.bytes());
  EXPECT_NE(std::string::npos, text.find(" 70\n  1361\n"));
  EXPECT_NE(std::string::npos, text.find("  6\nBYLAYER\n"));
  TestFiling in = inDrawing(asciiReading(out.bytes(), 23));
  OdDbMlineStylePtr back = OdDbMlineStyle::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("Capped")), back->name());
  EXPECT_EQ(1361, implOf(back)->m_flags);
  EXPECT_NEAR(kPi / 3, back->startAngle(), 1e-9);
  EXPECT_EQ((std::vector<double>{0.5, -0.5}), offsets(back));
}

TEST_F(MlineStyleModuleTest, NameRepairFindsAFreeKeyOfTheOwnerDictionary)
{
  OdDbDictionaryPtr styles = OdDbDictionary::createObject();
  add(styles.get());
  OdDbMlineStylePtr taken = OdDbMlineStyle::createObject();
  OdDbMlineStylePtr holder = OdDbMlineStyle::createObject();
  OdDbMlineStylePtr spaced = OdDbMlineStyle::createObject();
  OdDbMlineStylePtr longer = OdDbMlineStyle::createObject();
  const OdString thirtyOne(OdChar('L'), 31);
  implOf(spaced)->m_name = OD_T("my style");
  implOf(longer)->m_name = thirtyOne + OD_T(" x");
  OdDbObjectId spacedId = styles->setAt(OD_T("my_style"), taken.get());
  styles->setAt(thirtyOne, holder.get());
  spacedId = styles->setAt(OD_T("my style"), spaced.get());
  OdDbObjectId longerId = styles->setAt(thirtyOne + OD_T(" x"), longer.get());
  taken.release();
  holder.release();
  spaced.release();
  longer.release();
  styles.release();

  struct Case { OdDbObjectId id; OdString expected; };
  for (const Case& c : {Case{spacedId, OD_T("my_style0")}, Case{longerId, OdString(OdChar('L'), 30) + OD_T("0")}}) {
    OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(c.id.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    ASSERT_EQ(eOk, codeOf([&] { implOf(style)->repairName(style.get(), nullptr); }));
    EXPECT_EQ(c.expected, style->name());
    OdDbDictionaryPtr owner = OdDbDictionary::castFrom(style->ownerId().openObject().get());
    ASSERT_FALSE(owner.isNull());
    EXPECT_TRUE(owner->has(c.expected));
  }
}

TEST_F(MlineStyleModuleTest, AuditRepairsAnglesElementsAndName)
{
  const AuditRun audit = auditRun(true);
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setStartAngle(5.0 * kPi / 180.0);
  style->setEndAngle(170.0 * kPi / 180.0);
  implOf(style)->m_name = OD_T("bad name");
  add(style.get());
  style->audit(audit.info());
  EXPECT_DOUBLE_EQ(kPi / 2, style->startAngle());
  EXPECT_DOUBLE_EQ(170.0 * kPi / 180.0, style->endAngle());
  EXPECT_EQ(1, style->numElements());
  EXPECT_EQ(OdString(OD_T("bad_name")), style->name());
  ASSERT_GE(audit.printed().size(), 3u);
  EXPECT_EQ(0u, audit.printed()[0].find("Start angle 5 | Not 10.000000..170.000000 degrees | Set to 90.000000 degrees"));
  EXPECT_EQ("Segments amount 0 | Not 1..16 | Set to 1", audit.printed()[1]);
  EXPECT_EQ(0u, audit.printed().back().find("MLineStyle name \"bad name\" | Invalid | Repaired"));
}

}  // namespace mlinestyleTestFile
}  // namespace
