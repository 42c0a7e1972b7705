// The implementation of the hatch entity: boundary loops, pattern, gradient and the stroke
// caches. Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

// One line family of a pattern, placed in the hatch plane.
struct OdHatchPatternLine
{
  double m_angle = 0.0;  // radians
  OdGePoint2d m_basePoint;
  OdGeVector2d m_offset;
  OdArray<double> m_dashes;
};

class OdDbHatchImpl : public OdDbEntityImpl
{
public:
  // One boundary loop: the objects it was built from and its type word (OdDbHatch::HatchLoopType
  // bits; its edge geometry comes with the loop code).
  class Loop
  {
  public:
    virtual ~Loop() = default;
    OdArray<OdDbObjectId> m_boundaryObjectIds;  // soft pointers
    OdInt32 m_loopType = 0;

    bool isPolyline() const { return has(0x2); }
    // Sets or clears the polyline bit only.
    void setPolyline(bool polyline) { m_loopType = polyline ? (m_loopType | 0x2) : (m_loopType & ~0x2); }
    bool isDerived() const { return has(0x4); }
    bool isTextbox() const { return has(0x8); }
    bool isNotClosed() const { return has(0x20); }
    bool isTextIsland() const { return has(0x80); }
    bool isDuplicate() const { return has(0x100); }

  private:
    bool has(OdInt32 bit) const { return (m_loopType & bit) != 0; }
  };

  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // DXF 210
  double m_elevation = 0.0;                       // the z of DXF 10
  OdString m_patternName;                         // DXF 2
  OdArray<Loop> m_loops;                          // DXF 91 counts them
  double m_patternAngle = 0.0;                    // radians, DXF 52 (and 460)
  double m_patternScale = 1.0;                    // DXF 41
  bool m_associative = true;                      // DXF 71
  bool m_solidFill = false;                       // DXF 70
  bool m_gradientFill = false;                    // DXF 450
  bool m_patternDouble = false;                   // DXF 77
  double m_pixelSize = 0.0;                       // DXF 47
  OdArray<OdGePoint2d> m_seedPoints;              // DXF 98 counts them
  OdInt32 m_hatchStyle = 0;                       // DXF 75
  OdInt32 m_patternType = 0;                      // DXF 76
  OdArray<OdGePoint2d> m_strokeStartPoints;       // stroke cache, not filed
  OdArray<OdGePoint2d> m_strokeEndPoints;
  OdArray<OdGePoint3d>* m_pFillCache = nullptr;   // shared fill cache with its use count
  int* m_pFillCacheUses = nullptr;
  double m_evaluationMark = 1e10;                 // 1e10: no strokes cached
  bool m_cacheValid = false;
  bool m_gradientOneColorMode = true;             // DXF 452
  double m_gradientShift = 0.0;                   // DXF 461
  double m_gradientTint = 0.0;                    // DXF 462
  OdString m_gradientName;                        // DXF 470
  OdArray<OdCmColor> m_gradientColors;            // DXF 453 counts them; 421 and 63
  OdArray<double> m_gradientValues;               // DXF 463
  OdGeVector2d m_offsetVector;                    // not filed
  OdArray<OdHatchPatternLine> m_patternLines;     // DXF 78 counts them

  OdDbHatchImpl();
  ~OdDbHatchImpl() override;
  OdDbHatchImpl(const OdDbHatchImpl&) = delete;
  OdDbHatchImpl& operator=(const OdDbHatchImpl&) = delete;

  // Empties the stroke caches and drops the shared fill cache.
  void invalidateCache();
};
