// PropertiesCommand: the modeler's tessellation settings as a dialogue.
#include "commands/modeler/PropertiesCommand.h"
#include "commands/modeler/ModelerCommandSupport.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdNumberText.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdException.h"

namespace
{
const int kEmptyIsError = int(0x80000000u);  // an empty answer raises OdEdEmptyInput

const OdChar* yesNo(bool value) { return value ? u"YES" : u"NO"; }
OdString fixed(double value) { return odFormatDouble(value, 'f', 6, 0); }

// The index of a NO/YES question, its current answer shown.
bool askYesNo(OdDbUserIO* io, const OdChar* prompt, bool current)
{
  return io->getKeyword(OdString().format(prompt, yesNo(current)), OdString(u"NO YES"), kEmptyIsError, 0) == 1;
}

// One turn of a dialogue: true when the settings are to be written back. An empty answer to
// the action's own prompt writes nothing back.
template <class Action>
bool turn(Action action)
{
  try {
    return action();
  } catch (const OdEdEmptyInput&) {
    return false;
  }
}

void editModelerSettings(OdDbUserIO* io, ModelerModule* module)
{
  const OdString prompt(u"Enter parameter to change [View/EdgeLength/NormalTolerance/NurbsParam/PointsPerEdge/"
                        u"UseFacetRes/FastMode/Finish]:");
  const OdString keywords(u"View EdgeLength NormalTolerance NurbsParam PointsPerEdge UseFacetRes FastMode Finish");
  for (;;) {
    const OdInt32 choice = io->getKeyword(prompt, keywords, -1, 0);
    ModelerRenderSettings s;
    module->getRenderSettings(&s);
    const bool write = turn([&] {
      switch (choice) {
        case 0:
          io->putString(OdString().format(u"Maximum facet edge length : %f", s.maxFacetEdgeLength));
          io->putString(OdString().format(u"Normal tolerance : %f", s.normalTolerance));
          io->putString(OdString().format(u"Nurb surface param : %d", int(OdUInt16(s.nurbSurfaceParam))));
          io->putString(OdString().format(u"Points per edge : %d", int(s.pointsPerEdge)));
          io->putString(OdString().format(u"FACETRES enabled : %ls", yesNo(s.useFacetRes)));
          return false;
        case 1:
          s.maxFacetEdgeLength = io->getReal(
              OdString().format(u"Enter maximum facet edge length <%f>", s.maxFacetEdgeLength), kEmptyIsError, 0.0);
          break;
        case 2:
          s.normalTolerance =
              io->getReal(OdString().format(u"Enter normal tolerance <%f>", s.normalTolerance), kEmptyIsError, 0.0);
          break;
        case 3:
          s.nurbSurfaceParam = OdInt16(OdUInt16(io->getInt(
              OdString().format(u"Enter NURB surface param <%d>", int(OdUInt16(s.nurbSurfaceParam))), kEmptyIsError, 0)));
          break;
        case 4:
          s.pointsPerEdge =
              io->getInt(OdString().format(u"Enter points per edge <%d>", int(s.pointsPerEdge)), kEmptyIsError, 0);
          break;
        case 5:
          s.useFacetRes = askYesNo(io, u"Enable FACETRES <%ls>", s.useFacetRes);
          if (s.useFacetRes) s.normalTolerance = 15.0;
          break;
        case 6:
          s.fastMode = askYesNo(io, u"Enable fast mode<%ls>", s.fastMode);
          break;
        default:
          break;
      }
      return true;
    });
    if (write) module->setRenderSettings(&s);
    if (choice == 7) return;
  }
}

const OdChar* adjustName(OdInt32 mode)
{
  return mode == 1 ? u"SPA_ADJUST_NON_GRID" : mode == 2 ? u"SPA_ADJUST_ALL" : u"SPA_ADJUST_NONE";
}
const OdChar* gridName(OdInt32 mode)
{
  static const OdChar* const names[] = {u"SPA_GRID_NONE", u"SPA_GRID_INTERIOR", u"SPA_GRID_TO_EDGES", u"SPA_GRID_ONE_DIR"};
  return names[mode >= 1 && mode <= 3 ? mode : 0];
}
const OdChar* triangName(OdInt32 mode)
{
  static const OdChar* const names[] = {u"SPA_TRIANG_NONE",     u"SPA_TRIANG_ALL",      u"SPA_TRIANG_FRINGE_1",
                                        u"SPA_TRIANG_FRINGE_2", u"SPA_TRIANG_FRINGE_3", u"SPA_TRIANG_FRINGE_4"};
  return names[mode >= 1 && mode <= 5 ? mode : 0];
}

void editOutsideSettings(OdDbUserIO* io, SpaModelerModule* module)
{
  const OdString prompt(u"Enter parameter to change [View/AdjustMode/GridMode/TriangMode/SurfaceTol/NormalTol/"
                        u"MaxEdgeLength/GridAspectRatio/MaxGridLines/MinUGridLines/MinVGridLines/UseFacetRes/Finish]:");
  const OdString keywords(u"View AdjustMode GridMode TriangMode SurfaceTol NormalTol MaxEdgeLength GridAspectRatio "
                          u"MaxGridLines MinUGridLines MinVGridLines UseFacetRes Finish");
  for (;;) {
    const OdInt32 choice = io->getKeyword(prompt, keywords, -1, 0);
    SpaRenderSettings s;
    module->getRenderSettings(&s);
    double* const reals[] = {&s.surfaceTol, &s.normalTol, &s.maxEdgeLength, &s.gridAspectRatio};
    const OdChar* const realNames[] = {u"SurfaceTol : %s", u"NormalTol : %s", u"MaxEdgeLength : %s",
                                       u"GridAspectRatio : %s"};
    OdInt32* const ints[] = {&s.maxGridLines, &s.minUGridLines, &s.minVGridLines};
    const OdChar* const intNames[] = {u"MaxGridLines : %d", u"MinUGridLines : %d", u"MinVGridLines : %d"};
    const bool write = turn([&] {
      if (choice == 0) {
        io->putString(OdString().format(u"AdjustMode : %s", adjustName(s.adjustMode)));
        io->putString(OdString().format(u"GridMode : %s", gridName(s.gridMode)));
        io->putString(OdString().format(u"TriangMode : %s", triangName(s.triangMode)));
        for (int i = 0; i < 4; ++i) io->putString(OdString().format(realNames[i], fixed(*reals[i]).c_str()));
        for (int i = 0; i < 3; ++i) io->putString(OdString().format(intNames[i], int(*ints[i])));
        io->putString(OdString().format(u"UseFacetRes : %s", s.useFacetRes ? u"TRUE" : u"FALSE"));
        return false;
      }
      if (choice == 1) {
        s.adjustMode = io->getKeyword(OdString().format(u"Enter Adjust Mode <%s>", adjustName(s.adjustMode)),
                                      OdString(u"SPA_ADJUST_NONE SPA_ADJUST_NON_GRID SPA_ADJUST_ALL"), kEmptyIsError, 0);
      } else if (choice == 2) {
        s.gridMode = io->getKeyword(OdString().format(u"Enter Grid Mode <%s>", gridName(s.gridMode)),
                                    OdString(u"SPA_GRID_NONE SPA_GRID_INTERIOR SPA_GRID_TO_EDGES SPA_GRID_ONE_DIR"),
                                    kEmptyIsError, 0);
      } else if (choice == 3) {
        s.triangMode = io->getKeyword(OdString().format(u"Enter Triang Mode <%s>", triangName(s.triangMode)),
                                      OdString(u"SPA_TRIANG_NONE SPA_TRIANG_ALL SPA_TRIANG_FRINGE_1 "
                                               u"SPA_TRIANG_FRINGE_2 SPA_TRIANG_FRINGE_3 SPA_TRIANG_FRINGE_4"),
                                      kEmptyIsError, 0);
      } else if (choice >= 4 && choice <= 7) {
        double& value = *reals[choice - 4];
        value = io->getReal(OdString().format(realNames[choice - 4], fixed(value).c_str()), kEmptyIsError, 0.0);
      } else if (choice >= 8 && choice <= 10) {
        OdInt32& value = *ints[choice - 8];
        value = io->getInt(OdString().format(intNames[choice - 8], int(value)), kEmptyIsError, 0);
      } else if (choice == 11) {
        s.useFacetRes = askYesNo(io, u"Enable FACETRES <%ls>", s.useFacetRes);
        if (s.useFacetRes) s.normalTol = 15.0;
      }
      return true;
    });
    if (write) module->setRenderSettings(&s);
    if (choice == 12) return;
  }
}

// The loaded module of the name as the kind the dialogue needs; null when none is loaded.
template <class Module>
Module* loaded(const OdChar* name, OdRxModulePtr& holder)
{
  holder = odRuntimeLinker()->findModule(OdString(name));
  if (holder.isNull()) return nullptr;
  Module* module = dynamic_cast<Module*>(holder.get());
  if (!module) throw OdError_NotThatKindOfClass(holder->isA(), OdRxModule::desc());
  return module;
}
}  // namespace

void PropertiesCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdRxModulePtr holder;  // the module stays referenced for the dialogue
  if (ModelerModule* modeler = loaded<ModelerModule>(u"ModelerGeometry.tx", holder)) {
    editModelerSettings(io, modeler);
  } else if (SpaModelerModule* outside = loaded<SpaModelerModule>(u"SpaModeler.tx", holder)) {
    editOutsideSettings(io, outside);
  }
}
