// The lightweight polyline record of stored graphics (type 33): from 2004 on a recorded
// polyline keeps its own fields and plays back as the same polyline; older streams, a stream
// without the DWG streams and a moving recorder break it into simpler records; a damaged
// record is passed over. A proxy entity made of a polyline for a version carries its fields
// and those graphics, and restores to the polyline.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/filing/OdResBuf.h"
#include "database/proxy/OdGrDataDrawer.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiPolyline.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
// The DWG filers' start installs the streams; this program does not run it.
struct StreamServices
{
  // Set before the constructor body runs, and true only if no streams were there yet. The
  // destructor then removes just what this object installed and leaves streams set up by someone
  // else in place.
  bool installed = !odDbProxyDwgStreamServices();
  StreamServices() { if (installed) odDwgInstallProxyStreamServices(); }
  ~StreamServices() { if (installed) odDwgRemoveProxyStreamServices(); }
};

// Logs each pline with its vertices, bulges and widths.
class PlineLog : public RecordingWorldDraw
{
public:
  // Writes one text line per call with the fields a polyline record has to keep, so that two
  // drawings can be compared as strings. The line must begin with "pline", because the tests
  // filter the log by that prefix.
  void pline(const OdGiPolyline& view, OdUInt32, OdUInt32) override
  {
    std::string line = "pline" + std::string(view.isClosed() ? " closed" : "");
    for (unsigned i = 0; i < view.numVerts(); ++i) {
      OdGePoint2d p;
      view.getPointAt(i, p);
      double start = 0, end = 0;
      view.getWidthsAt(i, start, end);
      line += " (" + gi_recording::num(p.x) + "," + gi_recording::num(p.y) + ") b" +
              gi_recording::num(view.getBulgeAt(i)) + " w" + gi_recording::num(start) + "/" + gi_recording::num(end);
    }
    line += " e" + gi_recording::num(view.elevation()) + " n" + gi_recording::xyz(view.normal());
    add(line);
  }
};

// Lists the record types without decoding any payload. It skips the 8-byte stream header, reads
// size and type from each record's 8-byte head, and jumps by the size, which counts from the
// record's start. A tail shorter than a head is left out.
std::vector<OdInt32> recordTypes(const OdBinaryData& bytes)
{
  std::vector<OdInt32> types;
  OdGrDataReader in(bytes.getPtr(), bytes.size());
  in.seek(8);
  while (in.position() + 8 <= bytes.size()) {
    const OdUInt32 start = in.position();
    const OdInt32 size = in.int32();
    types.push_back(in.int32());
    // A size of 0 would seek back to the same record and loop forever. The type of such a record
    // is already in the list by then.
    if (size <= 0) break;
    in.seek(start + OdUInt32(size));
  }
  return types;
}

class GrDataPolyline : public SymtabDrawingTest
{
protected:
  GrDataPolyline() : SymtabDrawingTest(true) {}
  // Gives the fields values that a lossy record would change: bulges of both signs, widths on one
  // vertex only, a closed flag, an elevation and a downward normal. The polyline is added to model
  // space, so it has an object id, which the restoring test relies on.
  OdDbPolylinePtr polyline()
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 0.1, 0.2);
    p->addVertexAt(1, OdGePoint2d(4, 0));
    p->addVertexAt(2, OdGePoint2d(4, 3), -1.0);
    p->setClosed(true);
    p->setElevation(2.0);
    p->setNormal(OdGeVector3d(0, 0, -1));
    add(p.get(), db->getModelSpaceId());
    return p;
  }
  // Plays a stream and keeps just the polyline calls, since the log may also hold other calls.
  // Both prefixes are kept, so a polyline broken into simpler records does not look like an empty
  // drawing.
  std::vector<std::string> drawn(const OdBinaryData& bytes)
  {
    OdStaticRxObject<PlineLog> draw;
    draw.m_context.m_database = db;
    odGrDataPlay(bytes, &draw, db);
    std::vector<std::string> plines;
    for (const std::string& line : draw.log)
      if (line.rfind("pline", 0) == 0 || line.rfind("polyline", 0) == 0) plines.push_back(line);
    return plines;
  }
};

TEST_F(GrDataPolyline, FromVersion24APolylineIsKeptAsItsOwnFields)
{
  StreamServices services;
  OdDbPolylinePtr p = polyline();
  OdStaticRxObject<PlineLog> direct;
  direct.m_context.m_database = db;
  // The polyline's own drawing is the reference; each recorded stream must play back to the same
  // text.
  p->worldDraw(&direct);
  std::vector<std::string> expected;
  for (const std::string& line : direct.log)
    if (line.rfind("pline", 0) == 0) expected.push_back(line);
  ASSERT_EQ(1u, expected.size());

  for (OdInt32 version : {25, 27, 29}) {
    SCOPED_TRACE(version);
    OdBinaryData bytes;
    odDbRecordGrData(p.get(), bytes, version);
    const std::vector<OdInt32> types = recordTypes(bytes);
    // Guards types.back() and the walk below, which need at least one record.
    ASSERT_FALSE(types.empty());
    // The polyline is looked for as the last record because others, such as traits, may come
    // before it.
    EXPECT_EQ(kGrLwPolyline, types.back());
    // Size 15 + b: the record leaves what follows unaligned.
    OdGrDataReader in(bytes.getPtr(), bytes.size());
    in.seek(8);
    OdUInt32 start = 8;
    // Adds up the sizes of all records but the last, so start ends at the offset of the polyline
    // record.
    for (size_t i = 0; i + 1 < types.size(); ++i) {
      in.seek(start);
      start += OdUInt32(in.int32());
    }
    in.seek(start);
    const OdInt32 size = in.int32();
    in.int32();
    // The third integer is the byte count b of the packed fields. With b = 3 the size is 18: 8
    // bytes of head, 4 for the count, 3 of fields and 3 more after them.
    EXPECT_EQ(size, in.int32() + 15);
    // The size must end exactly at the end of the stream even though it need not be a multiple of
    // 4.
    EXPECT_EQ(bytes.size(), start + OdUInt32(size));
    EXPECT_EQ(expected, drawn(bytes));
  }
  // Before 2004 the polyline is broken into simpler records.
  OdBinaryData older;
  odDbRecordGrData(p.get(), older, 23);
  for (OdInt32 type : recordTypes(older)) EXPECT_NE(kGrLwPolyline, type);
}

TEST_F(GrDataPolyline, WithoutTheDwgStreamsOrUnderAMoveTheRecordIsNotUsed)
{
  OdDbPolylinePtr p = polyline();
  {
    // Version 29 and installed streams would allow the polyline record, so in this block the
    // moving recorder is the only reason for its absence. The block also ends the services' life
    // before the second half of the test.
    StreamServices services;
    OdGrDataTransformer moving(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
    moving.init(db, 29);
    moving.saveGraphics(p.get());
    OdBinaryData bytes;
    moving.finish(bytes);
    for (OdInt32 type : recordTypes(bytes)) EXPECT_NE(kGrLwPolyline, type);
  }
  // Streams still present after the block were not installed by it, so the case without streams
  // cannot be set up here.
  if (odDbProxyDwgStreamServices()) GTEST_SKIP() << "the DWG streams are installed for the whole program";
  OdBinaryData bytes;
  odDbRecordGrData(p.get(), bytes, 29);
  for (OdInt32 type : recordTypes(bytes)) EXPECT_NE(kGrLwPolyline, type);
}

TEST_F(GrDataPolyline, ADamagedRecordIsPassedOver)
{
  StreamServices services;
  OdDbPolylinePtr p = polyline();
  OdBinaryData good;
  odDbRecordGrData(p.get(), good, 29);
  // The record's fields cut after 3 bytes, the size and count kept consistent.
  OdBinaryData cut;
  {
    // Finds where the polyline record starts, in the same way as the test above, so that
    // everything before it can be copied unchanged.
    OdGrDataReader in(good.getPtr(), good.size());
    const std::vector<OdInt32> types = recordTypes(good);
    OdUInt32 start = 8;
    for (size_t i = 0; i + 1 < types.size(); ++i) {
      in.seek(start);
      start += OdUInt32(in.int32());
    }
    for (OdUInt32 i = 0; i < start; ++i) cut.append(good[i]);
    const OdUInt8 record[] = {18, 0, 0, 0, 33, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0};
    for (OdUInt8 b : record) cut.append(b);
    // Writes the new total into the first four bytes, low byte first: a total of 300 would give
    // 44, 1, 0, 0. The record count in the next four bytes stays right, as one record has replaced
    // one.
    const OdUInt32 total = cut.size();
    for (int i = 0; i < 4; ++i) cut[i] = OdUInt8(total >> (8 * i));
  }
  EXPECT_TRUE(drawn(cut).empty());
  // A byte count past the record's end stops the playback without a read past the bytes.
  OdBinaryData overrun = cut;
  // The appended record is 18 bytes long and its byte count starts at offset 8, so 10 bytes from
  // the end is the count's low byte. It goes from 3 to 127, far more than the record holds.
  overrun[overrun.size() - 10] = 0x7F;
  OdStaticRxObject<PlineLog> draw;
  const OdGrDataPlayInfo info = odGrDataPlay(overrun, &draw, db);
  EXPECT_TRUE(info.faulty);
}

TEST_F(GrDataPolyline, AProxyEntityOfAVersionHoldsTheEntityAndRestoresToIt)
{
  {
    // Runs before the services are installed, so the null result shows that a proxy cannot be made
    // without the streams.
    OdDbPolylinePtr p = polyline();
    EXPECT_TRUE(odDbCreateProxyEntityForVersion(p.get(), 27).isNull());  // no DWG streams
  }
  StreamServices services;
  // One version on each side of 2004, so the proxy's graphics are checked both as simpler records
  // and as the polyline record.
  for (OdInt32 version : {23, 27}) {
    SCOPED_TRACE(version);
    OdDbPolylinePtr p = polyline();
    p->setColorIndex(3);
    // The chain starts with the application name (1001), and the string (1000) that follows
    // belongs to that application.
    OdResBufPtr xdata = OdResBuf::newRb(1001);
    xdata->setString(OD_T("ACAD"));
    OdResBufPtr text = OdResBuf::newRb(1000);
    text->setString(OD_T("kept"));
    xdata->setNext(text.get());
    ASSERT_EQ(eOk, p->setXData(xdata.get()));
    // Taken while the polyline is open, because the pointer is released before the restored entity
    // is looked up.
    const OdDbObjectId id = p->objectId();
    OdDbProxyEntityPtr proxy = odDbCreateProxyEntityForVersion(p.get(), version, 4);
    ASSERT_FALSE(proxy.isNull());
    const OdProxyStuff* data = proxy->proxyStuff();
    EXPECT_EQ(OdDbPolyline::desc(), data->m_pOriginalClass.get());
    // The version sits in the low word and the last argument of the call in the high word: 27 with
    // 4 gives 27 + 262144 = 262171.
    EXPECT_EQ(OdUInt32(version) | (4u << 16), data->m_versionWord);
    EXPECT_GT(data->m_dataBits, 0u);
    EXPECT_EQ(3, proxy->colorIndex());
    EXPECT_EQ(p->layerId(), proxy->layerId());
    OdResBufPtr kept = proxy->xData(OD_T("ACAD"));
    ASSERT_FALSE(kept.isNull());
    ASSERT_FALSE(kept->next().isNull());
    EXPECT_EQ(OdString(OD_T("kept")), kept->next()->getString());
    // The graphics are the polyline's, recorded for the version.
    OdBinaryData recorded;
    odDbRecordGrData(p.get(), recorded, version);
    const OdBinaryData& held = OdDbEntityImpl::getImpl(proxy.get())->graphicsData();
    ASSERT_FALSE(held.isEmpty());
    // Compares what the two streams draw and not their bytes.
    EXPECT_EQ(drawn(recorded), drawn(held));

    // The proxy takes the polyline's place under the same id, and the restore then puts a polyline
    // back there. Both pointers are released along the way, so the id opened below leads to the
    // restored entity and not to one of these two.
    p->handOverTo(proxy.get(), true, true);
    p.release();
    ASSERT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
    proxy.release();
    OdDbPolylinePtr restored(dynamic_cast<OdDbPolyline*>(id.openObject().get()));
    ASSERT_FALSE(restored.isNull());
    EXPECT_EQ(3u, restored->numVerts());
    EXPECT_EQ(2.0, restored->elevation());
    EXPECT_EQ(3, restored->colorIndex());
  }
}

}  // namespace
