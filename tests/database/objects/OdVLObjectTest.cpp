// The VL application object: its DWG bits in each release and its DXF groups, an empty text
// that files no values, values of other kinds filed as reals, an unknown DWG value kind that
// makes the record a proxy, counts the record cannot hold, DXF values in any order, and the
// class's registration.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "database/objects/OdVLObject.h"
#include "database/objects/OdVLObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/support/ErrorCodeOf.h"

namespace
{
namespace vlObjectTestFile
{
// The object's text and values as text: "text|kind:value ...".
std::string contents(const OdVLObject* object)
{
  const OdVLObjectImpl* d = implOf(object);
  std::string out(d->m_text.c_str(), size_t(d->m_text.getLength()));
  out += "|";
  for (const OdValue& value : d->m_values) {
    double real = 0;
    OdDbObjectId id;
    if (value.get(real)) out += " r:" + std::to_string(real);
    else if (value.get(id)) out += " id:" + std::to_string(OdUInt64(id.getHandle()));
    else out += " ?";
  }
  return out;
}

class VLObjectTest : public NewDrawingTest
{
protected:
  OdVLObjectPtr added()
  {
    OdVLObjectPtr object = OdVLObject::createObject();
    drawing->add(object.get());
    return object;
  }
  // Text "A" and the values 1.5 and a reference of the drawing's layer 0.
  OdVLObjectPtr sample()
  {
    OdVLObjectPtr object = added();
    OdVLObjectImpl* d = implOf(object.get());
    d->m_text = OdAnsiString("A");
    d->m_values.append(OdValue(1.5));
    d->m_values.append(OdValue(drawing->database()->getLayerZeroId()));
    return object;
  }
};

TEST_F(VLObjectTest, DxfGroupsOfTextAndValues)
{
  OdVLObjectPtr object = sample();
  const std::string fields = dxfFieldsFrom(object.get(), "vlo_VL");
  EXPECT_EQ(0u, fields.find("100\nvlo_VL\n 90\n   -64512\n 91\n        1\n 92\n        2\n 40\n1.5\n340\n")) << fields;
  EXPECT_NE(std::string::npos, fields.find("\n300\nA\n")) << fields;
  OdVLObjectPtr back = added();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), fields));
  EXPECT_EQ(contents(object.get()), contents(back.get()));
}

TEST_F(VLObjectTest, EveryDwgReleaseKeepsTextAndValues)
{
  OdVLObjectPtr object = sample();
  implOf(object.get())->m_text = OdAnsiString("(setq a 1)");
  for (const int version : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdVLObjectPtr back = added();
    implOf(back.get())->m_values.append(OdValue(9.0));  // emptied by the reading
    ASSERT_EQ(eOk, readFileBitsInto(object.get(), back.get(), version));
    EXPECT_EQ(contents(object.get()), contents(back.get()));
  }
}

TEST_F(VLObjectTest, AnEmptyTextFilesNoValuesAndOtherKindsFileAsZero)
{
  OdVLObjectPtr object = sample();
  implOf(object.get())->m_text = OdAnsiString();
  const std::string fields = dxfFieldsFrom(object.get(), "vlo_VL");
  EXPECT_EQ("100\nvlo_VL\n 90\n   -64512\n 91\n        0\n", fields);
  OdVLObjectPtr back = added();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), fields));
  EXPECT_EQ("|", contents(back.get()));
  ASSERT_EQ(eOk, readFileBitsInto(object.get(), back.get(), 23));
  EXPECT_EQ("|", contents(back.get()));

  // A text value goes as the real 0.0 in both forms.
  OdVLObjectImpl* d = implOf(object.get());
  d->m_text = OdAnsiString("B");
  d->m_values.clear();
  d->m_values.append(OdValue(OdString("not a real")));
  ASSERT_EQ(eOk, readFileBitsInto(object.get(), back.get(), 29));
  EXPECT_EQ("B| r:0.000000", contents(back.get()));
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), dxfFieldsFrom(object.get(), "vlo_VL")));
  EXPECT_EQ("B| r:0.000000", contents(back.get()));
}

// A record made by hand: the common data, the marker, the text length, the count, then one
// value of the kind given (a real when it is 2) and the text bytes.
OdResult readMade(OdVLObject* into, const OdVLObject* from, OdInt32 length, OdInt32 count, OdInt8 kind)
{
  OdBinaryData bytes;
  OdStaticRxObject<FileBitStream> out;
  out.m_version = 29;
  out.openForWrite(bytes);
  from->OdDbObject::writeDwgFields(&out);
  out.writeInt32(-64512);
  out.writeInt32(length);
  out.writeInt32(count);
  out.writeInt8(kind);
  out.writeDouble(2.0);
  out.writeBytes("xy", 2);
  const OdUInt32 bits = OdUInt32(out.tellBits());
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 29;
  in.openForRead(bytes, bits);
  try {
    return into->readDwgFields(&in);
  } catch (const OdError& e) {
    return e.code();
  }
}

TEST_F(VLObjectTest, DwgReadingRefusesUnknownKindsAndCountsTheRecordCannotHold)
{
  OdVLObjectPtr source = added();
  const struct
  {
    const char* name;
    OdInt32 length, count;
    OdInt8 kind;
    OdResult want;
  } cases[] = {
      {"sound", 2, 1, 2, eOk},
      {"unknown value kind", 2, 1, 3, eMakeMeProxy},
      {"negative count", 2, -1, 2, eObjectImproperlyRead},
      {"negative length", -2, 1, 2, eObjectImproperlyRead},
      {"10^9 values", 2, 1000000000, 2, eObjectImproperlyRead},
      {"text past the end", 100000000, 1, 2, eObjectImproperlyRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdVLObjectPtr back = added();
    EXPECT_EQ(c.want, readMade(back.get(), source.get(), c.length, c.count, c.kind));
    if (c.want == eOk) {
      EXPECT_EQ("xy| r:2.000000", contents(back.get()));
    }
  }
}

TEST_F(VLObjectTest, DxfReadingTakesValuesInTheirOrderAndNeedsItsMarker)
{
  OdVLObjectPtr back = added();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nvlo_VL\n300\nT\n 40\n1.0\n 92\n1000000000\n 40\n2.0\n999\nx\n 40\n3.0\n"));
  EXPECT_EQ("T| r:1.000000 r:2.000000 r:3.000000", contents(back.get()));
  EXPECT_GE(4096u, implOf(back.get())->m_values.physicalLength());
  EXPECT_EQ(eBadDxfSequence, readDxfFieldsText(back.get(), "100\nAcDbOther\n 40\n1.0\n"));
}

TEST_F(VLObjectTest, TheClassIsRegisteredOnce)
{
  const OdRxClass* cls = OdVLObject::desc();
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(OdString("vlo_VL"), cls->getClassName());
  EXPECT_EQ(OdString("VLO-VL"), cls->getDxfClassName());
  EXPECT_EQ(OdString("VL|AutoLISP based application"), cls->getApplicationName());
  OdUInt32 maintenance = 0;
  EXPECT_EQ(22u, cls->getDwgVersion(&maintenance));
  EXPECT_EQ(42u, maintenance);
  EXPECT_EQ(129u, cls->getProxyFlags());
  EXPECT_EQ(int(eExtendedError), errorCodeOf([] { OdVLObject::rxInit(); }));
}
}  // namespace vlObjectTestFile
}  // namespace
