// Small value types and enumerations shared by the graphics interfaces.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbStub;   // what an object id points at; the graphics code only passes it around

// Selection marker of a sub-entity; -1 is none.
typedef OdInt32 OdGsMarker;
const OdGsMarker kNullSubentIndex = -1;

// Why a drawable is drawn. Values below kOdGiForExplode are display regenerations.
enum OdGiRegenType {
  eOdGiRegenTypeInvalid = 0,
  kOdGiStandardDisplay = 2,
  kOdGiHideOrShadeCommand = 3,
  kOdGiRenderCommand = 4,
  kOdGiForExplode = 5,
  kOdGiSaveWorldDrawForProxy = 6,
  kOdGiForExtents = 7
};

enum OdGiFillType { kOdGiFillAlways = 1, kOdGiFillNever = 2 };
enum OdGiArcType { kOdGiArcSimple = 0, kOdGiArcSector = 1, kOdGiArcChord = 2 };
enum OdGiOrientationType { kOdGiCounterClockwise = -1, kOdGiNoOrientation = 0, kOdGiClockwise = 1 };
enum OdGiVisibility { kOdGiInvisible = 0, kOdGiVisible = 1 };

// What a deviation query asks for.
enum OdGiDeviationType {
  kOdGiMaxDevForCircle = 0,
  kOdGiMaxDevForCurve = 1,
  kOdGiMaxDevForBoundary = 2,
  kOdGiMaxDevForIsoline = 3,
  kOdGiMaxDevForFacet = 4
};

enum OdGiRenderMode {
  kBoundingBox = -1,
  k2DOptimized = 0,
  kWireframe = 1,
  kHiddenLine = 2,
  kFlatShaded = 3,
  kGouraudShaded = 4,
  kFlatShadedWithWireframe = 5,
  kGouraudShadedWithWireframe = 6
};

// Flags a drawable's setAttributes returns.
enum OdGiDrawableFlags : OdUInt32 {
  kDrawableNone = 0,
  kDrawableIsAnEntity = 0x1,
  kDrawableUsesNesting = 0x2,
  kDrawableIsCompoundObject = 0x4,   // draws nested drawables (block references)
  kDrawableViewIndependentViewportDraw = 0x8,
  kDrawableIsInvisible = 0x10,
  kDrawableHasAttributes = 0x20,
  kDrawableRegenTypeDependantGeometry = 0x40,
  kDrawableIsDimension = 0x80,       // a dimension answers 0x85
  kDrawableRegenDraw = 0x100         // passed up to the parent drawable
};

// Lineweights and plot style name kinds carried by the traits; the database uses the same values.
namespace OdDb
{
enum LineWeight : OdInt32 {
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
  kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
  kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
  kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};
enum PlotStyleNameType : OdInt32 {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3
};
}  // namespace OdDb

// Packed transparency: the method in the top byte (0 by layer, 1 by block, 2 by alpha), the alpha
// in the low byte.
const OdUInt32 kOdGiTransparencyByLayer = 0x0u;
const OdUInt32 kOdGiTransparencyByBlock = 0x1000000u;
const OdUInt32 kOdGiTransparencyOpaque = 0x20000FFu;
