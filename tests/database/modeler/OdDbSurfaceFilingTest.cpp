// The surface and its procedural kinds (extruded, revolved, swept, lofted, plane) in DWG and
// DXF: each kind's fields back as written, the stored curves in both forms, the defaults of a
// record without the kind's data, and damaged records refused; the explode of a plane surface.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "database/modeler/OdDbExtrudedSurface.h"
#include "database/modeler/OdDbExtrudedSurfaceImpl.h"
#include "database/modeler/OdDbLoftedSurface.h"
#include "database/modeler/OdDbLoftedSurfaceImpl.h"
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/modeler/OdDbPlaneSurfaceImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbRevolvedSurface.h"
#include "database/modeler/OdDbRevolvedSurfaceImpl.h"
#include "database/modeler/OdDbSweptSurface.h"
#include "database/modeler/OdDbSweptSurfaceImpl.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace surface_filing_tests
{
const char kSat[] = "700 0 1 0\n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026\n1 1e-06 1e-10\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";

// A stored curve of the code with a geometry record of n bytes.
OdDbSurfaceProfile curve(OdInt32 code, OdUInt32 n)
{
  OdDbSurfaceProfile p;
  p.code = code;
  for (OdUInt32 i = 0; i < n; ++i) p.record.append(OdUInt8(i * 7 + code));
  return p;
}

OdGeMatrix3d moved(double x)
{
  OdGeMatrix3d m;
  m.entry[0][3] = x;
  m.entry[1][1] = 2.0;
  return m;
}

struct Kind
{
  const char* name;
  std::function<OdDbSurfacePtr()> make;  // a surface of the kind with its fields set
};

const Kind kKinds[] = {
    {"extruded",
     [] {
       OdDbExtrudedSurfacePtr s = OdDbExtrudedSurface::createObject();
       OdDbExtrudedSurfaceImpl* d = implOf(s.get());
       d->m_sweepEntity = curve(35, 59);
       d->m_sweepVec = OdGeVector3d(0, 0, 200);
       d->m_sweepEntityMatrix = moved(3);
       d->m_sweepOptions.setReal(42, 0.25);
       d->m_sweepOptions.setMode71(2);
       return OdDbSurfacePtr(s);
     }},
    {"revolved",
     [] {
       OdDbRevolvedSurfacePtr s = OdDbRevolvedSurface::createObject();
       OdDbRevolvedSurfaceImpl* d = implOf(s.get());
       d->m_revolveEntity = curve(77, 125);
       d->m_axisPoint = OdGePoint3d(1, 2, 3);
       d->m_axisVec = OdGeVector3d(0, 1, 0);
       d->m_revolveAngle = 4.5;
       d->m_startAngle = 0.5;
       d->m_revolveEntityMatrix = moved(-7);
       d->m_draftAngle = 0.1;
       d->m_startDraftDist = 2;
       d->m_endDraftDist = 3;
       d->m_twistAngle = 0.2;
       d->m_solid = true;
       d->m_closeToAxis = true;
       return OdDbSurfacePtr(s);
     }},
    {"swept",
     [] {
       OdDbSweptSurfacePtr s = OdDbSweptSurface::createObject();
       OdDbSweptSurfaceImpl* d = implOf(s.get());
       d->m_sweepEntity = curve(77, 134);
       d->m_pathEntity = curve(19, 43);
       d->m_sweepEntityMatrix = moved(1);
       d->m_pathEntityMatrix = moved(2);
       d->m_sweepOptions.setFlag290(true);
       return OdDbSurfacePtr(s);
     }},
    {"lofted",
     [] {
       OdDbLoftedSurfacePtr s = OdDbLoftedSurface::createObject();
       OdDbLoftedSurfaceImpl* d = implOf(s.get());
       d->m_transform = moved(5);
       d->m_extraFlag = true;
       d->m_crossSections = {curve(77, 68), curve(77, 76)};
       d->m_guides = {curve(19, 43)};
       d->m_path = curve(36, 300);
       d->m_options.setNormalOption(3);
       d->m_options.setStartMagnitude(1.5);
       d->m_options.setZeroNormals(true);
       return OdDbSurfacePtr(s);
     }},
    {"plane", [] { return OdDbSurfacePtr(OdDbPlaneSurface::createObject()); }},
    {"surface", [] { return OdDbSurface::createObject(); }},
};

class SurfaceFiling : public DbModuleTest
{
protected:
  static OdDbSurfacePtr filled(const Kind& kind)
  {
    OdDbSurfacePtr s = kind.make();
    implOf(s.get())->setAcisData(OdDbAcisBlock{true, false, kSat, {}});
    s->setUIsolines(0);
    s->setVIsolines(12);
    return s;
  }
  static OdDbSurfacePtr blank(const OdDbSurface* like)
  {
    return OdDbSurface::castFrom(like->isA()->createInstance().get());
  }
  static std::vector<OdUInt8> dwgOf(const OdDbSurface* s, OdDbDwgMemoryFiler& filer)
  {
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(25);
    s->writeDwgFields(&filer);
    return filer.bytes();
  }
};

// Each kind written to DWG and read back writes the same record again, and reports its fields.
TEST_F(SurfaceFiling, EveryKindComesBackFromDwgAsWritten)
{
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    OdDbSurfacePtr s = filled(kind);
    OdStaticRxObject<OdDbDwgMemoryFiler> out;
    const std::vector<OdUInt8> bytes = dwgOf(s.get(), out);
    out.rewind();
    OdDbSurfacePtr back = blank(s.get());
    ASSERT_EQ(eOk, back->readDwgFields(&out));
    EXPECT_EQ(0u, out.bytesLeft());
    EXPECT_EQ(0, back->uIsolines());
    EXPECT_EQ(12, back->vIsolines());
    EXPECT_EQ(kSat, implOf(back.get())->acisData().data);
    OdStaticRxObject<OdDbDwgMemoryFiler> again;
    EXPECT_EQ(bytes, dwgOf(back.get(), again));
  }
}

// The same through DXF: the fields text written again is the text read.
TEST_F(SurfaceFiling, EveryKindComesBackFromDxfAsWritten)
{
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    OdDbSurfacePtr s = filled(kind);
    const std::string text = dxfFieldsFrom(s.get(), "AcDbEntity");
    OdDbSurfacePtr back = blank(s.get());
    ASSERT_EQ(eOk, readDxfFieldsText(back.get(), text));
    EXPECT_EQ(text, dxfFieldsFrom(back.get(), "AcDbEntity"));
    EXPECT_EQ(12, back->vIsolines());
  }
  OdDbLoftedSurfacePtr lofted = OdDbLoftedSurface::castFrom(filled(kKinds[3]).get());
  OdDbLoftedSurfacePtr back = OdDbLoftedSurface::createObject();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), dxfFieldsFrom(lofted.get(), "AcDbEntity")));
  EXPECT_EQ(2, back->crossSectionCount());
  EXPECT_EQ(1, back->guideCount());
  EXPECT_TRUE(back->hasPath());
  EXPECT_EQ(implOf(lofted.get())->m_path.record, implOf(back.get())->m_path.record);
}

// A record of 300 bytes goes to DXF as binary chunks of 127, 127 and 46 bytes under 310, after
// its bit count under the size group.
TEST_F(SurfaceFiling, AGeometryRecordGoesToDxfInChunksOf127Bytes)
{
  OdDbExtrudedSurfacePtr s = OdDbExtrudedSurface::createObject();
  implOf(s.get())->m_sweepEntity = curve(36, 300);
  const std::string text = dxfFieldsFrom(s.get(), "AcDbExtrudedSurface");
  size_t at = text.find(" 90\n       36\n 90\n     2400\n");
  ASSERT_NE(std::string::npos, at) << text;
  std::vector<size_t> chunks;
  for (at = text.find("310\n", at); at != std::string::npos && text.compare(at, 4, "310\n") == 0;) {
    const size_t end = text.find('\n', at + 4);
    chunks.push_back((end - at - 4) / 2);
    at = end + 1;
  }
  EXPECT_EQ((std::vector<size_t>{127, 127, 46}), chunks);
}

// Records without the kind's data keep the defaults; damaged ones are refused.
TEST_F(SurfaceFiling, DxfRecordsWithoutDataKeepDefaultsAndDamagedOnesAreRefused)
{
  const std::string head = "100\nAcDbEntity\n100\nAcDbModelerGeometry\n 70\n1\n";
  const struct
  {
    const char* name;
    std::function<OdDbSurfacePtr()> make;
    std::string text;
    OdResult expected;
    int u, v;
  } cases[] = {
      {"no surface subclass", [] { return OdDbSurface::createObject(); }, head, eOk, 6, 6},
      {"only group 72", [] { return OdDbSurface::createObject(); }, head + "100\nAcDbSurface\n 72\n10\n", eOk, 6, 10},
      {"no lofted subclass", [] { return OdDbSurfacePtr(OdDbLoftedSurface::createObject()); },
       head + "100\nAcDbSurface\n 71\n3\n", eOk, 3, 6},
      {"a lofted transform cut after eight values",
       [] { return OdDbSurfacePtr(OdDbLoftedSurface::createObject()); },
       head + "100\nAcDbSurface\n100\nAcDbLoftedSurface\n" + [] {
         std::string t;
         for (int i = 0; i < 8; ++i) t += " 40\n1.0\n";
         return t + " 70\n0\n";
       }(),
       eBadDxfSequence, 6, 6},
      // The form of ezdxf's re-save, which keeps no profile record: read without a stored profile.
      {"a profile without its size group", [] { return OdDbSurfacePtr(OdDbExtrudedSurface::createObject()); },
       head + "100\nAcDbSurface\n100\nAcDbExtrudedSurface\n 90\n19\n 10\n0.0\n 20\n0.0\n 30\n1.0\n", eOk, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbSurfacePtr s = c.make();
    EXPECT_EQ(c.expected, readDxfFieldsText(s.get(), c.text));
    if (c.expected != eOk) continue;
    EXPECT_EQ(c.u, s->uIsolines());
    EXPECT_EQ(c.v, s->vIsolines());
  }
  OdDbLoftedSurfacePtr lofted = OdDbLoftedSurface::createObject();
  OdDbLoftOptions options;
  lofted->getLoftOptions(options);
  EXPECT_EQ(0, lofted->crossSectionCount());
  EXPECT_TRUE(options.parameterFlag1());
  EXPECT_TRUE(options.trailingFlag());
}

// A stored curve whose bit count is negative or beyond the record, or a count of cross sections
// the record does not hold, is refused without a crash.
TEST_F(SurfaceFiling, DamagedDwgCurvesAreRefused)
{
  for (OdInt32 bits : {-8, 1 << 30}) {
    SCOPED_TRACE(bits);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(25);
    filer.writeInt32(19);
    filer.writeInt32(bits);
    filer.rewind();
    OdDbSurfaceProfile p;
    EXPECT_EQ(eObjectImproperlyRead, p.readDwg(&filer));
    EXPECT_TRUE(p.isNull());
  }
  OdDbLoftedSurfacePtr s = OdDbLoftedSurface::castFrom(filled(kKinds[3]).get());
  implOf(s.get())->m_guides.clear();
  implOf(s.get())->m_path = OdDbSurfaceProfile();
  OdStaticRxObject<OdDbDwgMemoryFiler> out;
  std::vector<OdUInt8> bytes = dwgOf(s.get(), out);
  // The number of cross sections raised to a million: the reading runs out of record.
  OdStaticRxObject<OdDbDwgMemoryFiler> damaged;
  damaged.setFilerKind(OdDbFiler::kFileFiler);
  damaged.setVersion(25);
  OdDbLoftedSurfacePtr probe = OdDbLoftedSurface::createObject();
  implOf(probe.get())->setAcisData(OdDbAcisBlock{true, false, kSat, {}});
  OdStaticRxObject<OdDbDwgMemoryFiler> head;
  head.setFilerKind(OdDbFiler::kFileFiler);
  head.setVersion(25);
  probe->OdDbSurface::writeDwgFields(&head);
  const size_t countAt = head.bytes().size() + 16 * sizeof(double);
  ASSERT_LT(countAt + 4, bytes.size());
  const OdInt32 million = 1000000;
  std::memcpy(&bytes[countAt], &million, 4);
  damaged.writeBytes(bytes.data(), OdUInt32(bytes.size()));
  damaged.rewind();
  OdDbLoftedSurfacePtr back = OdDbLoftedSurface::createObject();
  OdResult result = eOk;
  try {
    result = back->readDwgFields(&damaged);
  } catch (const OdError& e) {
    result = e.code();
  }
  EXPECT_NE(eOk, result);
}
// A plane surface explodes into exactly one region of its data and properties; without data it
// gives nothing.
TEST_F(SurfaceFiling, APlaneSurfaceExplodesIntoOneRegionOfItsData)
{
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eInvalidInput, plane->explode(parts));
  EXPECT_TRUE(parts.isEmpty());
  implOf(plane.get())->setAcisData(OdDbAcisBlock{true, false, kSat, {}});
  plane->setColorIndex(3);
  ASSERT_EQ(eOk, plane->explode(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbRegionPtr region = OdDbRegion::castFrom(parts[0].get());
  ASSERT_FALSE(region.isNull());
  EXPECT_EQ(kSat, implOf(region.get())->acisData().data);
  EXPECT_EQ(3, region->colorIndex());
}
// A stored curve of a class the surface has no record of comes back as an empty entity of the
// class its code names: a fixed class number, the proxy entity, or the drawing's class list
// from 500 on; a code of no entity class gives none.
TEST_F(SurfaceFiling, ACurveOfAnotherClassIsAnEmptyEntityOfTheClassItsCodeNames)
{
  TestDatabase db;
  OdRxDictionary* classes = db.database()->classDictionary();
  ASSERT_NE(nullptr, classes);
  classes->insertOrReplace(OdDbRevolvedSurface::desc()->getClassName(), OdDbRevolvedSurface::desc());
  const OdUInt32 listed = classes->idOfKey(OdDbRevolvedSurface::desc()->getClassName());
  ASSERT_NE(kOdRxDictNoId, listed);
  struct Case
  {
    OdInt32 code;
    const OdRxClass* made;  // null: no entity
  } cases[] = {
      {27, odDbDwgClassSlot(27)},  // the point
      {498, OdDbProxyEntity::desc()},
      {OdInt32(500 + listed), OdDbRevolvedSurface::desc()},
      {83, nullptr},
      {200, nullptr},
      {499, nullptr},
      {OdInt32(502 + classes->entryCount()), nullptr},  // beyond the list (501 is the helix)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    OdDbSurfaceProfile stored = curve(c.code, 0);
    const OdDbEntityPtr made = stored.entity(db.database());
    if (!c.made) {
      EXPECT_TRUE(made.isNull());
      continue;
    }
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(c.made, made->isA());
  }
}
}  // namespace surface_filing_tests
