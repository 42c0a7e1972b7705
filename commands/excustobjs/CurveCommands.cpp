// The commands of the group "Curve test": the parameter queries getPointAtParam,
// getFirstDeriv, getDistAtParam, getParamAtDist and getParamAtPoint; the edits extend,
// reverseCurve, getSpline, getArea and getOffsetCurves; and LinesByCurvePath,
// MLineGetClosestPointTo and MLineGetClosestPointToProj, which draw what they find.
#include <cfloat>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSpline.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// A curve query's result printed through the drawing's host services.
void printResult(const ExCustDrawingCommand& cmd, OdResult result)
{
  // A drawing without host services still gets a line, the plain word Error, so a failed query is
  // not passed over in silence.
  OdDbHostAppServices* services = cmd.database->appServices();
  cmd.io->putString(services ? services->formatMessage(result) : OdString(u"Error"));
}

// The format has to take exactly three floating-point values, in the order x, y, z. Points are
// passed in as vectors so that one helper prints both.
OdString pointText(const char16_t* format, const OdGeVector3d& v)
{
  OdString line;
  line.format(format, v.x, v.y, v.z);
  return line;
}

// The objects of a selection that answer as curves, opened in the mode; others are skipped.
template <class T>
OdSmartPtr<T> openAs(const OdDbSelectionSetIterator* it, OdDbObject::OpenMode mode)
{
  // Null stands both for an object that would not open and for one of another class; callers treat
  // the two alike and skip it.
  OdDbObjectPtr object = it->objectId().openObject(mode);
  return object.isNull() ? OdSmartPtr<T>() : T::castFrom(object.get());
}

// Walks the curves of the set in its order, each opened in the mode (other objects skipped);
// the visit answers false to end the walk.
template <class Visit>
void forEachCurve(const ExCustDrawingCommand& cmd, const OdDbSelectionSet* set, OdDbObject::OpenMode mode,
                  Visit visit)
{
  // Each curve is held only for its own turn and let go before the next is opened. The visit gets
  // a bare pointer that must not be kept after it returns.
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(set, cmd.database.get()); !it->done(); it->next()) {
    OdDbCurvePtr curve = openAs<OdDbCurve>(it.get(), mode);
    if (!curve.isNull() && !visit(curve.get())) return;
  }
}

// The line of the value a query answered, or the message of its failure (false then).
bool printValue(const ExCustDrawingCommand& cmd, OdResult result, const char16_t* format, double value)
{
  // Callers hand the answer back as the visit's own result, so a failed query prints its message
  // and also ends the walk over the remaining curves.
  if (result != eOk) {
    printResult(cmd, result);
    return false;
  }
  OdString line;
  line.format(format, value);
  cmd.io->putString(line);
  return true;
}

// The selection the commands that ask twice walk: the first, prompted one is held and never
// read (its answer must be a set), the second, unprompted one is walked.
struct TwoSelections
{
  // The order of the two members matters: members are initialised in the order they are declared,
  // so the prompted selection is made before the unprompted one. Swapping the declarations would
  // swap the two requests.
  TwoSelections(const ExCustDrawingCommand& cmd, const char16_t* prompt)
      : held(cmd.io->select(OdString(prompt), 0)), walked(cmd.io->select(OdString(), 0))
  {
  }
  OdDbSelectionSetPtr held;
  OdDbSelectionSetPtr walked;
};

// The parameter a curve accepts, read from the user: false (after "Invalid parameter value")
// when it lies outside the range the curve gave.
bool readParameter(const ExCustDrawingCommand& cmd, const OdDbCurve* curve, const char16_t* rangeFormat,
                   double& value)
{
  // Starting from the widest range means a curve that gives no bounds accepts any finite number.
  // The end is asked only if the start was given, and the range is shown in the prompt only when
  // both are known.
  double lower = -DBL_MAX, upper = DBL_MAX;
  const bool ranged = curve->getStartParam(lower) == eOk && curve->getEndParam(upper) == eOk;
  OdString prompt(u"Enter parameter");
  if (ranged) prompt.format(rangeFormat, lower, upper);
  value = cmd.io->getReal(prompt, 0, 0.0);
  // Both ends are accepted. For a curve running from 0 to 6, the answer 6 passes and 6.5 is
  // refused; callers then go on to the next curve instead of ending the command.
  if (lower <= value && value <= upper) return true;
  cmd.io->putString(OdString(u"Invalid parameter value"));
  return false;
}

// Puts the new entity in the block that owns the source curve, not in the active layout, so
// results from a curve stay beside it. The owner is held for write only during this statement.
void appendToOwner(const OdDbEntity* curve, OdDbEntity* made)
{
  exCustOpenAs<OdDbBlockTableRecord>(curve->ownerId(), OdDbObject::kForWrite)->appendEntity(made);
}

// The optional module that answers the curve edits of classes that do not build them.
void loadCurveFunctions() { odRuntimeLinker()->acquireApplication(OdString(u"OdCurveFunctions"), true); }

// Used for what the commands draw themselves: lines and marker points go to the layout in use,
// wherever the curve lies.
void appendToActiveSpace(OdDbDatabase* database, OdDbEntity* entity)
{
  OdDbObjectPtr space = database->getActiveLayoutBTRId().openObjectOrThrow(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.get());
  // The error names both the class found and the class wanted, so a layout id leading to something
  // else stops the command instead of dereferencing null.
  if (block.isNull()) throw OdError_NotThatKindOfClass(space->isA(), OdDbBlockTableRecord::desc());
  block->appendEntity(entity);
}

void addMarkerPoint(OdDbDatabase* database, const OdGePoint3d& position, OdUInt16 colour)
{
  // The mode belongs to the whole drawing: it changes how existing points are shown as well, and
  // it is not put back afterwards.
  database->setPDMODE(99);
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(position);
  point->setColorIndex(colour);
  appendToActiveSpace(database, point.get());
}

// The closest points of the selected multilines to a picked point, marked once for each of the
// four flag pairs; along the view direction when projected.
void markClosestPoints(OdEdCommandContext* context, bool projected)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select MLine to test"), 0);
  const OdGePoint3d given = cmd.io->getPoint(OdString(u"Select point"), 0);
  OdGeVector3d direction;
  if (projected) {
    // The view direction is read once, from the command's drawing, and serves every multiline.
    // Without projection the vector stays unused.
    const OdGePoint3d view = odDbGetSysVarByName(cmd.database.get(), OdString(u"VIEWDIR"))->getPoint3d();
    direction = view.asVector();
  }
  // The colour tells which flags gave a marker: 4 for neither, 5 for extend alone, 6 for
  // noCapsAndJoints alone, 8 for both. Each pair must keep its own colour, or the markers can no
  // longer be told apart.
  static const struct
  {
    bool extend, noCapsAndJoints;
    OdUInt16 colour;
  } kQueries[] = {{false, false, 4}, {true, false, 5}, {false, true, 6}, {true, true, 8}};
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbMlinePtr mline = openAs<OdDbMline>(it.get(), OdDbObject::kForRead);
    if (mline.isNull()) continue;
    OdGePoint3d closest;
    for (const auto& query : kQueries) {
      const OdResult result =
          projected
              ? mline->projectedClosestPointTo(given, direction, closest, query.extend, query.noCapsAndJoints)
              : mline->closestPointTo(given, closest, query.extend, query.noCapsAndJoints);
      // A failed query leaves no marker, and the remaining flag pairs are still tried. A multiline
      // can thus give up to four points, which may lie on top of each other when the flags make no
      // difference.
      if (result == eOk) addMarkerPoint(cmd.database.get(), closest, query.colour);
    }
  }
}
}  // namespace

// Asks a parameter for each selected curve in turn and prints the point found there. A parameter
// out of range skips that curve, while a query that fails ends the walk.
void exCustCmdgetPointAtParam(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  forEachCurve(cmd, selection.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    double param = 0.0;
    if (!readParameter(cmd, curve, u"Enter parameter [%g .. %g]", param)) return true;
    OdGePoint3d point;
    const OdResult result = curve->getPointAtParam(param, point);
    if (result != eOk) {
      printResult(cmd, result);
      return false;
    }
    cmd.io->putString(pointText(u"Point: (%g,%g,%g)", point.asVector()));
    return true;
  });
}

// Prints both derivatives at one parameter. A failure of either is reported and the command
// carries on, unlike getPointAtParam, where a failed query stops the walk.
void exCustCmdgetFirstDeriv(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  TwoSelections sets(cmd, u"Select curve to test");
  forEachCurve(cmd, sets.walked.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    double param = 0.0;
    if (!readParameter(cmd, curve, u"Enter parameter [%g,%g]", param)) return true;
    // The second derivative is asked into the vector that holds the first.
    OdGeVector3d deriv;
    OdResult result = curve->getFirstDeriv(param, deriv);
    if (result == eOk)
      cmd.io->putString(pointText(u"First derivative: (%g,%g,%g)", deriv));
    else
      printResult(cmd, result);
    // The first derivative has been printed by now, so reusing its vector loses nothing; moving
    // this call above the print would show the wrong values.
    result = curve->getSecondDeriv(param, deriv);
    if (result == eOk)
      cmd.io->putString(pointText(u"Second derivative: (%g,%g,%g)", deriv));
    else
      printResult(cmd, result);
    return true;
  });
}

// Gives the length along the curve that belongs to a parameter, the reverse of getParamAtDist. The
// first failing curve ends the walk through the result of printValue.
void exCustCmdgetDistAtParam(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  TwoSelections sets(cmd, u"Select curve to test");
  forEachCurve(cmd, sets.walked.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    double param = 0.0, dist = 0.0;
    if (!readParameter(cmd, curve, u"Enter parameter [%g,%g]", param)) return true;
    const OdResult result = curve->getDistAtParam(param, dist);
    return printValue(cmd, result, u"Distance: %g", dist);
  });
}

void exCustCmdgetParamAtDist(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  TwoSelections sets(cmd, u"Select curve to test");
  forEachCurve(cmd, sets.walked.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    // The distance is not checked against the curve's length here; the curve decides, and its
    // refusal is printed and ends the walk.
    const double dist = cmd.io->getReal(OdString(u"Enter distance"), 0, 0.0);
    double param = 0.0;
    const OdResult result = curve->getParamAtDist(dist, param);
    return printValue(cmd, result, u"Parameter: %g", param);
  });
}

// A round trip: points are computed from evenly spaced parameters and turned back into parameters,
// which should match the ones they came from.
void exCustCmdgetParamAtPoint(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select curve to test"), 0);
  // Names the query that failed and then throws, so one failure ends the whole command and not
  // just the current curve.
  const auto check = [&cmd](OdResult result, const char16_t* failure) {
    if (result == eOk) return;
    cmd.io->putString(OdString(failure));
    throw OdError(result);
  };
  const int kSteps = 12;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbCurvePtr curve = openAs<OdDbCurve>(it.get(), OdDbObject::kForRead);
    if (curve.isNull()) continue;
    double start = 0.0, end = 0.0;
    check(curve->getStartParam(start), u"getStartParam failed");
    check(curve->getEndParam(end), u"getEndParam failed");
    // Twelve steps give thirteen samples, both ends included. For a range from 0 to 6 the step is
    // 0.5, sample 3 lies at 1.5 and sample 12 at 6.
    const double step = (end - start) / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
      const double param = i * step + start;
      OdGePoint3d point;
      check(curve->getPointAtParam(param, point), u"getPointAtParam failed");
      OdString line;
      line.format(u"getPointAtParam(%g) = (%g,%g,%g)", param, point.x, point.y, point.z);
      cmd.io->putString(line);
      double back = 0.0;
      check(curve->getParamAtPoint(point, back), u"getParamAtPoint failed");
      line.format(u"getParamAtPoint((%g,%g,%g)) = %g", point.x, point.y, point.z, back);
      cmd.io->putString(line);
      // A closed curve answers its start parameter at the shared end point.
      const double difference = param - back;
      // The last sample counts as passed whatever came back. The others may differ by up to 1e-7
      // either way: 1.5 against 1.50000001 passes, 1.5 against 1.501 fails.
      const bool passed = i == kSteps || (-1e-7 <= difference && difference <= 1e-7);
      cmd.io->putString(OdString(passed ? u"Test passed" : u"Test failed"));
    }
  }
}

// Extends each selected curve to a parameter the user enters. The module is loaded before any
// curve is opened, so it is in place when extend is called.
void exCustCmdextend(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr held = cmd.io->select(OdString(u"Select curve to extend"), 0);
  loadCurveFunctions();
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    // Opened for write because extend changes the curve itself rather than giving back a new one.
    OdDbCurvePtr curve = openAs<OdDbCurve>(it.get(), OdDbObject::kForWrite);
    if (curve.isNull()) continue;
    double start = 0.0, end = 0.0;
    // Without both bounds there is no range to show and no default to offer, so the curve is left
    // as it is and the next one is taken.
    if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk) {
      cmd.io->putString(OdString(u"Error obtaining curve bounds"));
      continue;
    }
    OdString prompt;
    prompt.format(u"Enter parameter [%g,%g]", start, end);
    // An empty answer extends to the start parameter, whether the host raises it or gives the default.
    double param = start;
    try {
      param = cmd.io->getReal(prompt, 0, start);
    } catch (const OdEdEmptyInput&) {
      param = start;
    }
    if (curve->extend(param) != eOk) cmd.io->putString(OdString(u"Error extending curve"));
  }
  // The selection is fetched once more after the edits and emptied, if there is one.
  OdDbSelectionSetPtr last = cmd.io->select(OdString(), 0);
  if (!last.isNull()) last->clear();
}

// Turns each selected curve around in place. It walks the set itself instead of using
// forEachCurve, which passes over other objects without letting them be counted.
void exCustCmdreverseCurve(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  TwoSelections sets(cmd, u"Select curve(s) to reverse");
  unsigned reversed = 0, ignored = 0;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(sets.walked.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbCurvePtr curve = openAs<OdDbCurve>(it.get(), OdDbObject::kForWrite);
    if (curve.isNull()) {
      ++ignored;
      continue;
    }
    // Three lines and a text in the selection end in the message: 3 curve(s) reversed (1 ignored).
    curve->reverseCurve();
    ++reversed;
  }
  OdString line;
  line.format(u"%u curve(s) reversed (%u ignored)", reversed, ignored);
  cmd.io->putString(line);
}

// Adds a spline made from each selected curve beside it; the source is opened only for reading and
// stays in the drawing.
void exCustCmdgetSpline(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr held = cmd.io->select(OdString(u"Select curve to test"), 0);
  loadCurveFunctions();
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  forEachCurve(cmd, selection.get(), OdDbObject::kForRead, [](OdDbCurve* curve) {
    OdDbSplinePtr spline;
    // Both tests are needed before the append: the call may fail, and the pointer has to hold a
    // spline. Curves that give none are passed over without a message.
    if (curve->getSpline(spline) == eOk && !spline.isNull()) appendToOwner(curve, spline.get());
    return true;
  });
}

void exCustCmdgetArea(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr held = cmd.io->select(OdString(u"Select curve to test"), 0);
  loadCurveFunctions();
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  forEachCurve(cmd, selection.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    double area = 0.0;
    const OdResult result = curve->getArea(area);
    // A curve that gives no area is passed over silently.
    if (result == eOk) printValue(cmd, result, u"Area: %g", area);
    // Answers true whatever happened, so a curve without an area does not keep the later ones from
    // being measured.
    return true;
  });
}

// Asks an offset for each curve separately and adds the resulting curves to that curve's owner.
// The sign is passed on as entered, and a curve that cannot be offset is skipped.
void exCustCmdgetOffsetCurves(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  loadCurveFunctions();
  TwoSelections sets(cmd, u"Select curve to test");
  forEachCurve(cmd, sets.walked.get(), OdDbObject::kForRead, [&cmd](OdDbCurve* curve) {
    const double offset = cmd.io->getReal(OdString(u"Enter offset"), 0, 0.0);
    OdRxObjectPtrArray made;
    if (curve->getOffsetCurves(offset, made) != eOk) return true;
    // One offset may give several objects, and all that are entities are appended; the array holds
    // general objects, hence the cast.
    for (unsigned i = 0; i < made.size(); ++i) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(made[i].get());
      if (!entity.isNull()) appendToOwner(curve, entity.get());
    }
    return true;
  });
}

// Draws short lines across the selected curves at evenly spaced parameters. Count and length are
// asked once and apply to every curve.
void exCustCmdLinesByCurvePath(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select curve to test"), 0);
  const int count = cmd.io->getInt(OdString(u"Set count of output lines: "), 0, 0);
  const double length = cmd.io->getDistance(OdString(u"Set line length: "), 0, 0.0);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbCurvePtr curve = openAs<OdDbCurve>(it.get(), OdDbObject::kForRead);
    if (curve.isNull()) continue;
    // Failed queries are not looked at: the values stay as they were.
    double start = 0.0, end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    // One step fewer than the number of lines, so that the first and last fall on the curve's
    // ends: five lines over 0 to 8 give a step of 2 and the parameters 0, 2, 4, 6 and 8. Even
    // steps in the parameter need not be even distances along the curve.
    const double step = (end - start) / double(count - 1);
    for (int i = 0; i < count; ++i) {
      const double param = i * step + start;
      OdGePoint3d point;
      curve->getPointAtParam(param, point);
      OdGeVector3d tangent;
      curve->getFirstDeriv(param, tangent);
      const OdGeVector3d direction = tangent.perpVector();
      // A vector without length has no direction and cannot be normalised, so no line is drawn at
      // that parameter.
      if (direction.isZeroLength()) continue;
      // Half the length to each side centres the line on the curve: for a length of 10 it runs
      // from 5 before the point to 5 beyond it.
      const OdGeVector3d half = direction.normal() * (length * 0.5);
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(point - half);
      line->setEndPoint(point + half);
      appendToActiveSpace(cmd.database.get(), line.get());
    }
  }
}

// Measures in space, while the command below measures along the view direction, so the same pick
// can mark different points.
void exCustCmdMLineGetClosestPointTo(OdEdCommandContext* context) { markClosestPoints(context, false); }

void exCustCmdMLineGetClosestPointToProj(OdEdCommandContext* context) { markClosestPoints(context, true); }
