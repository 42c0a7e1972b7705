// The implementation of single-line text, the base of attributes. Internal to database/.
#pragma once
#include "database/blocks/OdDbTextStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbObjectContextData;

class OdDbTextImpl : public TextStyleRef<OdDbEntityImpl>, public OdDb2dEntityImpl
{
public:
  // Texts are annotative: the context-data map is built last.
  OdDbTextImpl() { createContextDataMap(); }

  double thickness() const override;
  void setThickness(double thickness) override;

  // Moves the text to a point in world coordinates: the plane's z becomes the elevation and the
  // plane coordinates the position of the context data (which must be text context data, else
  // OdError_NotThatKindOfClass), and the text's own position when no context data is given or
  // it is the default one.
  virtual void setPosition(const OdGePoint3d& point, OdDbObjectContextData* context = nullptr);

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
