// The graphics dump contexts: each geometry call and traits setting as its report lines.
#include <gtest/gtest.h>

#include <string>

#include "frontend/info/OdGiWorldDrawDumper.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "info_report_support.h"
#include "runtime/color/OdCmEntityColor.h"

namespace {
namespace giDumperTestFile {

using infoReportSupport::writtenText;

// Runs graphics calls against a dump context and compares the complete text they write, "\r\n"
// line ends included. The helper below creates a new context for every call, bound to the file
// that writtenText supplies, so no case sees output or settings from another. Table rows pass a
// lambda to it and hold the returned text, which the loop at the end of the test compares with the
// expected lines.
template <class Draw>
std::string drawn(Draw draw)
{
  return writtenText([&](FILE* file) {
    // The 5 is the regeneration type, which the last test reads back through regenType().
    OdGiWorldDrawDumper context(5, nullptr, nullptr, file);
    draw(context);
  });
}

TEST(GraphicsDump, GeometryCallsAsTheirDetailLines)
{
  const OdGePoint3d points[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};
  // A count comes first, then that many vertex indices; a negative count marks a hole. 4 with 0 1
  // 2 3 is the face and -3 with 4 5 6 the hole, nine entries in all. Cut to three entries, the
  // list ends after two of the four indices, and the face is written as {0 1}.
  const OdInt32 faces[] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
  // Seven points cover the indices 0 to 6, but the calls pass a vertex count of 0, so no vertex
  // lines appear.
  const OdGePoint3d shellPoints[7];
  struct Case
  {
    const char* name;
    // Computed while the table is built, so the arrays captured by the lambdas must be declared
    // above it.
    std::string text;
    const char* expected;
  } cases[] = {
      {"circle by centre", drawn([](OdGiWorldDraw& d) { d.geometry().circle(OdGePoint3d(1, 2, 0), 5, OdGeVector3d(0, 0, 1)); }),
       "center=[1.0 2.0 0.0]\r\nradius=5.0\r\nnormal=[0.0 0.0 1.0]\r\n"},
      {"circle by three points", drawn([&](OdGiWorldDraw& d) { d.geometry().circle(points[0], points[1], points[2]); }),
       "firstPoint=[0.0 0.0 0.0]\r\nsecondPoint=[1.0 0.0 0.0]\r\nthirdPoint=[1.0 1.0 0.0]\r\n"},
      {"pops write nothing", drawn([](OdGiWorldDraw& d) {
         // Three calls share this case, and the empty expected text covers them together.
         d.geometry().popModelTransform();
         d.geometry().popClipBoundary();
         d.geometry().startAttributesSegment();
       }),
       ""},
      {"polyline without a normal keeps its marker line",
       drawn([&](OdGiWorldDraw& d) { d.geometry().polyline(2, points, nullptr, -1); }),
       "lBaseSubEntMarker=-1\r\nvertexList[0]=[0.0 0.0 0.0]\r\nvertexList[1]=[1.0 0.0 0.0]\r\n"},
      {"shell faces and holes", drawn([&](OdGiWorldDraw& d) { d.geometry().shell(0, shellPoints, 9, faces); }),
       "numVertices=0\r\nfaceListSize=9\r\nFace 0={0 1 2 3}\r\nHole 0={4 5 6}\r\n"},
      {"shell face list cut short", drawn([&](OdGiWorldDraw& d) { d.geometry().shell(0, shellPoints, 3, faces); }),
       "numVertices=0\r\nfaceListSize=3\r\nFace 0={0 1}\r\n"},
      {"text with a negative length", drawn([](OdGiWorldDraw& d) {
         // With -1 the message is written as empty although "abc" is passed, while the length line
         // still shows -1.
         d.geometry().text(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), u"abc", -1, false, nullptr);
       }),
       "position=[0.0 0.0 0.0]\r\nnormal=[0.0 0.0 1.0]\r\ndirection=[1.0 0.0 0.0]\r\nmsg=\"\"\r\nlength=-1\r\n"
       "raw=false\r\n"},
      {"matrix rows, the first unlabelled", drawn([](OdGiWorldDraw& d) { d.geometry().pushModelTransform(OdGeMatrix3d()); }),
       "=[1.0 0.0 0.0 0.0]\r\nxfm=[0.0 1.0 0.0 0.0]\r\nxfm=[0.0 0.0 1.0 0.0]\r\nxfm=[0.0 0.0 0.0 1.0]\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.text) << c.name;
}

TEST(GraphicsDump, TraitsSettingsAsTheirLinesAndQueriesStayNeutral)
{
  struct Case
  {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"colour index as a number", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setColor(256); }),
       "Color Index=256\r\n"},
      {"true colour", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setTrueColor(OdCmEntityColor(0xC2FF0000u)); }),
       "TrueColor=ByColor r255:g0:b0\r\n"},
      {"plot style by layer", drawn([](OdGiWorldDraw& d) {
         // The type alone is written; the null second argument adds no line.
         d.subEntityTraits().setPlotStyleName(OdDb::kPlotStyleNameByLayer, nullptr);
       }),
       "plotStyleNameType=kPlotStyleNameByLayer\r\n"},
      {"no mapper", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setMapper(nullptr); }),
       "mapperEnabled=false\r\ntransform=[1.0 0.0 0.0 0.0]\r\ntransform=[0.0 1.0 0.0 0.0]\r\n"
       "transform=[0.0 0.0 1.0 0.0]\r\ntransform=[0.0 0.0 0.0 1.0]\r\n"},
      {"draw flags zero", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setDrawFlags(0); }), "setDrawFlags=0x0\r\n"},
      {"draw flags", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setDrawFlags(26); }), "setDrawFlags=0x1A\r\n"},
      {"null layer", drawn([](OdGiWorldDraw& d) { d.subEntityTraits().setLayer(nullptr); }), "Layer=Null\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.text) << c.name;
  // The returned text is ignored here, as the checks run inside the lambda while the context still
  // exists.
  drawn([](OdGiWorldDraw& d) {
    d.subEntityTraits().setColor(3);
    // The setter writes its line but the value is not kept, so the query gives 0 rather than 3.
    EXPECT_EQ(0, d.subEntityTraits().color());
    // The colour method byte 0xC2 with red, green and blue all zero, also unaffected by the call
    // above.
    EXPECT_EQ(0xC2000000u, d.subEntityTraits().trueColor().color());
    EXPECT_EQ(OdGiRegenType(5), d.regenType());
    EXPECT_EQ(1u, d.numberOfIsolines());
  });
}

}  // namespace giDumperTestFile
}  // namespace
