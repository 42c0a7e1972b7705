// Tests of the by-block traits: the sub-entity traits over a traits record, the by-block
// recorder whose records point the playing vectorizer's by-block traits at its store, and the
// metafiler recording them when a shell with per-face colours tells the context.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiSubEntityTraitsForData.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/metafile/OdGiTraitsRecorderForByBlockTraits.h"
#include "graphics/gi/metafile/OdGiTraitsRecorderForSubEntityTraits.h"
#include "runtime/OdError.h"
#include "tests/graphics/gi/metafile/FedMetafiler.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace byblock_test
{
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// A metafile filled through a plain appender.
struct Filling
{
  OdGiGeometryMetafilePtr file = OdGiGeometryMetafile::createObject();
  OdGiGeometryMetafile::Record* last = nullptr;
  OdGiTraitsRecorder::Appender append()
  {
    return [this](OdGiGeometryMetafile::Record* r) {
      if (last)
        last->m_pNext = r;
      else
        file->setFirstRecord(r);
      last = r;
    };
  }
};

// A context that, told the traits were modified, saves its traits with by-block traits (or,
// with m_plain, without).
class SavingContext : public TestConveyorContext
{
public:
  OdGiMetafiler* m_filer = nullptr;
  bool m_plain = false;
  OdGiSubEntityTraitsValues m_byBlock;
  void onTraitsModified() override
  {
    TestConveyorContext::onTraitsModified();
    if (!m_filer) return;
    if (m_plain)
      m_filer->saveEffectiveTraits();
    else
      m_filer->saveEffectiveTraits(&m_byBlock);
  }
};
}  // namespace byblock_test
using namespace byblock_test;

TEST(SubEntityTraitsForData, SettersWriteTheRecordAndQueriesReadIt)
{
  OdGiSubEntityTraitsForData t;
  OdGiSubEntityTraits& i = t;
  i.setColor(3);
  EXPECT_EQ(3, i.color());
  EXPECT_EQ(OdCmEntityColor::fromIndex(3), t.traitsData().m_color);
  EXPECT_THROW(i.setColor(300), OdError);
  i.setLayer(stub(4));
  i.setLineType(stub(5));
  i.setLineTypeScale(2.5);
  i.setPlotStyleName(OdDb::kPlotStyleNameById, stub(6));
  i.setSelectionMarker(77);   // not kept
  EXPECT_EQ(stub(4), i.layer());
  EXPECT_EQ(stub(5), i.lineType());
  EXPECT_EQ(2.5, i.lineTypeScale());
  EXPECT_EQ(stub(6), i.plotStyleNameId());
  // The flags word: bit 8 selection geometry, bit 9 sectionable, the low byte the selection flags.
  i.setSelectionFlags(0x5a);
  i.setSelectionGeom(true);
  i.setSectionable(true);
  EXPECT_EQ(0x35a, t.traitsData().m_flags);
  i.setSelectionGeom(false);
  i.setSelectionFlags(0x01);
  EXPECT_EQ(0x201, t.traitsData().m_flags);
  EXPECT_FALSE(i.selectionGeom());
  EXPECT_TRUE(i.sectionable());
  // The mapper is copied; null clears it; its own mapper given back stays.
  OdGiMapperData mapper;
  mapper.uTiling = 2;
  i.setMapper(&mapper);
  mapper.uTiling = 9;
  ASSERT_NE(nullptr, i.mapper());
  EXPECT_EQ(2, i.mapper()->uTiling);
  i.setMapper(i.mapper());
  EXPECT_EQ(2, i.mapper()->uTiling);
  i.setMapper(nullptr);
  EXPECT_EQ(nullptr, i.mapper());
  // Fill plane and secondary colour are not kept.
  const OdGeVector3d normal(0, 0, 1);
  i.setFillPlane(&normal);
  OdGeVector3d out;
  EXPECT_FALSE(i.fillPlane(out));
}

TEST(ByBlockTraitsRecorder, RecordsPointThePlayingVectorizerAtItsStore)
{
  GraphicsKitScope kit;
  OdGiTraitsRecorderForByBlockTraits recorder;
  Filling f;
  OdGiSubEntityTraitsValues first;
  first.m_color = OdCmEntityColor::fromIndex(2);
  first.m_lineWeight = OdDb::kLnWt050;
  EXPECT_TRUE(recorder.recordTraits(f.append(), first));
  OdGiSubEntityTraitsValues second = first;
  second.m_color = OdCmEntityColor::fromIndex(6);
  EXPECT_TRUE(recorder.recordTraits(f.append(), second));
  EXPECT_FALSE(recorder.recordTraits(f.append(), second));
  EXPECT_EQ(2u, f.file->numRecords());   // the full set, then the colour

  OdGiBaseVectorizer vectorizer;
  EXPECT_EQ(nullptr, vectorizer.byBlockTraits());
  f.file->play(OdGiEmptyGeometry::kVoid(), vectorizer);
  ASSERT_EQ(&recorder.store().traitsData(), vectorizer.byBlockTraits());
  EXPECT_EQ(OdCmEntityColor::fromIndex(6), vectorizer.byBlockTraits()->m_color);
  EXPECT_EQ(OdDb::kLnWt050, vectorizer.byBlockTraits()->m_lineWeight);
}

TEST(ByBlockTraitsRecorder, RecordsLeaveTheContextsSubEntityTraitsAlone)
{
  OdGiTraitsRecorderForByBlockTraits byBlock;
  OdGiTraitsRecorderForSubEntityTraits subEntity;
  Filling f;
  OdGiSubEntityTraitsValues t;
  t.m_color = OdCmEntityColor::fromIndex(4);
  byBlock.recordTraits(f.append(), t);
  t.m_color = OdCmEntityColor::fromIndex(5);
  byBlock.recordTraits(f.append(), t);   // one colour record, not telling the context
  TestConveyorContext ctx;
  ctx.m_traits.m_color = OdCmEntityColor::fromIndex(9);
  f.file->play(OdGiEmptyGeometry::kVoid(), ctx);
  EXPECT_EQ(0, ctx.m_traitsModified);
  EXPECT_EQ(OdCmEntityColor::fromIndex(9), ctx.m_traits.m_color);
  EXPECT_EQ(OdCmEntityColor::fromIndex(5), byBlock.store().traitsData().m_color);
  // The sub-entity recorder's records set the context's traits and tell it.
  Filling g;
  subEntity.recordTraits(g.append(), t);
  g.file->play(OdGiEmptyGeometry::kVoid(), ctx);
  EXPECT_EQ(1, ctx.m_traitsModified);
  EXPECT_EQ(OdCmEntityColor::fromIndex(5), ctx.m_traits.m_color);
}

TEST(ByBlockTraitsRecorder, TheMetafilerRecordsByBlockTraitsWhenAShellOverridesTraits)
{
  GraphicsKitScope kit;
  const OdGePoint3d p[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};
  const OdInt32 faceList[] = {3, 0, 1, 2};
  OdUInt16 colours[1] = {3};
  OdGiFaceData faces;
  faces.setColors(colours);
  struct Case
  {
    const char* name;
    bool plain;
    unsigned records;   // traits, shell, then what the context's save adds
    bool byBlock;
  };
  const Case cases[] = {
      // Saved with by-block traits: the by-block full set follows the shell.
      {"by-block", false, 3, true},
      // Saved without: nothing of the by-block traits, and nothing changed to record.
      {"plain", true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavingContext ctx;
    ctx.m_plain = c.plain;
    ctx.m_byBlock.m_color = OdCmEntityColor::fromIndex(1);
    FedMetafiler fed(ctx);
    OdGiMetafiler* filer = fed.filer.get();
    OdGiGeometryMetafilePtr file = OdGiGeometryMetafile::createObject();
    filer->setMetafile(file.get());
    EXPECT_TRUE(filer->saveTraits(ctx.m_traits));
    ctx.m_filer = filer;
    fed.in().emitShell(3, p, 4, faceList, nullptr, &faces);
    EXPECT_EQ(1, ctx.m_traitsModified);
    ctx.m_filer = nullptr;
    filer->setMetafile(nullptr);
    EXPECT_EQ(c.records, file->numRecords());
    OdGiBaseVectorizer vectorizer;
    file->play(OdGiEmptyGeometry::kVoid(), vectorizer);
    if (c.byBlock) {
      ASSERT_NE(nullptr, vectorizer.byBlockTraits());
      EXPECT_EQ(OdCmEntityColor::fromIndex(1), vectorizer.byBlockTraits()->m_color);
    } else {
      EXPECT_EQ(nullptr, vectorizer.byBlockTraits());
    }
  }
}

namespace byblock_test
{
// Sub-entity traits that answer a fill plane and a secondary colour, and note what is set.
class AskedTraits : public OdGiSubEntityTraitsForData
{
public:
  bool m_hasPlane = false;
  OdGeVector3d m_plane;
  OdCmEntityColor m_secondary = OdCmEntityColor(0xC2000000u);
  std::vector<std::string> m_set;
  bool fillPlane(OdGeVector3d& normal) override
  {
    if (m_hasPlane) normal = m_plane;
    return m_hasPlane;
  }
  OdCmEntityColor secondaryTrueColor() const override { return m_secondary; }
  void setFillPlane(const OdGeVector3d* normal) override { m_set.push_back(normal ? "plane" : "no plane"); }
  void setSecondaryTrueColor(const OdCmEntityColor&) override { m_set.push_back("secondary"); }
};

class AskingContext : public TestConveyorContext
{
public:
  mutable AskedTraits m_asked;
  OdGiSubEntityTraits& subEntityTraits() const override { return m_asked; }
};
}  // namespace byblock_test

TEST(TraitsRecorder, SecondaryColourAndFillPlaneAreRecordedWhenTheContextsAnswersChange)
{
  OdGiTraitsRecorderForSubEntityTraits recorder;
  AskedTraits asked;
  asked.m_hasPlane = true;
  asked.m_plane = OdGeVector3d(0, 0, 1);
  OdGiSubEntityTraitsValues t;
  t.m_drawFlags = 0x8000;   // the secondary colour counts
  struct Step
  {
    const char* name;
    std::function<void()> change;
    unsigned records;
    std::vector<std::string> set;   // what playing the new records sets
    int notified;
  };
  const Step steps[] = {
      {"first: secondary colour, fill plane, full set", [] {}, 3, {"secondary", "plane"}, 1},
      {"unchanged", [] {}, 0, {}, 0},
      {"normal within tolerance", [&] { asked.m_plane = OdGeVector3d(0, 0, 1 + 1e-11); }, 0, {}, 0},
      {"normal moved: the fill plane alone, not telling", [&] { asked.m_plane = OdGeVector3d(0, 0.001, 1); }, 1,
       {"plane"}, 0},
      {"colour and no plane: the plane last, not telling",
       [&] {
         t.m_color = OdCmEntityColor::fromIndex(3);
         asked.m_hasPlane = false;
       },
       2, {"no plane"}, 0},
      {"secondary colour", [&] { asked.m_secondary = OdCmEntityColor(0xC2010203u); }, 1, {"secondary"}, 0},
      {"draw flag cleared: nothing", [&] { t.m_drawFlags = 0; }, 1, {}, 1},
      {"set again: the secondary colour", [&] { t.m_drawFlags = 0x8000; }, 2, {"secondary"}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    Filling f;
    EXPECT_EQ(s.records > 0, recorder.recordTraits(f.append(), t, &asked));
    EXPECT_EQ(s.records, f.file->numRecords());
    AskingContext ctx;
    f.file->play(OdGiEmptyGeometry::kVoid(), ctx);
    EXPECT_EQ(s.set, ctx.m_asked.m_set);
    EXPECT_EQ(s.notified, ctx.m_traitsModified);
  }
}
