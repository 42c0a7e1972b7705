// OdDbDefaultNames: the shared standard object names and dictionary keys of the database
// layer, filled while the database module is initialised and empty otherwise.
#pragma once
#include "runtime/OdString.h"

enum OdDbDefaultName
{
  kOdDbNameAcad,                  // registered application of the database's own extended data
  kOdDbNameModelSpace,            // model-space block
  kOdDbNameModelSpaceR12,         // model-space block in R12 and older files
  kOdDbNamePaperSpace,            // first paper-space block
  kOdDbNamePaperSpaceR12,         // paper-space block in R12 and older files
  kOdDbNameDefpoints,             // layer of dimension definition points
  kOdDbNameLayerZero,
  kOdDbNameConstraintsLayer,
  kOdDbNameSystemLightsLayer,
  kOdDbNameByBlock,
  kOdDbNameByLayer,
  kOdDbNameContinuous,
  kOdDbNameStandard,              // default text, dimension, multiline, table and multileader style
  kOdDbNameIso25,                 // dimension style of metric drawings
  kOdDbNameActive,                // active viewport records
  kOdDbNameNormal,                // default plot style
  kOdDbNameGlobal,                // default material
  kOdDbNameBackgroundDict,        // named-objects dictionary keys from here
  kOdDbNameGroupDict,
  kOdDbNamePlotStyleNameDict,
  kOdDbNameLayoutDict,
  kOdDbNameMlineStyleDict,
  kOdDbNamePlotSettingsDict,
  kOdDbNameColorDict,
  kOdDbNameMaterialDict,
  kOdDbNameTableStyleDict,
  kOdDbNameMLeaderStyleDict,
  kOdDbNameVisualStyleDict,
  kOdDbNameSectionManagerDict,
  kOdDbNameScaleListDict,
  kOdDbNameRenderSettingsDict,
  kOdDbNameRenderGlobalDict,
  kOdDbNameRenderEnvironmentDict,
  kOdDbNameRenderActiveSettingsDict,
  kOdDbNameVbaDict,
  kOdDbNameImageDict,
  kOdDbNameWipeoutVarsDict,
  kOdDbNameImageVarsDict,         // last named-objects dictionary key
  kOdDbNameMaterialMapper,        // an entity's material-mapper data
  kOdDbNameMaterialMapper2,
  kOdDbNameAnnotationScales,      // annotation-scale context collection
  kOdDbNameAnnotationScaleViews,  // annotation-scale view collection
  kOdDbDefaultNameCount
};

class OdDbDefaultNames
{
public:
  // The shared text; empty while the module is not initialised. An index out of range
  // gives the empty string.
  static const OdString& name(OdDbDefaultName index);
  // Assigns all texts in index order (module start).
  static void fill();
  // Empties all texts in index order (module stop).
  static void clear();
};
