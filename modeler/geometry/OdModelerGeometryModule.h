// The module "ModelerGeometry": at its start it registers the two creators of modeler bodies
// and puts the class of the one that makes ACIS bodies into the service dictionary under
// "OdModelerGeometryCreator", where the database finds it; its stop takes both back. It owns the process-wide tessellation settings
// of solids, regions and bodies, which its users read and replace through the module object.
#pragma once
#include "runtime/OdRxModule.h"
#include "runtime/OdString.h"

class OdGeInterval;

// The tessellation settings with which modeler bodies are turned into triangles for display
// and export. The defaults are those of a renderer given no settings.
struct ModelerRenderSettings
{
  OdInt32 renderLimit = 10000;      // handed to the renderer
  double maxFacetEdgeLength = 0.0;  // 0: no limit
  double normalTolerance = 15.0;    // degrees; FACETRES drives it when useFacetRes is set
  double renderValue1 = 0.0;        // handed to the renderer
  double renderValue2 = 0.0;        // handed to the renderer
  OdInt16 nurbSurfaceParam = 2;
  OdInt32 pointsPerEdge = 0;
  bool useFacetRes = false;
  bool fastMode = false;            // the renderer's isoline mode
};

class ModelerModule : public OdRxModule
{
public:
  void initApplication() override;
  void uninitApplication() override;
  // Copies the record into the process-wide settings (null: nothing changes). 0.
  virtual OdResult setRenderSettings(const ModelerRenderSettings* settings);
  // Copies the process-wide settings into the record.
  virtual void getRenderSettings(ModelerRenderSettings* settings) const;
  // A new interval unbounded on both sides with tolerance 1e-12 (the caller deletes it).
  virtual OdGeInterval* createDefaultInterval() const;
};

// The process-wide record itself, which every modeler body's renderer draws with.
ModelerRenderSettings& odModelerRenderSettings();

// The entry function for the static module table (name "ModelerGeometry").
OdRxModule* odModelerGeometryModuleEntry(const OdString& moduleName);
