// The implementations of single-line text, attributes and attribute definitions.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

// The entity implementation with a text-style reference.
template <class TBase>
class TextStyleRef : public TBase
{
public:
  OdDbObjectId m_textStyleId;  // null until set or resolved on first use
};

class OdDbTextImpl : public TextStyleRef<OdDbEntityImpl>, public OdDb2dEntityImpl
{
public:
  double thickness() const override;
  void setThickness(double thickness) override;

  // Moves the text to a point in world coordinates: the plane coordinates become the
  // position, the plane's z the elevation.
  virtual void setPosition(const OdGePoint3d& point);

  OdUInt8 m_generationFlags = 0;  // 2 backward, 4 upside down
  double m_elevation = 0.0;
  OdGePoint2d m_position;         // DXF 10, object coordinates
  OdGePoint2d m_alignmentPoint;   // DXF 11, object coordinates
  OdUInt8 m_horizontalMode = 0;
  OdUInt8 m_verticalMode = 0;
  double m_height = 1.0;
  double m_rotation = 0.0;        // radians
  double m_widthFactor = 1.0;
  double m_obliqueAngle = 0.0;    // radians
  OdString m_textString;
};

class OdDbAttributeImpl : public OdDbTextImpl
{
};

class OdDbAttributeDefinitionImpl : public OdDbAttributeImpl
{
public:
  OdString m_prompt;          // DXF 3
  OdUInt8 m_versionNumber = 0;  // filed in DWG above version 27
};
