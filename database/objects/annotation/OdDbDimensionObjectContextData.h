// The per-scale data of a dimension: where its text sits and how it turns, which block draws
// it, the fit and arrow settings the scale may change, and, per kind, the defining points that
// move with the text. The kinds file their points after the dimension data's fields.
#pragma once
#include "database/objects/annotation/OdDbObjectContextData.h"

class OdGeMatrix3d;

// Copying from a dimension takes its block, text and arrow values and its overrides of the five
// variables; from data of the same class the object part.
class OdDbDimensionObjectContextData : public OdDbAnnotScaleObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbDimensionObjectContextData)

  // Override bits of overrideFlags: which of the five values below apply.
  enum OverrideBits
  {
    kDimtofl = 1,
    kDimsoxd = 2,
    kDimatfit = 4,
    kDimtix = 8,
    kDimtmove = 16
  };

  // Getters need read access, setters write access.
  OdDbObjectId blockId() const;
  void setBlockId(const OdDbObjectId& blockId);
  // True when any of the given bits is set; setOverride sets or clears them.
  bool hasOverride(OdUInt8 bits) const;
  void setOverride(OdUInt8 bits, bool on);
  OdInt16 dimatfit() const;
  bool dimsoxd() const;
  bool dimtix() const;
  OdInt16 dimtmove() const;
  bool dimtofl() const;
  void setDimatfit(OdInt16 value);
  void setDimsoxd(bool value);
  void setDimtix(bool value);
  void setDimtmove(OdInt16 value);
  // Also sets the DIMTOFL override bit for true and clears it for false.
  void setDimtofl(bool value);
  bool defaultTextPosition() const;
  OdGePoint2d textLocation() const;
  double textRotation() const;
  bool firstArrowFlipped() const;
  bool secondArrowFlipped() const;
  void setDefaultTextPosition(bool value);
  void setTextLocation(const OdGePoint2d& location);
  void setTextRotation(double rotation);
  void setFirstArrowFlipped(bool flipped);
  void setSecondArrowFlipped(bool flipped);

  // The block object that draws the dimension at this scale (in memory only), with a
  // reference added.
  OdDbObjectPtr block() const;
  void setBlock(OdDbObject* block);
  // The text location (as a point at z 0) and every point of the kind.
  void transformBy(const OdGeMatrix3d& xform);

};
typedef OdSmartPtr<OdDbDimensionObjectContextData> OdDbDimensionObjectContextDataPtr;

// Each kind copies from its own dimension kinds only (other objects are ignored) and files its
// points after the dimension data's.

// An aligned or rotated dimension's definition point.
class OdDbAlignedDimensionObjectContextData : public OdDbDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbAlignedDimensionObjectContextData)
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbAlignedDimensionObjectContextData> OdDbAlignedDimensionObjectContextDataPtr;

// The arc point of a two-line angular dimension (the definition point of a three-point one,
// the arc point of an arc dimension).
class OdDbAngularDimensionObjectContextData : public OdDbDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbAngularDimensionObjectContextData)
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbAngularDimensionObjectContextData> OdDbAngularDimensionObjectContextDataPtr;

// A diametric dimension's far chord point (its definition point) and chord point.
class OdDbDiametricDimensionObjectContextData : public OdDbDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbDiametricDimensionObjectContextData)
  OdGePoint3d farChordPoint() const;
  OdGePoint3d chordPoint() const;
  void setFarChordPoint(const OdGePoint3d& point);
  void setChordPoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbDiametricDimensionObjectContextData> OdDbDiametricDimensionObjectContextDataPtr;

// An ordinate dimension's feature location and leader end point.
class OdDbOrdinateDimensionObjectContextData : public OdDbDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbOrdinateDimensionObjectContextData)
  OdGePoint3d featureLocationPoint() const;
  OdGePoint3d leaderEndPoint() const;
  void setFeatureLocationPoint(const OdGePoint3d& point);
  void setLeaderEndPoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbOrdinateDimensionObjectContextData> OdDbOrdinateDimensionObjectContextDataPtr;

// A radial dimension's chord point.
class OdDbRadialDimensionObjectContextData : public OdDbDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbRadialDimensionObjectContextData)
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbRadialDimensionObjectContextData> OdDbRadialDimensionObjectContextDataPtr;

// A large radial dimension's chord point (the radial data's), override centre and jog point.
class OdDbRadialDimensionLargeObjectContextData : public OdDbRadialDimensionObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbRadialDimensionLargeObjectContextData)
  OdGePoint3d overrideCenter() const;
  OdGePoint3d jogPoint() const;
  void setOverrideCenter(const OdGePoint3d& point);
  void setJogPoint(const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbRadialDimensionLargeObjectContextData> OdDbRadialDimensionLargeObjectContextDataPtr;


class OdDbDimension;
// Makes the dimension (open for write) show the data: its text place and rotation, whether the
// text sits at its computed place, the arrow flips, the overrides the data hold, the kind's
// points (data of another kind leave them) and the block when the data name one.
void odDbApplyDimensionContextData(OdDbDimension* dimension, const OdDbDimensionObjectContextData* data);
