// The commands of the group "Curve test" through the scripted host: each case a command, the
// selections it is handed, the answers typed and the lines printed.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSpline.h"
#include "database/text/OdDbText.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace curveCommandsTestFile
{
using Lines = std::vector<std::string>;

// Checks the curve commands by the lines they print, the prompts they give and the entities they
// leave in model space. The fixture adds curves to model space, queues selections for the host and
// lists the entities of one class. Two tests run tables of Case records, and the others set up
// their runs by hand because they need thrown errors or new geometry. Selections and prompts are
// kept by the shared host, so a run has to clear the one and measure the other from where it
// began.
class CurveCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return append(line.get());
  }
  // The centre is left at its default, the origin, so parameter 0 of a circle of radius 2 is the
  // point (2,0,0).
  OdDbObjectId addCircle(double radius)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(radius);
    return append(circle.get());
  }
  // An entity that is no curve, put into selections to show that a command passes over it.
  OdDbObjectId addText()
  {
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(OdString(u"not a curve"));
    return append(text.get());
  }
  // Queues a selection of the ids for the next request.
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The entities of model space of the class, in order.
  template <class T>
  std::vector<OdSmartPtr<T>> modelEntities()
  {
    // The pointers keep the entities open for read as long as the vector lives, so a caller should
    // drop it before a command has to write to them. Entities of other classes cast to null and
    // are left out.
    std::vector<OdSmartPtr<T>> found;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdSmartPtr<T> typed = T::castFrom(it->objectId().openObject().get());
      if (!typed.isNull()) found.push_back(typed);
    }
    return found;
  }
};

// One command run of a table: the sets the host hands out in order, the answers typed, and
// what the command prints and asks (the prompts of the selections included).
struct Case
{
  const char* command;
  // One inner list per selection request. An empty inner list is still a set that gets handed out:
  // in {{}, {line, circle}} the first request gets nothing and the second gets both curves.
  std::vector<std::vector<OdDbObjectId>> selections;
  // Typed in order, one for each value the command asks for, across all the curves it walks.
  std::vector<std::string> answers;
  Lines printed;
  Lines prompts;
};

TEST_F(CurveCommandsTest, ParameterQueriesPrintWhatTheCurveAnswers)
{
  // Ten units along x, so on this line parameter and distance are the same number: distance 3
  // gives parameter 3.
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // The parameter is the angle, up to 2 pi = 6.28319, and distance is twice the parameter:
  // parameter 1 lies at distance 2, and distance 1 at parameter 0.5. The first derivative at 1 is
  // (-2 sin 1, 2 cos 1) = (-1.68294, 1.0806).
  const OdDbObjectId circle = addCircle(2);
  const OdDbObjectId text = addText();
  // A polyline without vertices has a start parameter but no end: its queries fail with 147.
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  const OdDbObjectId broken = append(empty.get());
  empty.release();
  // Asks the database's services for the text, so the expected lines follow the message table
  // instead of repeating its wording.
  const std::string failed = scriptedText(db->appServices()->formatMessage(OdResult(147)));
  // The commands differ in how they take a failure. For the polyline without vertices,
  // getFirstDeriv prints the message twice and goes on to the line, while getPointAtParam and
  // getDistAtParam print it once and stop. A value out of range does not end getPointAtParam:
  // after 10.000001 is refused on the line, the circle is still asked for.
  const Case cases[] = {
      {"getPointAtParam", {{text}}, {}, {}, {""}},
      {"getPointAtParam", {{line}}, {"10"}, {"Point: (10,0,0)"}, {"", "Enter parameter [0 .. 10]"}},
      {"getPointAtParam",
       {{line, circle}},
       {"10.000001", "0"},
       {"Invalid parameter value", "Point: (2,0,0)"},
       {"", "Enter parameter [0 .. 10]", "Enter parameter [0 .. 6.28319]"}},
      // The failed end query leaves the prompt without its range; the first failure ends the walk.
      {"getPointAtParam", {{broken, line}}, {"0"}, {failed}, {"", "Enter parameter"}},
      {"getFirstDeriv",
       {{}, {broken, line}},
       {"0", "5"},
       {failed, failed, "First derivative: (10,0,0)", "Second derivative: (0,0,0)"},
       {"Select curve to test", "", "Enter parameter", "Enter parameter [0,10]"}},
      {"getFirstDeriv",
       {{}, {circle}},
       {"1"},
       {"First derivative: (-1.68294,1.0806,0)", "Second derivative: (-1.0806,-1.68294,0)"},
       {"Select curve to test", "", "Enter parameter [0,6.28319]"}},
      {"getDistAtParam",
       {{}, {line, circle}},
       {"4", "1"},
       {"Distance: 4", "Distance: 2"},
       {"Select curve to test", "", "Enter parameter [0,10]", "Enter parameter [0,6.28319]"}},
      {"getDistAtParam",
       {{}, {broken, line}},
       {"0"},
       {failed},
       {"Select curve to test", "", "Enter parameter"}},
      {"getDistAtParam",
       {{}, {line}},
       {"-1"},
       {"Invalid parameter value"},
       {"Select curve to test", "", "Enter parameter [0,10]"}},
      // No range check on a distance.
      {"getParamAtDist",
       {{}, {text, line, circle}},
       {"3", "1"},
       {"Parameter: 3", "Parameter: 0.5"},
       {"Select curve to test", "", "Enter distance", "Enter distance"}},
      {"getParamAtDist",
       {{}, {broken, line}},
       {"1"},
       {"Invalid input"},
       {"Select curve to test", "", "Enter distance"}},
      // The prompted set is held, never walked.
      {"getParamAtDist", {{line}, {}}, {}, {}, {"Select curve to test", ""}},
  };
  for (const Case& c : cases) {
    // Several cases share a command, so the trace adds the index in the table, found as the
    // distance of c from the first element.
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(&c - cases));
    // A case may leave sets unused; without this they would be handed to the next case ahead of
    // its own.
    host->io.selections.clear();
    for (const auto& ids : c.selections) select(ids);
    // The prompt list is never emptied here, so its size before the run marks where this case's
    // prompts start.
    const size_t asked = host->io.prompts.size();
    EXPECT_EQ(c.printed, host->run(c.command, c.answers));
    EXPECT_EQ(c.prompts, Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
  }
}

TEST_F(CurveCommandsTest, ParamAtPointSelfTestStopsAtTheFirstFailingQuery)
{
  const OdDbObjectId circle = addCircle(2);
  select({circle});
  const Lines printed = run("getParamAtPoint");
  // Three lines for each of 13 parameters: the point, the parameter found for it, and the verdict.
  // The assertion also guards the fixed indices below.
  ASSERT_EQ(39u, printed.size());
  // Verdicts are the third line of each group: indices 2, 5, and so on up to 38.
  for (size_t i = 2; i < printed.size(); i += 3) EXPECT_EQ("Test passed", printed[i]) << i;
  // Index 3 opens the second group. Its parameter is 2 pi / 12 = 0.523599, or 30 degrees, and the
  // point is (2 cos 30, 2 sin 30) = (1.73205, 1).
  EXPECT_EQ("getPointAtParam(0.523599) = (1.73205,1,0)", printed[3]);
  EXPECT_EQ("getParamAtPoint((1.73205,1,0)) = 0.523599", printed[4]);
  // The closed circle answers its start parameter at the end point: passed without comparing.
  EXPECT_EQ("getParamAtPoint((2,-4.89859e-016,0)) = 0", printed[37]);

  // A failing end query is said and raised with the curve's code; the line after it is not tested.
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  const OdDbObjectId broken = append(empty.get());
  empty.release();
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // An infinite line, which has no start parameter to give, so its failure comes one query earlier
  // than that of the empty polyline.
  OdDbXlinePtr xline = OdDbXline::createObject();
  const OdDbObjectId unbounded = append(xline.get());
  xline.release();
  // A sound line follows the failing curve in both sets. If the walk went on, its lines would show
  // up in the printed text.
  const struct
  {
    std::vector<OdDbObjectId> ids;
    const char* said;
    OdResult code;
  } failures[] = {{{broken, line}, "getEndParam failed", OdResult(147)},
                  {{unbounded, line}, "getStartParam failed", OdResult(4)}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.said);
    select(failure.ids);
    // A run that throws returns no lines, so what it said has to be taken from the host's own
    // list, starting here.
    const size_t before = host->io.printed.size();
    try {
      run("getParamAtPoint");
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(failure.code, e.code());
    }
    EXPECT_EQ(Lines{failure.said}, Lines(host->io.printed.begin() + long(before), host->io.printed.end()));
  }
}

TEST_F(CurveCommandsTest, CurveEditsWithoutTheCurveFunctionsModule)
{
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId circle = addCircle(2);
  const OdDbObjectId text = addText();
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  const OdDbObjectId broken = append(empty.get());
  empty.release();
  // A selected entity that is no curve is counted only by reverseCurve, as ignored: line, text and
  // circle give 2 reversed and 1 ignored. A curve picked in the first, prompted request is not
  // counted at all. In extend, the error on the line does not keep the empty polyline from being
  // tried.
  const Case cases[] = {
      {"reverseCurve",
       {{}, {line, text, circle}},
       {},
       {"2 curve(s) reversed (1 ignored)"},
       {"Select curve(s) to reverse", ""}},
      {"reverseCurve",
       {{line}, {}},
       {},
       {"0 curve(s) reversed (0 ignored)"},
       {"Select curve(s) to reverse", ""}},
      // The curves of the kit answer no area by the curve base: only those that compute one print.
      {"getArea",
       {{}, {line, text, circle, broken}},
       {},
       {"Area: 0", "Area: 12.5664", "Area: 0"},
       {"Select curve to test", ""}},
      // Without the module a line neither extends nor gives a spline or offsets; the offset is asked per
      // curve.
      {"getSpline", {{}, {line, text}}, {}, {}, {"Select curve to test", ""}},
      {"getOffsetCurves",
       {{}, {line, text, circle}},
       {"1", "2"},
       {},
       {"Select curve to test", "", "Enter offset", "Enter offset"}},
      {"extend",
       {{}, {line, text, broken}},
       {""},
       {"Error extending curve", "Error obtaining curve bounds"},
       {"Select curve to extend", "", "Enter parameter [0,10]", ""}},
      {"extend",
       {{}, {line}},
       {"25"},
       {"Error extending curve"},
       {"Select curve to extend", "", "Enter parameter [0,10]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(&c - cases));
    host->io.selections.clear();
    for (const auto& ids : c.selections) select(ids);
    const size_t asked = host->io.prompts.size();
    EXPECT_EQ(c.printed, host->run(c.command, c.answers));
    EXPECT_EQ(c.prompts, Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
  }
  // Counted after all the cases: the spline, offset and extend runs have added no line, spline or
  // circle to model space.
  EXPECT_EQ(1u, modelEntities<OdDbLine>().size());
  EXPECT_TRUE(modelEntities<OdDbSpline>().empty());
  EXPECT_EQ(1u, modelEntities<OdDbCircle>().size());
}

TEST_F(CurveCommandsTest, LinesAcrossACurvePath)
{
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId text = addText();
  const struct
  {
    const char* count;
    const char* length;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> made;
  } cases[] = {
      {"0", "2", {}},
      {"-3", "2", {}},
      {"2",
       "4",
       {{OdGePoint3d(0, -2, 0), OdGePoint3d(0, 2, 0)}, {OdGePoint3d(10, -2, 0), OdGePoint3d(10, 2, 0)}}},
      {"3",
       "0",
       {{OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0)},
        {OdGePoint3d(5, 0, 0), OdGePoint3d(5, 0, 0)},
        {OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " " + c.length);
    // The text comes first, so the lines are made only if the command passes over it to reach the
    // curve.
    select({text, line});
    const size_t asked = host->io.prompts.size();
    // Lines made by earlier cases stay in model space, behind the source line. Over the four cases
    // this count is 1, 1, 1 and 3, and only the lines from that index on are compared.
    const size_t before = modelEntities<OdDbLine>().size();
    EXPECT_TRUE(run("LinesByCurvePath", {c.count, c.length}).empty());
    EXPECT_EQ((Lines{"Select curve to test", "Set count of output lines: ", "Set line length: "}),
              Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
    const std::vector<OdDbLinePtr> lines = modelEntities<OdDbLine>();
    // Stops the test on a wrong number, since the loop below indexes the list without a check of
    // its own.
    ASSERT_EQ(before + c.made.size(), lines.size());
    for (size_t i = 0; i < c.made.size(); ++i) {
      EXPECT_TRUE(lines[before + i]->startPoint().isEqualTo(c.made[i].first)) << i;
      EXPECT_TRUE(lines[before + i]->endPoint().isEqualTo(c.made[i].second)) << i;
    }
  }
  // A zero tangent cannot be turned: the geometry's error ends the command.
  OdDbLinePtr point = OdDbLine::createObject();
  const OdDbObjectId degenerate = append(point.get());
  point.release();
  select({degenerate});
  try {
    run("LinesByCurvePath", {"2", "1"});
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST_F(CurveCommandsTest, MultilineClosestPointsAreMarkedPerFlagPair)
{
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->setStyleId(db->getCMLSTYLE());
  mline->appendVertex(OdGePoint3d(0, 0, 0));
  mline->appendVertex(OdGePoint3d(10, 0, 0));
  const OdDbObjectId id = append(mline.get());
  mline.release();
  const OdDbObjectId text = addText();
  // Set to another value first, so that the 99 read after the first command can only come from
  // that command.
  db->setPDMODE(0);
  for (const char* command : {"MLineGetClosestPointTo", "MLineGetClosestPointToProj"}) {
    SCOPED_TRACE(command);
    select({text, id});
    // Counted anew for each command, because the second one adds its points behind the four of the
    // first.
    const size_t before = modelEntities<OdDbPoint>().size();
    EXPECT_TRUE(run(command, {"4,3,5"}).empty());
    const std::vector<OdDbPointPtr> points = modelEntities<OdDbPoint>();
    ASSERT_EQ(before + 4, points.size());
    // The four points come in a fixed order, and the colour tells which is which. Note the step
    // from 6 to 8.
    const OdUInt16 colours[] = {4, 5, 6, 8};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(colours[i], points[before + i]->colorIndex()) << i;
      // The nearest point of the element lines at x = 4 (the projected query drops the height first).
      EXPECT_NEAR(4.0, points[before + i]->position().x, 1e-9) << i;
    }
    EXPECT_EQ(99, db->getPDMODE());
  }
}
}  // namespace curveCommandsTestFile
}  // namespace
