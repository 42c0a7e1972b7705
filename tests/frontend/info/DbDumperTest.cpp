// The information report on drawings made in memory: its sections by the flags, the entity
// dumps, and what bad input gives (erased and dangling objects, NaN, kit errors, an output
// that cannot be written).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimAssoc.h"
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/objects/OdDbDictionary.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "runtime/OdMemoryStream.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/modeler/OdDbAcAdPart.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbText.h"
#include "frontend/info/OdDbEntity_Dumper.h"
#include "frontend/info/info_report.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGePoint2d.h"
#include "info_report_support.h"
#include "../temp_folder.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/support/test_data.h"

namespace {
namespace dbDumperTestFile {

using infoReportSupport::ReportLine;
using infoReportSupport::reportLines;
using infoReportSupport::reportText;

// Builds small drawings in memory, writes the information report on them and checks the lines read
// back as keys and values. The fixture gives each test a fresh database; a test fills it through
// the helpers, which hand back object ids, and then reads either the whole report or the part of
// one entity, found by its handle. An entity therefore has to be appended before its dump can be
// looked up. Tests that need lines in the form of an entity header inside a dump read the whole
// report, because the entity helper stops at such lines.
class InfoReport : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The meter is silenced before the database is made, so that progress output does not mix with
    // the test's own.
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true);
  }

  // Appends the entity to model space and gives its id.
  OdDbObjectId add(OdDbEntity* entity)
  {
    // Model space is open for writing only while this smart pointer lives, which is until the
    // method returns.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    // The entity is not in a database yet, so the one whose defaults it takes is named here. This
    // runs after whatever the caller has set on the entity, and before the append that gives it
    // its id and handle.
    entity->setDatabaseDefaults(db.get());
    return space->appendEntity(entity);
  }

  OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record, const char16_t* name)
  {
    // Works for any symbol table whose id is given: the tests pass the text style table and the
    // block table. The record gets its name before it is added, since a symbol table looks its
    // records up by name.
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
    record->setName(OdString(name));
    return table->add(record);
  }

  // The lines of the entity's dump in a blocks report: from its header line to the next one.
  std::vector<ReportLine> entityLines(const OdDbObjectId& id, OdResult* error = nullptr)
  {
    // The report is written anew on each call, so the lines show the drawing as it is now and not
    // as it was at an earlier call. The error pointer is handed on to reportText and may be null.
    const std::vector<ReportLine> lines = reportLines(reportText(db.get(), kInfoBlocks, error));
    const std::string handle = to_utf8(infoHandleText(id));
    std::vector<ReportLine> out;
    bool inside = false;
    for (const ReportLine& line : lines) {
      // Each header line sets the flag again, so the header of another entity ends the copy. With
      // headers [2A], [2B], [2C] and the handle [2B], the lines from [2B] up to the one before
      // [2C] are taken. For the last entity the copy runs to the end of the report, and for a
      // handle that is not there the result is empty.
      if (infoReportSupport::isEntityHeader(line)) inside = line.value == handle;
      if (inside) out.push_back(line);
    }
    return out;
  }

  // Gives the handle in the form in which the report writes it as a value: upper case hexadecimal
  // without leading zeros, in brackets. A handle of 0x2A becomes [2A].
  static OdString infoHandleText(const OdDbObjectId& id)
  {
    // Sixteen digits, two brackets and the closing zero take 19 characters at most, so 32 hold any
    // 64-bit handle.
    char text[32];
    std::snprintf(text, sizeof text, "[%llX]", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
    OdString out;
    out = text;
    return out;
  }

  // Gives the value of the first line with the key and skips section lines. Where a key repeats,
  // as Start Point does in a hatch's edges, the later ones have to be read by walking the lines. A
  // missing key gives "(absent)", which keeps it apart from a line with an empty value.
  static std::string valueOf(const std::vector<ReportLine>& lines, const std::string& key)
  {
    for (const ReportLine& line : lines)
      if (!line.section && line.key == key) return line.value;
    return "(absent)";
  }

  // The kit is declared before the database, so it is destroyed after it. The database comes from
  // the kit's host and must not outlive it; keep the two members in this order.
  FrontEndKit kit;
  OdDbDatabasePtr db;
};

TEST_F(InfoReport, FlagsSelectTheSectionsInTheirOrder)
{
  // Zero and these four bits select no section when given by themselves, so the report is empty,
  // without even a section line.
  for (int flags : {0, 0x2, 0x8, 0x8000, 0x10000})
    EXPECT_EQ("", reportText(db.get(), flags)) << std::hex << flags;

  bool wellFormed = false;
  const std::vector<ReportLine> header = reportLines(reportText(db.get(), kInfoHeader), &wellFormed);
  EXPECT_TRUE(wellFormed);
  ASSERT_FALSE(header.empty());
  EXPECT_TRUE(header[0].section);
  EXPECT_EQ("Header", header[0].key);
  // Filename and Filepath are absent for a drawing without a file: Version is " file." alone.
  EXPECT_EQ(" file.", valueOf(header, "Version"));
  EXPECT_EQ("(absent)", valueOf(header, "Filename"));
  std::vector<std::string> variables;
  bool afterDates = false;
  for (size_t i = 1; i < header.size(); ++i) {
    EXPECT_FALSE(header[i].section);
    if (afterDates) variables.push_back(header[i].key);
    if (header[i].key == "TDUPDATE") afterDates = true;
  }
  // The number, the sorted order and the two ends together pin the list of variables: one that is
  // added, dropped or written out of order shows up here.
  EXPECT_EQ(151u, variables.size());
  EXPECT_TRUE(std::is_sorted(variables.begin(), variables.end()));
  EXPECT_EQ("ANGBASE", variables.front());
  EXPECT_EQ("WORLDVIEW", variables.back());
  // An empty text is written as two quotes and a missing name as Null, so neither leaves the value
  // empty.
  EXPECT_EQ("\"\"", valueOf(header, "DIMAPOST"));
  EXPECT_EQ("Null", valueOf(header, "UCSNAME"));

  const std::vector<ReportLine> both = reportLines(reportText(db.get(), kInfoHeader | kInfoProjection));
  ASSERT_FALSE(both.empty());
  // The projection's section line is the last line of the report, so the header comes first and
  // nothing follows the projection's title in this drawing.
  EXPECT_TRUE(both.back().section);
  EXPECT_EQ("Projection", both.back().key);

  const std::vector<ReportLine> layers = reportLines(reportText(db.get(), kInfoLayers));
  ASSERT_FALSE(layers.empty());
  EXPECT_FALSE(layers[0].section) << "the layer section has no section line";
  EXPECT_EQ("Name", layers[0].key);
  EXPECT_EQ("0", layers[0].value);
  // Xref dependent is false for layer 0, and then there is no Resolved line.
  EXPECT_EQ("false", valueOf(layers, "Xref dependent"));
  EXPECT_EQ("(absent)", valueOf(layers, "Resolved"));
}

TEST_F(InfoReport, TheStandardDimensionStyleShowsTheHeadersDimensionVariables)
{
  const std::vector<ReportLine> header = reportLines(reportText(db.get(), kInfoHeader));
  const std::vector<ReportLine> styles = reportLines(reportText(db.get(), kInfoDimStyles));
  ASSERT_FALSE(styles.empty());
  EXPECT_EQ("Name", styles[0].key);
  std::vector<std::pair<std::string, std::string>> fromHeader, fromStyle;
  // Only the first three characters are compared, so each header variable that begins with DIM is
  // taken, in the report's order.
  for (const ReportLine& line : header)
    if (line.key.compare(0, 3, "DIM") == 0) fromHeader.emplace_back(line.key, line.value);
  for (const ReportLine& line : styles) {
    // Xref dependent closes the first record's lines. Stopping there keeps the variables of any
    // further style out of the comparison.
    if (line.key == "Xref dependent") break;
    if (line.key.compare(0, 3, "DIM") == 0) fromStyle.emplace_back(line.key, line.value);
  }
  // The number is checked as well as the equality below, since two empty lists would be equal too.
  // The equality covers names, values and order.
  EXPECT_EQ(63u, fromStyle.size());
  EXPECT_EQ(fromHeader, fromStyle);
}

TEST_F(InfoReport, ViewportAndViewRecordsEndWithTheirViewData)
{
  const std::vector<ReportLine> vports = reportLines(reportText(db.get(), kInfoViewports));
  ASSERT_FALSE(vports.empty());
  EXPECT_EQ("*Active", vports[0].value);
  // Counted from the end of the report: the last record's view data closes with the twist angle,
  // and one more line, Xref dependent, follows it.
  EXPECT_EQ("Twist Angle", vports[vports.size() - 2].key);
  EXPECT_EQ("Xref dependent", vports.back().key);
}

// A proxy of the older mechanical application's parts ("AcAdPart", exactly) shows its solid as
// SAT text of version 400, shortened to 40 characters; a proxy of another class (the same name
// in other case) has no such line.
TEST_F(InfoReport, AnAcAdPartProxyShowsItsSolidAsSatText)
{
  // Makes a proxy that carries a sheet body in its data, under the given class name. Both proxies
  // of the test get the same data, so the name is all that tells them apart for the report.
  const auto part = [](const OdChar* className) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    OdProxyStuff* record = proxy->proxyStuff();
    record->m_pOriginalClass = OdProxyClass::create(className, OD_T("ACAD_PART"), OD_T("Parts"), 0, true).get();
    record->m_versionWord = 25;
    const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
    // An ASSERT returns without a value, which does not compile in a function that returns a
    // proxy. Hence an EXPECT that records the failure and a return of its own.
    EXPECT_NE(nullptr, services);
    if (!services) return proxy;
    // Attaching takes over the reference that the new filer already has. Without kOdRxObjAttach a
    // further one would be added and the filer would not be freed.
    OdSmartPtr<OdDbDwgFiler> filer(services->createProxyFiler(nullptr, record), kOdRxObjAttach);
    // The order matters: the filer is opened on the record's data, the body is written through it,
    // and ending it fills in m_dataBits, the size that belongs to that data.
    services->openProxyFilerForWrite(filer.get(), record->m_data, nullptr);
    odDbWriteAcisBlock(filer.get(), OdDbAcisBlock{true, false, acisGeneratedSheet(1, 1), {}});
    services->endProxyFiler(filer.get(), &record->m_dataBits, nullptr);
    return proxy;
  };
  OdDbProxyEntityPtr partProxy = part(u"AcAdPart");
  std::string sat;
  ASSERT_TRUE(odDbAcAdPartSatText(partProxy.get(), sat));
  // The text has to be longer than 40 characters, or the report would have nothing to shorten and
  // the comparison below would not fit.
  ASSERT_LT(40u, sat.size());
  const OdDbObjectId partId = add(partProxy.get());
  const OdDbObjectId otherId = add(part(u"ACADPART").get());
  const std::string report = reportText(db.get(), kInfoBlocks);
  const std::string key = "AD_PART SAT file=";
  const size_t at = report.find(key);
  ASSERT_NE(std::string::npos, at) << report;
  // The value is the first 37 characters and "...", its line breaks in caret form (one line).
  std::string head;
  // The cut comes before the caret form: 37 characters of the raw text are taken, and each line
  // break among them then grows to two. With one CR and LF pair in the cut, the head is 39
  // characters long.
  for (char c : sat.substr(0, 37)) head += c == '\r' ? std::string("^M") : c == '\n' ? std::string("^J") : std::string(1, c);
  // The 5 further characters are the three dots and the CR and LF that end the line.
  EXPECT_EQ(head + "...\r\n", report.substr(at + key.size(), head.size() + 5));
  EXPECT_EQ(std::string::npos, report.find(key, at + 1)) << "only the part's proxy has the line";
  EXPECT_EQ("AcAdPart", valueOf(entityLines(partId), "Proxy OriginalClassName"));
  EXPECT_EQ("ACADPART", valueOf(entityLines(otherId), "Proxy OriginalClassName"));
}

TEST_F(InfoReport, EntitiesAreDumpedByTheirClassesDumpers)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(2);
  const OdDbObjectId circleId = add(circle.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = add(line.get());
  OdDbTextPtr text = OdDbText::createObject();
  const OdDbObjectId textId = add(text.get());
  OdDbTracePtr trace = OdDbTrace::createObject();
  // The corners are (0,0), (1,2), (2,4) and (3,6), all different, so a dump that mixed up their
  // order would not match below.
  for (int i = 0; i < 4; ++i) trace->setPointAt(i, OdGePoint3d(i, 2 * i, 0));
  const OdDbObjectId traceId = add(trace.get());
  // The temporary smart pointer lives to the end of the statement, so the leader is appended
  // before it lets go.
  const OdDbObjectId leaderId = add(OdDbMLeader::createObject().get());

  const std::vector<ReportLine> c = entityLines(circleId);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ("<AcDbCircle>", c[0].key);
  EXPECT_EQ("[1.0 2.0 0.0]", valueOf(c, "Center"));
  EXPECT_EQ("2.0", valueOf(c, "Radius"));
  // The diameter is not set anywhere: it follows from the radius, 2 times 2.0.
  EXPECT_EQ("4.0", valueOf(c, "Diameter"));
  EXPECT_EQ("true", valueOf(c, "Closed"));
  EXPECT_EQ("0", valueOf(c, "Layer"));

  // A line ends with the common entity data: no curve lines.
  const std::vector<ReportLine> l = entityLines(lineId);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ("Normal", l[1].key);
  EXPECT_EQ("Thickness", l[2].key);
  EXPECT_EQ("(absent)", valueOf(l, "Start Point"));

  const std::vector<ReportLine> t = entityLines(textId);
  EXPECT_EQ("\"\"", valueOf(t, "Text String"));
  EXPECT_EQ("Standard", valueOf(t, "Text Style"));

  // A trace: its four corners, as a 2D solid's, and no graphics.
  const std::vector<ReportLine> r = entityLines(traceId);
  ASSERT_GE(r.size(), 5u);
  EXPECT_EQ("<AcDbTrace>", r[0].key);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ("Point " + std::to_string(i), r[size_t(i + 1)].key);
    EXPECT_EQ("[" + std::to_string(i) + ".0 " + std::to_string(2 * i) + ".0 0.0]", r[size_t(i + 1)].value);
  }
  // Looks for the section line that opens an entity's graphics. The lines passed in stop at the
  // next entity's header, so the graphics of a neighbour do not count.
  auto drawn = [](const std::vector<ReportLine>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const ReportLine& line) { return line.section && line.key == "WorldDraw()"; });
  };
  EXPECT_FALSE(drawn(r));
  // A class without a dumper of its own is described by its graphics under a section line.
  EXPECT_TRUE(drawn(entityLines(leaderId)));
}

// A hatch's lines: its pattern, seed points and each loop in its own form (a polyline loop's
// vertices and bulges, an edge loop's edges by kind with their own values), then a gradient's.
TEST_F(InfoReport, AHatchShowsItsPatternSeedsAndEveryLoopInItsForm)
{
  const double kPi = 3.141592653589793;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  const OdDbObjectId id = add(hatch.get());  // a predefined pattern's lines come from the database's host
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"ANSI31"));
  hatch->setPatternAngle(kPi / 4);
  hatch->setPatternScale(2.5);
  hatch->setHatchStyle(OdDbHatch::kOuter);
  hatch->appendSeedPoint(OdGePoint2d(1, 1));
  hatch->appendSeedPoint(OdGePoint2d(7, 2));
  OdArray<OdGePoint2d> vertices;
  vertices.append(OdGePoint2d(0, 0));
  vertices.append(OdGePoint2d(10, 0));
  // The bulges appended below go with the vertices by index. Bulge 1 belongs to the segment from
  // (10,0) to (10,5), which makes that side a half circle; the other two sides stay straight. The
  // gradient further down uses the same vertices again, without bulges.
  vertices.append(OdGePoint2d(10, 5));
  OdArray<double> bulges;
  bulges.append(0.0);
  bulges.append(1.0);
  bulges.append(0.0);
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, bulges));
  OdArray<OdGeCurve2d*> edges;  // the hatch takes them over
  edges.append(new OdGeLineSeg2d(OdGePoint2d(20, 0), OdGePoint2d(30, 0)));
  // The arc runs from (30,0) over to (20,0), where the segment above starts, so the two edges
  // close the loop.
  edges.append(new OdGeCircArc2d(OdGePoint2d(25, 0), 5.0, 0.0, kPi, OdGeVector2d::kXAxis, false));
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kDefault, edges));
  // Drops this test's own pointer to the hatch. From here on it is reached through its id.
  hatch.release();

  const std::vector<ReportLine> h = entityLines(id);
  ASSERT_FALSE(h.empty());
  EXPECT_EQ("<AcDbHatch>", h[0].key);
  EXPECT_EQ("kOuter", valueOf(h, "Hatch Style"));
  EXPECT_EQ("true", valueOf(h, "Is Hatch"));
  EXPECT_EQ("false", valueOf(h, "Is Gradient"));
  EXPECT_EQ("kPreDefined", valueOf(h, "Pattern Type"));
  EXPECT_EQ("ANSI31", valueOf(h, "Pattern Name"));
  EXPECT_EQ("false", valueOf(h, "Solid Fill"));
  EXPECT_EQ("45.0d", valueOf(h, "Pattern Angle"));
  EXPECT_EQ("2.5", valueOf(h, "Pattern Scale"));
  EXPECT_EQ("2", valueOf(h, "Seed points"));
  EXPECT_EQ("[1.0 1.0]", valueOf(h, "Seed point 0"));
  EXPECT_EQ("[7.0 2.0]", valueOf(h, "Seed point 1"));
  EXPECT_EQ("2", valueOf(h, "Loops"));
  EXPECT_EQ("kExternal | kPolyline", valueOf(h, "Loop 0"));
  EXPECT_EQ("[10.0 0.0]", valueOf(h, "Vertex 1"));
  EXPECT_EQ("1.0", valueOf(h, "Bulge 1"));
  // The angle of an arc is four times the arctangent of its bulge: for 1.0 that is 4 times 45
  // degrees.
  EXPECT_EQ("180.0d", valueOf(h, "Bulge angle 1"));  // a bulge of 1 is a half circle
  EXPECT_EQ("kDefault", valueOf(h, "Loop 1"));
  // The edges in order: the segment's lines, then the arc's centre, radius and angles.
  std::vector<std::string> edgeLines;
  bool inEdges = false;
  // Collects what stands between the Loop 1 line and the first line that belongs to the loop or
  // hatch again. Both edges have Start Point, End Point and Closed lines, so a lookup by key would
  // find only the segment's; the whole run is compared instead.
  for (const ReportLine& line : h) {
    if (line.key == "Loop 1") inEdges = true;
    else if (inEdges && (line.key == "Elevation" || line.key == "Associated objects")) break;
    else if (inEdges) edgeLines.push_back(line.key + "=" + line.value);
  }
  // The arc's end points are derived from its centre (25,0) and radius 5: at 0 degrees x is 25 + 5
  // = 30, at 180 degrees it is 25 - 5 = 20.
  const std::vector<std::string> expected = {
      "Edge 0=kLineSeg2d",       "Start Point=[20.0 0.0]", "End Point=[30.0 0.0]",  "Closed=false",
      "Edge 1=kCircArc2d",       "Center=[25.0 0.0]",      "Radius=5.0",            "Start Angle=0.0d",
      "End Angle=180.0d",        "Clockwise=false",        "Start Point=[30.0 0.0]", "End Point=[20.0 0.0]",
      "Closed=false"};
  EXPECT_EQ(expected, edgeLines);

  // A gradient: its name, angle, shift and two colours at their positions.
  OdDbHatchPtr gradient = OdDbHatch::createObject();
  const OdDbObjectId gradientId = add(gradient.get());
  gradient->setHatchObjectType(OdDbHatch::kGradientObject);
  gradient->setGradient(OdDbHatch::kPreDefinedGradient, OdString(u"CYLINDER"));
  gradient->setGradientAngle(kPi / 2);
  gradient->setGradientShift(0.25);
  OdCmColor colors[2];
  colors[0].setColorIndex(1);
  colors[1].setColorIndex(5);
  const double positions[2] = {0.0, 1.0};
  // The count has to match both arrays. The positions come back in the report as Interpolation 0
  // and 1.
  gradient->setGradientColors(2, colors, positions);
  ASSERT_EQ(eOk, gradient->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>()));
  gradient.release();
  const std::vector<ReportLine> g = entityLines(gradientId);
  EXPECT_EQ("kGradientObject", valueOf(g, "Hatch Object Type"));
  EXPECT_EQ("true", valueOf(g, "Is Gradient"));
  EXPECT_EQ("CYLINDER", valueOf(g, "Gradient Name"));
  EXPECT_EQ("90.0d", valueOf(g, "Gradient Angle"));
  EXPECT_EQ("0.25", valueOf(g, "Gradient Shift"));
  EXPECT_EQ("0.0", valueOf(g, "Interpolation 0"));
  EXPECT_EQ("1.0", valueOf(g, "Interpolation 1"));
  EXPECT_EQ("(absent)", valueOf(g, "Bulge 0"));  // a polyline loop without bulges
  EXPECT_EQ("[10.0 5.0]", valueOf(g, "Vertex 2"));
}

TEST_F(InfoReport, ClassLinesOfPointsPolylinesAndFaces)
{
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setXAxisAngle(3.141592653589793 / 2);
  const OdDbObjectId pointId = add(point.get());
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  polyline->addVertexAt(1, OdGePoint2d(2, 0), 0.0);
  const OdDbObjectId polylineId = add(polyline.get());
  OdDbFacePtr face = OdDbFace::createObject();
  face->setVertexAt(1, OdGePoint3d(1, 0, 0));
  face->setVertexAt(2, OdGePoint3d(1, 1, 0));
  // The last two corners coincide and corner 0 keeps its starting place, so the face is a triangle
  // stored with four corners.
  face->setVertexAt(3, OdGePoint3d(1, 1, 0));
  const OdDbObjectId faceId = add(face.get());

  const std::vector<ReportLine> p = entityLines(pointId);
  ASSERT_GE(p.size(), 5u);
  EXPECT_EQ("<AcDbPoint>", p[0].key);
  EXPECT_EQ("Position", p[1].key);
  EXPECT_EQ("ECS Rotation", p[2].key);
  EXPECT_EQ("90.0d", p[2].value);
  EXPECT_EQ("Normal", p[3].key);
  EXPECT_EQ("Thickness", p[4].key);

  // A polyline with bulges writes "Bulge" for every vertex and "Bulge Angle" for arcs only (the
  // last vertex of an open polyline starts no segment).
  std::vector<std::string> keys;
  // The prefix takes both the Bulge and the Bulge Angle lines. All kept lines go into one list, so
  // their order is checked too: Bulge Angle has to follow the Bulge of vertex 0 and to be missing
  // after that of vertex 1.
  for (const ReportLine& line : entityLines(polylineId))
    if (line.key.compare(0, 5, "Bulge") == 0 || line.key == "Segment Type" || line.key == "Constant Width")
      keys.push_back(line.key + "=" + line.value);
  const std::vector<std::string> expected = {"Constant Width=0.0", "Segment Type=kArc", "Bulge=1.0",
                                             "Bulge Angle=180.0d", "Segment Type=kPoint", "Bulge=0.0"};
  EXPECT_EQ(expected, keys);

  // A triangle still has four corners and four edge lines.
  int corners = 0, edges = 0;
  for (const ReportLine& line : entityLines(faceId)) {
    // A corner's key ends with a space, which tells it from other keys that begin with "Vertex ".
    // The last character is looked at only after the prefix has matched, so the key is not empty
    // there. Each comparison adds 1 or 0.
    corners += line.key.compare(0, 7, "Vertex ") == 0 && line.key.back() == ' ';
    edges += line.key.compare(0, 5, "Edge ") == 0;
  }
  EXPECT_EQ(4, corners);
  EXPECT_EQ(4, edges);
}

TEST_F(InfoReport, AnErasedTextStyleShowsErased)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  const OdDbObjectId styleId = addRecord(db->getTextStyleTableId(), style.get(), u"Gone");
  OdDbTextPtr text = OdDbText::createObject();
  const OdDbObjectId textId = add(text.get());
  {
    // The text is opened in a block of its own, so that it is closed again before the style is
    // erased and the report is written.
    OdDbTextPtr open = OdDbText::castFrom(textId.openObject(OdDbObject::kForWrite).get());
    // The style is set after add, whose setDatabaseDefaults has then already run and cannot put
    // another one in its place.
    open->setTextStyle(styleId);
  }
  // The text keeps the id of the erased record. The report must show that in the value and still
  // end with eOk.
  styleId.openObject(OdDbObject::kForWrite)->erase(true);
  OdResult error = eOk;
  const std::vector<ReportLine> t = entityLines(textId, &error);
  EXPECT_EQ(eOk, error);
  EXPECT_EQ("Erased", valueOf(t, "Text Style"));
}

TEST_F(InfoReport, ADanglingIdShowsErased)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OdString(u"before"));
  const OdDbObjectId textId = add(text.get());
  // An id of a handle no object has.
  const OdDbObjectId dangling = db->idFromHandle(OdDbHandle(0xFFFFF0), true);
  // The id itself must exist, with no object behind it: a null id would be a different case from a
  // reference that leads nowhere.
  ASSERT_FALSE(dangling.isNull());
  {
    OdDbTextPtr open = OdDbText::castFrom(textId.openObject(OdDbObject::kForWrite).get());
    open->setTextStyle(dangling);
  }
  OdResult error = eOk;
  const std::vector<ReportLine> t = entityLines(textId, &error);
  EXPECT_EQ(eOk, error);
  EXPECT_EQ("before", valueOf(t, "Text String"));
  EXPECT_EQ("Erased", valueOf(t, "Text Style"));
}

TEST_F(InfoReport, AnObjectOfTheWrongClassEndsItsEntityWithTheLinesWrittenSoFar)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
  const OdDbObjectId dimensionId = add(dimension.get());
  {
    // Its block is a layer.
    OdDbRotatedDimensionPtr open = OdDbRotatedDimension::castFrom(dimensionId.openObject(OdDbObject::kForWrite).get());
    open->setBlockId(db->getLayerZeroId(), false);
  }
  OdResult error = eOk;
  const std::vector<ReportLine> d = entityLines(dimensionId, &error);
  EXPECT_EQ(eOk, error) << "the report goes on";
  // The header and at least one more line. The lines written before the error stay in the report.
  ASSERT_LE(2u, d.size());
  EXPECT_EQ("<AcDbRotatedDimension>", d.front().key);
  // Its lines end with "Not Read" (the blocks after it follow).
  const auto notRead = std::find_if(d.begin(), d.end(), [](const ReportLine& l) { return l.key == "Not Read"; });
  ASSERT_NE(d.end(), notRead);
  // Finding the text at position 0 means that the value begins with it. Only the error's number in
  // brackets is compared, not the words after it.
  EXPECT_EQ(0u, notRead->value.find("(" + std::to_string(int(eNotThatKindOfClass)) + ") ")) << notRead->value;
  EXPECT_EQ("Dimension Text", (notRead - 1)->key) << "the line before is the one before the block name";
}

// A dimension's associativity object, in its extension dictionary: the object's own lines, a block
// per point reference up to the first empty slot, a block per chained last point reference with
// the next index, and each path's entities by class and handle.
TEST_F(InfoReport, DimensionAssociativityShowsItsPointReferencesAndTheirPaths)
{
  const OdDbObjectId lineId = add(OdDbLine::createObject().get());
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
  const OdDbObjectId dimensionId = add(dimension.get());
  // Mode and subentity index differ from call to call while the rest is the same, so the three
  // blocks in the report can be told apart and a swapped one is noticed.
  auto reference = [&](OdInt32 mode, OdInt32 subentIndex) {
    OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
    ref->setOsnapMode(mode);
    ref->setNearOsnap(0.25);
    ref->setOsnapPoint(OdGePoint3d(1, 2, 3));
    OdDbOsnapPointRef::PointRefEntity path;
    path.objectIds.push_back(lineId);
    path.subentType = 2;
    path.subentIndex = subentIndex;
    ref->setMainEntity(path);
    return ref;
  };
  auto attach = [&](bool withFirst) {
    OdDbRotatedDimensionPtr open = OdDbRotatedDimension::castFrom(dimensionId.openObject(OdDbObject::kForWrite).get());
    // The helper runs twice on the same dimension, so the extension dictionary is made only the
    // first time. The second run stores its object under the same key, in place of the first.
    if (open->extensionDictionary().isNull()) open->createExtensionDictionary();
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(open->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
    assoc->setDimensionId(dimensionId);
    assoc->setRotatedType(1);
    if (withFirst) assoc->setPointRef(0, reference(1, 1).get());
    // Slot 1 gets a reference that has another one chained to it as its last point. In the report,
    // slot 0 has index 0, slot 1 has index 1 and the chained one, which has no slot, gets 2.
    OdDbOsnapPointRefPtr second = reference(2, 2);
    second->setLastPointRef(reference(3, 3).get());
    assoc->setPointRef(1, second.get());
    dictionary->setAt(OdString(u"ACAD_DIMASSOC"), assoc.get());
  };
  attach(true);
  // A path's entity line has the form of an entity's header line: the whole report is read.
  std::vector<ReportLine> d = reportLines(reportText(db.get(), kInfoBlocks));
  auto from = std::find_if(d.begin(), d.end(), [](const ReportLine& l) { return l.key == "<AcDbDimAssoc>"; });
  ASSERT_NE(from, d.end());
  std::vector<std::pair<std::string, std::string>> got;
  // The limit of 33 is the length of the expected list: 4 lines of the object itself and blocks of
  // 10, 9 and 10 lines. What follows in the report is left out.
  for (auto it = from; it != d.end() && got.size() < 33; ++it) got.emplace_back(it->key, it->value);
  const std::string line = to_utf8(infoHandleText(lineId));
  // The middle block is one line shorter: where the others say that the last point is Null, its
  // chained reference follows as a block. The second pair of index and type in each block, 0 and
  // kNullSubentType, stays at that because the helper fills in the main entity alone.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"<AcDbDimAssoc>", "ACAD_DIMASSOC"}, {"Associative", "???"}, {"TransSpatial", "false"},
      {"Rotated Type", "kParallel"},
      {"<OdDbOsnapPointRef>", "0"}, {"Osnap Mode", "kOsModeEnd"}, {"Near Osnap", "0.25"},
      {"Osnap Point", "[1.0 2.0 3.0]"}, {"Subentity Index", "1"}, {"Subentity Type", "kEdgeSubentType"},
      {"<AcDbLine>", line}, {"Subentity Index", "0"}, {"Subentity Type", "kNullSubentType"},
      {"Last Point Referenced", "Null"},
      {"<OdDbOsnapPointRef>", "1"}, {"Osnap Mode", "kOsModeMid"}, {"Near Osnap", "0.25"},
      {"Osnap Point", "[1.0 2.0 3.0]"}, {"Subentity Index", "2"}, {"Subentity Type", "kEdgeSubentType"},
      {"<AcDbLine>", line}, {"Subentity Index", "0"}, {"Subentity Type", "kNullSubentType"},
      {"<OdDbOsnapPointRef>", "2"}, {"Osnap Mode", "kOsModeCen"}, {"Near Osnap", "0.25"},
      {"Osnap Point", "[1.0 2.0 3.0]"}, {"Subentity Index", "3"}, {"Subentity Type", "kEdgeSubentType"},
      {"<AcDbLine>", line}, {"Subentity Index", "0"}, {"Subentity Type", "kNullSubentType"},
      {"Last Point Referenced", "Null"}};
  EXPECT_EQ(expected, got);

  // With slot 0 empty no reference block is written.
  attach(false);
  // The new report replaces the lines, so the iterators into the old ones must not be used from
  // here on.
  d = reportLines(reportText(db.get(), kInfoBlocks));
  // Slot 1 and its chained reference are filled this time too, but the walk ends at the empty slot
  // 0 before it gets to them.
  EXPECT_EQ(0, std::count_if(d.begin(), d.end(), [](const ReportLine& l) { return l.key == "<OdDbOsnapPointRef>"; }));
}

// A clipped reference: the filter's own header line, its definition and one line per point; an
// unclipped one ends with its entity data and attributes.
TEST_F(InfoReport, AClippedBlockReferenceShowsItsClipFilter)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  const OdDbObjectId blockId = addRecord(db->getBlockTableId(), block.get(), u"B");
  auto reference = [&] {
    OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(blockId);
    return add(made.get());
  };
  // Both references show the same block, so the clip is the one difference between them.
  const OdDbObjectId plain = reference(), clipped = reference();
  OdDbObjectId filterId;
  {
    OdDbBlockReferencePtr open = OdDbBlockReference::castFrom(clipped.openObject(OdDbObject::kForWrite).get());
    open->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(open->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr filters = OdDbDictionary::createObject();
    // The new dictionary goes into the extension dictionary first and the filter into it
    // afterwards, so each object has an owner in the database when the next is put in. The last
    // setAt gives the filter's id, which its header line must show.
    extension->setAt(OdString(u"ACAD_FILTER"), filters.get());
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    filterId = filters->setAt(OdString(u"SPATIAL"), filter.get());
    OdGePoint2dArray points;
    points.append(OdGePoint2d(-1, -1));
    points.append(OdGePoint2d(2, -1));
    points.append(OdGePoint2d(-1, 2));
    // The numbers are the elevation, 0.5, and the front clip distance, 3.0. There is no back
    // plane: kNoPlane comes out in the report as 1.0000E+300.
    filter->defineClip(points, OdGeVector3d(0, 0, 1), 0.5, 3.0, OdDbSpatialFilter::kNoPlane, true);
  }
  // The filter's header line has the form of an entity's: the whole report is read.
  std::vector<ReportLine> d = reportLines(reportText(db.get(), kInfoBlocks));
  auto at = std::find_if(d.begin(), d.end(), [](const ReportLine& l) { return l.key == "<AcDbSpatialFilter>"; });
  ASSERT_NE(at, d.end());
  EXPECT_EQ(to_utf8(infoHandleText(filterId)), at->value);
  // A reverse iterator made from an iterator points at the element before it, so this search goes
  // back from the filter's line to the nearest entity header. That must be the clipped reference,
  // which shows that the filter is written among its lines.
  ASSERT_EQ(to_utf8(infoHandleText(clipped)), std::find_if(std::make_reverse_iterator(at), d.rend(), [](const ReportLine& l) {
                                                 return infoReportSupport::isEntityHeader(l);
                                               })->value);
  std::vector<std::pair<std::string, std::string>> got;
  // The filter's own header is stepped over first. Then come five lines of the definition and one
  // for each of the three points, 8 in all.
  for (++at; at != d.end() && got.size() < 8; ++at) got.emplace_back(at->key, at->value);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Normal", "[0.0 0.0 1.0]"}, {"Elevation", "0.5"}, {"Front Clip Distance", "3.0"},
      {"Back Clip Distance", "1.0000E+300"}, {"Enabled", "true"}, {"Clip point 0", "[-1.0 -1.0]"},
      {"Clip point 1", "[2.0 -1.0]"}, {"Clip point 2", "[-1.0 2.0]"}};
  EXPECT_EQ(expected, got);
  d = entityLines(plain);
  EXPECT_EQ(0, std::count_if(d.begin(), d.end(), [](const ReportLine& l) { return l.key == "<AcDbSpatialFilter>"; }));
}

// The measurement as the dimension formats it, with its override and its format codes as they
// come; none before it is measured.
TEST_F(InfoReport, AMeasuredDimensionShowsItsFormattedMeasurement)
{
  struct Case { double measurement; const char16_t* override_; const char* expected; };
  // The measurement is written with four decimals, and "<>" in the override stands for it: 2.5
  // with "<> mm" gives "2.5000 mm". A measurement of -1 stands for a dimension not yet measured,
  // and then the line is missing.
  const Case cases[] = {{10.0, u"", "\\A1;10.0000"}, {2.5, u"<> mm", "\\A1;2.5000 mm"}, {-1.0, u"", "(absent)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measurement);
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine2Point(OdGePoint3d(c.measurement, 0, 0));
    dimension->setMeasurement(c.measurement);
    dimension->setDimensionText(OdString(c.override_));
    const std::vector<ReportLine> d = entityLines(add(dimension.get()));
    EXPECT_EQ(c.expected, valueOf(d, "Formatted Measurement"));
  }
}

// The dumpers are attached once at a time: a second initialise fails with 312 and leaves the
// first one working; a pair of initialise and uninitialise can follow another.
TEST_F(InfoReport, TheDumpersAreAttachedOnceAtATime)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = add(line.get());
  // Dumps the line straight to a file, without the report around it, and looks for the class name
  // in the header. That name is there only if the line's dumper did the work.
  auto lineDumped = [&] {
    const std::string text = infoReportSupport::writtenText([&](FILE* file) { DbDumper().dumpEntity(lineId, file); });
    return text.find("<AcDbLine>=") != std::string::npos;
  };
  {
    ExProtocolExtension first;
    first.initialize();
    ExProtocolExtension second;
    try {
      second.initialize();
      ADD_FAILURE() << "a second initialise went through";
    } catch (const OdError& e) {
      EXPECT_EQ(312, int(e.code()));
    }
    // Checked while the second object still exists, so it shows that the failed attempt has not
    // taken away what the first one attached.
    EXPECT_TRUE(lineDumped());
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // There is no call to uninitialise here: the object's end at the close of each round detaches
    // the dumpers. If it did not, the next initialise would fail with 312, as above.
    ExProtocolExtension each;
    each.initialize();
    EXPECT_TRUE(lineDumped());
  }
}

TEST_F(InfoReport, NanAndInfiniteValuesShowAsSuchAndNeverCrash)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(std::numeric_limits<double>::quiet_NaN(), 0, 0));
  line->setThickness(std::numeric_limits<double>::infinity());
  const OdDbObjectId lineId = add(line.get());
  OdResult error = eOk;
  const std::vector<ReportLine> l = entityLines(lineId, &error);
  // For the NaN in the end point the check is that the report still ends with eOk; the infinite
  // thickness is also compared as text.
  EXPECT_EQ(eOk, error);
  EXPECT_EQ("INF", valueOf(l, "Thickness"));
}

// An entity whose dump raises a kit error (a dimension whose block is a layer, an OLE frame whose
// document is no compound file) ends its lines with "Not Read" and the error; the report goes on
// with the next entity and counts the parts it could not read.
TEST_F(InfoReport, AnEntityTheReportCannotReadIsNamedInItsPlace)
{
  TempFolder folder{"inforeport"};
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  const OdDbObjectId dimensionId = add(dimension.get());
  {
    OdDbRotatedDimensionPtr open = OdDbRotatedDimension::castFrom(dimensionId.openObject(OdDbObject::kForWrite).get());
    open->setBlockId(db->getLayerZeroId(), false);
  }
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0),
                                  OdGePoint3d(10, 10, 0)};
  frame->setPosition(corners);
  // The text has 19 characters and the zeros fill it up to 512 bytes, the size of a compound
  // file's header. The document is thus long enough to be read as one and is turned down for its
  // content.
  const std::string document = "NOT A COMPOUND FILE" + std::string(493, '\0');
  OdMemoryStreamPtr bytes = OdMemoryStream::createNew(1024);
  bytes->putBytes(document.data(), OdUInt32(document.size()));
  // Writing has left the stream at its end; it has to be back at the start for the frame to read
  // the document from it.
  bytes->rewind();
  frame->setCompoundDocument(OdUInt32(document.size()), bytes.get());
  add(frame.get());
  OdDbCirclePtr after = OdDbCircle::createObject();
  after->setRadius(7);
  add(after.get());
  const std::string output = folder.path + "report.txt";
  // The result counts the parts that could not be read: the dimension and the frame. The circle,
  // added after them, does not count.
  EXPECT_EQ(2, write_info_report(db.get(), output, kInfoHeader | kInfoBlocks, &kit.system()));
  const std::string written = mc_read_file(output);
  EXPECT_EQ(0u, written.find("[Header]\r\n"));
  const std::size_t dimensionAt = written.find("<AcDbRotatedDimension>=");
  const std::size_t frameAt = written.find("<AcDbOle2Frame>=");
  ASSERT_NE(std::string::npos, dimensionAt);
  ASSERT_NE(std::string::npos, frameAt);
  EXPECT_NE(std::string::npos, written.find("Not Read=(", dimensionAt)) << written.substr(dimensionAt, 2000);
  EXPECT_NE(std::string::npos, written.find("Not Read=(312) ", frameAt)) << written.substr(frameAt, 2000);
  // The search starts at the frame's header, so the radius found is one written after the failure.
  EXPECT_NE(std::string::npos, written.find("Radius=7.0", frameAt)) << "the entity after the frame is written";
  EXPECT_EQ(written.size() - 2, written.rfind("\r\n")) << "the file ends with a whole line";

  // An output that cannot be written raises and leaves nothing behind.
  const std::string missing = folder.path + "no/such/folder/report.txt";
  EXPECT_THROW(write_info_report(db.get(), missing, kInfoHeader, &kit.system()), OdError);
  struct stat st;
  // A result other than 0 means that stat finds no file of that name.
  EXPECT_NE(0, stat(missing.c_str(), &st));
}

}  // namespace dbDumperTestFile
}  // namespace
