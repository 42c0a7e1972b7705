// OdFieldVariant: the four database codes, their factories, type changes, sharing and copying.
#include <gtest/gtest.h>

#include "database/fields/OdFieldVariant.h"
#include "runtime/OdArrayBuffer.h"
#include "tests/database/support/VariantTestSupport.h"

namespace {
// Exposes the type change so that a test can tell whether a factory ran.
class Probe : public OdFieldVariant
{
public:
  void retype(int type) { changeType(type, m_type, m_data); }
};

OdBinaryData bytes(std::initializer_list<OdUInt8> list)
{
  OdBinaryData data;
  for (OdUInt8 b : list) data.append(b);
  return data;
}

// References on a non-empty array's buffer.
int refs(const OdBinaryData& data)
{
  return (reinterpret_cast<const OdArrayBuffer*>(data.getPtr()) - 1)->m_nRefCounter;
}

}  // namespace

TEST(OdFieldVariant, FactoriesOfTheDatabaseCodesAndFallback)
{
  EXPECT_EQ(OdVariant::typeFactory(OdVariant::kDouble), OdFieldVariant::typeFactory(OdVariant::kDouble));
  EXPECT_EQ(nullptr, OdVariant::typeFactory(OdFieldVariant::kPoint2d));
  const OdVariant::TypeFactory* own[4];
  for (int code = 10; code <= 13; ++code) {
    own[code - 10] = OdFieldVariant::typeFactory(code);
    ASSERT_NE(nullptr, own[code - 10]);
    for (int base = 0; base <= 9; ++base) EXPECT_NE(OdVariant::typeFactory(base), own[code - 10]);
  }
  EXPECT_NE(own[1], own[2]);  // 2D and 3D points are separate kinds
  EXPECT_EQ(nullptr, OdFieldVariant::typeFactory(14));
  EXPECT_EQ(0, OdFieldVariant().varType());
}

TEST(OdFieldVariant, GettersOfAnotherKindRaise68AndKeepTheValue)
{
  OdFieldVariant v;
  v.setPoint2d(OdGePoint2d(1, 2));
  EXPECT_EQ(68, variantTypeError([&] { v.getPoint3d(); }));
  EXPECT_EQ(68, variantTypeError([&] { v.getObjectId(); }));
  EXPECT_EQ(68, variantTypeError([&] { v.getBinaryData(); }));
  EXPECT_EQ(68, variantTypeError([&] { v.getDouble(); }));
  EXPECT_EQ(68, variantTypeError([] { OdFieldVariant(OdVariant(5)).getPoint2d(); }));
  EXPECT_EQ(OdFieldVariant::kPoint2d, v.varType());
  EXPECT_EQ(2.0, v.getPoint2d().y);
  // An unknown code is refused before anything changes.
  Probe p;
  p.setPoint3d(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(68, variantTypeError([&] { p.retype(14); }));
  EXPECT_EQ(3.0, p.getPoint3d().z);
}

TEST(OdFieldVariant, KindChangesRebuildTheValueOnlyAcrossFactories)
{
  int anchor = 0;
  Probe v;
  v.setObjectId(fakeObjectId(anchor));
  v.retype(OdFieldVariant::kDbObjectId);  // same factory: the id stays
  EXPECT_EQ(fakeObjectId(anchor).stub(), v.getObjectId().stub());
  v.retype(OdFieldVariant::kPoint3d);
  v.setPoint3d(OdGePoint3d(4, 5, 6));
  v.retype(OdFieldVariant::kPoint2d);  // 3D to 2D: both coordinates zeroed
  EXPECT_EQ(0.0, v.getPoint2d().x);
  EXPECT_EQ(0.0, v.getPoint2d().y);
  v.setPoint2d(OdGePoint2d(7, 8));
  v.retype(OdFieldVariant::kPoint3d);  // 2D to 3D: all three zeroed
  EXPECT_EQ(0.0, v.getPoint3d().x);
  EXPECT_EQ(0.0, v.getPoint3d().z);
  v.retype(OdFieldVariant::kDbObjectId);
  EXPECT_TRUE(v.getObjectId().isNull());
}

TEST(OdFieldVariant, BufferReferencesFollowTheVariant)
{
  OdBinaryData data = bytes({1, 2, 3});
  {
    Probe v;
    v.setBinaryData(data);
    EXPECT_EQ(2, refs(data));
    v.setBinaryData(v.getBinaryData());  // its own buffer: kept alive
    EXPECT_EQ(2, refs(data));
    EXPECT_EQ(3u, v.getBinaryData().length());
    // 13 then 11: the buffer goes, the point starts at the origin.
    v.retype(OdFieldVariant::kPoint2d);
    EXPECT_EQ(1, refs(data));
    EXPECT_EQ(0.0, v.getPoint2d().x);
    v.setBinaryData(data);
    EXPECT_EQ(2, refs(data));
  }
  EXPECT_EQ(1, refs(data));  // the destructor dropped its reference once

  const OdInt32 emptyRefs = OdArrayBuffer::g_empty_array_buffer.m_nRefCounter;
  {
    Probe v;
    v.retype(OdFieldVariant::kBinaryData);  // the shared empty buffer
    EXPECT_TRUE(v.getBinaryData().isEmpty());
    OdFieldVariant copy(v);
    v.setBinaryData(OdBinaryData());
  }
  EXPECT_EQ(emptyRefs, OdArrayBuffer::g_empty_array_buffer.m_nRefCounter);
  EXPECT_TRUE(OdArrayBuffer::g_empty_array_buffer.isShared());
}

TEST(OdFieldVariant, CopiesShareBuffersAndKeepEveryKind)
{
  int anchor = 0;
  OdBinaryData data = bytes({9, 8});
  OdFieldVariant sources[6];
  sources[0].setObjectId(fakeObjectId(anchor));
  sources[1].setPoint2d(OdGePoint2d(1.5, -2));
  sources[2].setPoint3d(OdGePoint3d(1, 2, 3));
  sources[3].setBinaryData(data);
  sources[4].setString(OdString(u"text"));
  sources[5].setInt32(70000);
  for (const OdFieldVariant& s : sources) {
    SCOPED_TRACE(s.varType());
    OdFieldVariant t;
    t.setBinaryData(bytes({1}));
    t = s;
    OdFieldVariant u(s);
    for (const OdFieldVariant* c : {&t, &u}) {
      ASSERT_EQ(s.varType(), c->varType());
      switch (s.varType()) {
        case OdFieldVariant::kDbObjectId: EXPECT_EQ(s.getObjectId().stub(), c->getObjectId().stub()); break;
        case OdFieldVariant::kPoint2d: EXPECT_EQ(s.getPoint2d().x, c->getPoint2d().x); break;
        case OdFieldVariant::kPoint3d: EXPECT_EQ(s.getPoint3d().z, c->getPoint3d().z); break;
        case OdFieldVariant::kBinaryData: EXPECT_EQ(s.getBinaryData().getPtr(), c->getBinaryData().getPtr()); break;
        case OdVariant::kString: EXPECT_EQ(OdString(u"text"), c->getString()); break;
        default: EXPECT_EQ(70000, c->getInt32()); break;
      }
    }
  }
  EXPECT_EQ(2, refs(data));  // the copies are gone again

  // Writing through one sharer leaves the other's bytes alone.
  OdFieldVariant a;
  a.setBinaryData(data);
  OdFieldVariant b;
  b = a;
  OdBinaryData changed = b.getBinaryData();
  changed.append(7);
  b.setBinaryData(changed);
  EXPECT_EQ(2u, a.getBinaryData().length());
  EXPECT_EQ(3u, b.getBinaryData().length());

  // A plain integer over a buffer: the buffer's reference is released first.
  const int before = refs(data);
  OdFieldVariant holder;
  holder.setBinaryData(data);
  EXPECT_EQ(before + 1, refs(data));
  holder = OdFieldVariant(OdVariant(42));
  EXPECT_EQ(before, refs(data));
  EXPECT_EQ(OdVariant::kInt32, holder.varType());
  EXPECT_EQ(42, holder.getInt32());
}

TEST(OdFieldVariant, ConstructionFromAPlainVariantKnowsOnlyItsCodes)
{
  EXPECT_EQ(0.5, OdFieldVariant(OdVariant(0.5)).getDouble());
  OdFieldVariant point;
  point.setPoint3d(OdGePoint3d(1, 1, 1));
  const OdVariant& plain = point;
  EXPECT_EQ(68, variantTypeError([&] { OdFieldVariant copy(plain); }));
}
