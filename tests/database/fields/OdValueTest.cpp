// OdValue: the unset value, typed access, copying, and DWG and DXF filing in 2004 and 2007
// files (what old releases leave out, unset values, dates, narrow texts, long texts in parts).
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/fields/OdValue.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odValueTestFile {

namespace
{
// Everything a value holds, as text.
std::string describe(const OdValue& v)
{
  std::string datum;
  OdString text;
  OdInt32 number = 0;
  double real = 0.0, x = 0.0, y = 0.0, z = 0.0;
  OdInt64 date = 0;
  OdDbObjectId id;
  if (v.get(text)) datum = "text " + std::to_string(text.getLength()) + (text.isEmpty() ? "" : " " + std::to_string(int(text.c_str()[0])));
  if (v.get(number)) datum = "long " + std::to_string(number);
  if (v.get(real)) datum = "double " + std::to_string(real);
  if (v.get(date)) datum = "date " + std::to_string(date);
  if (v.get(x, y)) datum = "point " + std::to_string(x) + " " + std::to_string(y);
  if (v.get(x, y, z)) datum = "3d point " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
  if (v.get(id)) datum = std::string("id ") + (id.isNull() ? "null" : "set");
  return "type " + std::to_string(int(v.dataType())) + " flags " + std::to_string(v.flags()) + " unit " +
         std::to_string(v.unitType()) + " format " + std::to_string(v.getFormat().getLength()) + " " + datum;
}

class ValueTest : public SymtabDrawingTest
{
protected:
  ValueTest() : SymtabDrawingTest(true) {}

  OdValue dwgTrip(const OdValue& value, int version, std::vector<OdUInt8>* bytes = nullptr)
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setVersion(version);
    filer.setDatabase(db);
    filer.setFilerKind(OdDbFiler::kFileFiler);
    value.dwgOutFields(&filer);
    if (bytes) *bytes = filer.bytes();
    filer.rewind();
    OdValue back;
    EXPECT_EQ(eOk, back.dwgInFields(&filer));
    EXPECT_EQ(0u, filer.bytesLeft());
    return back;
  }
  std::string dxfText(const OdValue& value, int version)
  {
    TestFiling out = inDrawing(makeAsciiFiling(version));
    value.dxfOutFields(out.filer.get());
    return out.bytes();
  }
  OdValue dxfRead(const std::string& text, int version)
  {
    TestFiling in = inDrawing(asciiReading(text + "  0\nENDSEC\n", version));
    OdValue back;
    EXPECT_EQ(eOk, back.dxfInFields(in.filer.get()));
    return back;
  }
  std::vector<int> codesOf(const std::string& text)
  {
    std::vector<int> codes;
    for (const DxfGroup& g : dxfGroupsOfText(text)) codes.push_back(g.code);
    return codes;
  }
  // A value of every data type, with a unit type and a format.
  std::vector<std::pair<const char*, OdValue>> samples()
  {
    std::vector<std::pair<const char*, OdValue>> all = {
        {"long", OdValue(OdInt32(-42))},
        {"double", OdValue(2.75)},
        {"string", OdValue(OdString(u"Bolt M8 \u00e9"))},
        {"date", OdValue(OdInt64(1700000000))},
        {"point", OdValue(1.5, -2.5)},
        {"3d point", OdValue(1.0, 2.0, 3.0)},
        {"object id", OdValue(db->getLayerZeroId())},
    };
    for (auto& each : all) {
      each.second.setUnitType(OdValue::kAngle);
      each.second.setFormat(OD_T("%lu2"));
    }
    return all;
  }
};
}  // namespace

TEST_F(ValueTest, NewValueIsUnsetAndSettersClearTheUnsetBit)
{
  OdValue v;
  EXPECT_FALSE(v.isValid());
  EXPECT_EQ(OdValue::kUnknown, v.dataType());
  EXPECT_EQ(3u, v.flags());
  v.setFormat(OD_T("%pr2"));
  v.setUnitType(OdValue::kAngle);
  ASSERT_TRUE(v.set(OdInt32(5)));
  EXPECT_EQ(OdValue::kLong, v.dataType());
  EXPECT_EQ(2u, v.flags());
  EXPECT_EQ(OdString(OD_T("%pr2")), v.getFormat());
  EXPECT_EQ(OdValue::kAngle, v.unitType());
  // Getters of other types leave their outputs alone.
  double real = 9.0;
  OdString text(OD_T("kept"));
  EXPECT_FALSE(v.get(real));
  EXPECT_FALSE(v.get(text));
  EXPECT_EQ(9.0, real);
  EXPECT_EQ(OdString(OD_T("kept")), text);
  v.reset();
  EXPECT_FALSE(v.isValid());
  OdInt32 number = 0;
  EXPECT_FALSE(v.get(number));
}

TEST_F(ValueTest, CopiesAreIndependent)
{
  OdValue a(2.5);
  a.setFormat(OD_T("%lu2"));
  OdValue b(a);
  EXPECT_EQ(describe(a), describe(b));
  b.set(OdString(OD_T("x")));
  EXPECT_EQ(OdValue::kDouble, a.dataType());
  OdValue c;
  c = b;
  EXPECT_EQ(describe(b), describe(c));
}

TEST_F(ValueTest, DwgOf2007KeepsEverythingAnd2004OnlyTheDatum)
{
  for (auto& sample : samples()) {
    SCOPED_TRACE(sample.first);
    const OdValue& v = sample.second;
    EXPECT_EQ(describe(v), describe(dwgTrip(v, 27)));
    // 2004: no flags, unit type or format; the value comes back set (flags 0).
    OdValue old(v);
    old.setUnitType(OdValue::kUnitless);
    old.setFormat(OdString());
    const std::string expected = describe(old);
    const OdValue back = dwgTrip(v, 25);
    EXPECT_EQ(expected.substr(expected.find(" unit")), describe(back).substr(describe(back).find(" unit")));
    EXPECT_EQ(0u, back.flags());
    OdValue fromDxf = dxfRead(dxfText(v, 27), 27);
    EXPECT_EQ(describe(v), describe(fromDxf));
  }
}

TEST_F(ValueTest, UnsetValueFilesNoDatumIn2007)
{
  OdValue v;
  v.set(2.5);
  v.reset();
  // A double that is unset again: flags 3 with its type.
  OdValue unset;
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setVersion(27);
    filer.writeInt32(3);
    filer.writeInt32(OdValue::kDouble);
    filer.writeInt32(0);
    filer.writeString(OdString());
    filer.writeString(OdString());
    filer.rewind();
    ASSERT_EQ(eOk, unset.dwgInFields(&filer));
    EXPECT_EQ(0u, filer.bytesLeft());
  }
  double real = 9.0;
  EXPECT_TRUE(unset.get(real));
  EXPECT_EQ(0.0, real);
  EXPECT_EQ(3u, unset.flags());
  std::vector<OdUInt8> bytes;
  const OdValue back = dwgTrip(unset, 27, &bytes);
  EXPECT_EQ(describe(unset), describe(back));
  // Flags, type, unit type and two empty texts: no datum.
  OdStaticRxObject<OdDbDwgMemoryFiler> plain;
  plain.setVersion(27);
  plain.setFilerKind(OdDbFiler::kFileFiler);
  plain.writeInt32(3);
  plain.writeInt32(OdValue::kDouble);
  plain.writeInt32(0);
  plain.writeString(OdString());
  plain.writeString(OdString());
  EXPECT_EQ(plain.bytes(), bytes);
}

TEST_F(ValueTest, OldDwgTextIsNarrowWithItsZeroAndRawBytesGoAsUnknown)
{
  std::vector<OdUInt8> bytes;
  dwgTrip(OdValue(OdString(OD_T("abc"))), 25, &bytes);
  // Type 4, count 4, "abc" and the zero.
  ASSERT_EQ(12u, bytes.size());
  EXPECT_EQ(4, bytes[4]);
  EXPECT_EQ('a', bytes[8]);
  EXPECT_EQ(0, bytes[11]);
  dwgTrip(OdValue(OdString(OD_T("abc"))), 27, &bytes);
  // From 2007 on UTF-16 with a zero unit: count 8.
  EXPECT_EQ(8, bytes[8]);
}

TEST_F(ValueTest, LongDxfTextGoesInPartsAndComesBackWhole)
{
  std::u16string text;
  for (int i = 0; i < 600; ++i) text += char16_t(u'a' + i % 26);
  const OdValue v{OdString(text.c_str())};
  const std::string dxf = dxfText(v, 27);
  EXPECT_EQ((std::vector<int>{93, 90, 2, 2, 1, 94, 300, 302, 304}), codesOf(dxf));
  OdString back;
  ASSERT_TRUE(dxfRead(dxf, 27).get(back));
  EXPECT_EQ(OdString(text.c_str()), back);
  EXPECT_EQ((std::vector<int>{90, 1}), codesOf(dxfText(OdValue(OdString(OD_T("short"))), 25)));
}

TEST_F(ValueTest, Dxf2004ReadingStopsAfterTheFirstDatum)
{
  TestFiling in = inDrawing(asciiReading(" 90\n1\n 91\n7\n 94\n2\n  0\nENDSEC\n", 25));
  OdValue v;
  ASSERT_EQ(eOk, v.dxfInFields(in.filer.get()));
  OdInt32 number = 0;
  EXPECT_TRUE(v.get(number));
  EXPECT_EQ(7, number);
  EXPECT_EQ(94, in.filer->nextCode());
  EXPECT_EQ(OdValue::kUnitless, v.unitType());
}

TEST_F(ValueTest, DwgByteCountBeyondTheDataFails)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(27);
  filer.writeInt32(0);
  filer.writeInt32(OdValue::kString);
  filer.writeInt32(0x7FFFFFF0);  // more bytes than follow
  filer.rewind();
  OdValue v;
  EXPECT_NE(eOk, v.dwgInFields(&filer));
}

TEST_F(ValueTest, DatesOf2007FilesAreUniversalTimeRecords)
{
  std::vector<OdUInt8> bytes;
  // 1700000000 s is 14 November 2023, 22:13:20 universal time.
  const OdValue back = dwgTrip(OdValue(OdInt64(1700000000)), 27, &bytes);
  ASSERT_LE(28u, bytes.size());
  // Flags, type, count 16, then year, month, 0, day, hour, minute, second, milliseconds.
  const std::vector<int> expected = {2023, 11, 0, 14, 22, 13, 20, 0};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i], bytes[12 + 2 * i] | (bytes[13 + 2 * i] << 8)) << i;
  OdInt64 date = 0;
  ASSERT_TRUE(back.get(date));
  EXPECT_EQ(1700000000, date);
}

TEST_F(ValueTest, ResultBufferFormCarriesTheValue)
{
  for (auto& sample : samples()) {
    SCOPED_TRACE(sample.first);
    OdValue back;
    back.fromResBuf(sample.second.toResBuf().get(), db);
    OdValue expected(sample.second);
    // A 2D point comes back as a 3D point with z = 0.
    double x = 0.0, y = 0.0;
    if (expected.get(x, y)) expected.set(x, y, 0.0);
    EXPECT_EQ(describe(expected), describe(back));
  }
  // An unset value files no datum; reading clears the unset bit.
  OdValue unset;
  OdResBufPtr chain = unset.toResBuf();
  std::vector<int> codes;
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) codes.push_back(rb->restype());
  EXPECT_EQ((std::vector<int>{93, 90, 94, 300, 302}), codes);
  OdValue back;
  back.fromResBuf(chain.get());
  EXPECT_EQ(2u, back.flags());
  // Without a database the id's handle cannot be resolved: the value keeps no datum for it.
  OdValue noId;
  noId.fromResBuf(OdValue(db->getLayerZeroId()).toResBuf().get());
  OdDbObjectId id;
  EXPECT_EQ(OdValue::kObjectId, noId.dataType());
  EXPECT_FALSE(noId.get(id));
  // A run-time angle is a real of unit type angle.
  OdResBufPtr angle = OdResBuf::newRb(5004);
  angle->setDouble(1.25);
  OdValue fromAngle;
  fromAngle.fromResBuf(angle.get());
  double real = 0.0;
  EXPECT_TRUE(fromAngle.get(real));
  EXPECT_EQ(1.25, real);
  EXPECT_EQ(OdValue::kAngle, fromAngle.unitType());
}

}  // namespace odValueTestFile
}  // namespace
