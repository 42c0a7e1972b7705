// OdGiWorldDrawDumper: the world-draw context an entity draws into for the information
// report; its geometry and traits are the dump contexts, which write key lines instead of
// drawing. OdGiContextDumper is the graphics context it carries: the entity's database, no
// drawables by id. Both live on the stack of one entity's dump.
#pragma once
#include <cstdio>

#include "frontend/info/OdGiSubEntityTraitsDumper.h"
#include "frontend/info/OdGiWorldGeometryDumper.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdRxObjectImpl.h"

class OdGiContextDumper : public OdGiContext
{
public:
  explicit OdGiContextDumper(OdRxObject* database) : m_database(database) {}
  void addRef() override {}
  void release() override {}
  OdRxObject* database() const override { return m_database; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override;

private:
  OdRxObject* m_database;  // borrowed
};

class OdGiWorldDrawDumper : public OdGiWorldDraw
{
public:
  // Shares the contexts given, or makes its own; both take the indent and the report.
  OdGiWorldDrawDumper(int indent, OdGiWorldGeometryDumper* geometry, OdGiSubEntityTraitsDumper* traits,
                      FILE* report);
  ~OdGiWorldDrawDumper() override;
  void addRef() override {}
  void release() override {}
  void setContext(OdGiContext* context) { m_context = context; }

  OdGiRegenType regenType() const override { return OdGiRegenType(5); }
  bool regenAbort() const override { return false; }
  OdGiSubEntityTraits& subEntityTraits() const override { return *m_traits; }
  OdGiGeometry& rawGeometry() const override { return *m_geometry; }
  bool isDragging() const override { return false; }
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }
  OdUInt32 numberOfIsolines() const override { return 1; }
  OdGiContext* context() const override { return m_context; }
  OdGiWorldGeometry& geometry() const override { return *m_geometry; }

private:
  OdSmartPtr<OdGiWorldGeometryDumper> m_geometry;
  OdSmartPtr<OdGiSubEntityTraitsDumper> m_traits;
  OdGiContext* m_context = nullptr;  // borrowed
  FILE* m_report;                    // borrowed
};
