// OdDbSectionSettings: how a section plane generates its geometry for each section type and
// how each kind of generated geometry looks. It keeps a current section type and, by type,
// generation options, source objects, a destination block and file, and by geometry kind
// (the bits 1, 2, 4, 8, 16) the display properties. An accessor of a type or kind that has no
// record yet creates it with the defaults (getters too), and the record is filed from then on.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"

class OdDbSectionSettings : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSectionSettings);

  OdInt32 currentSectionType() const;
  void setCurrentSectionType(OdInt32 type);
  // Empties the type map; the second form removes one type and returns how many went (0 or 1).
  void reset();
  int reset(OdInt32 sectionType);

  OdInt32 generationOptions(OdInt32 sectionType) const;
  void setGenerationOptions(OdInt32 sectionType, OdInt32 options);
  void getSourceObjects(OdInt32 sectionType, OdArray<OdDbObjectId>& ids) const;
  void setSourceObjects(OdInt32 sectionType, const OdArray<OdDbObjectId>& ids);
  OdDbObjectId destinationBlock(OdInt32 sectionType) const;
  void setDestinationBlock(OdInt32 sectionType, const OdDbObjectId& id);
  OdString destinationFile(OdInt32 sectionType) const;
  void setDestinationFile(OdInt32 sectionType, const OdString& fileName);

  // Getters take one geometry kind; setters a mask of kinds (bits above 16 are ignored).
  bool visibility(OdInt32 sectionType, OdInt32 geometry) const;
  void setVisibility(OdInt32 sectionType, OdInt32 geometryMask, bool visible);
  OdCmColor color(OdInt32 sectionType, OdInt32 geometry) const;
  void setColor(OdInt32 sectionType, OdInt32 geometryMask, const OdCmColor& color);
  double linetypeScale(OdInt32 sectionType, OdInt32 geometry) const;
  void setLinetypeScale(OdInt32 sectionType, OdInt32 geometryMask, double scale);
  OdString plotStyleName(OdInt32 sectionType, OdInt32 geometry) const;
  void setPlotStyleName(OdInt32 sectionType, OdInt32 geometryMask, const OdString& name);
  OdString layer(OdInt32 sectionType, OdInt32 geometry) const;
  void setLayer(OdInt32 sectionType, OdInt32 geometryMask, const OdString& name);
  OdString linetype(OdInt32 sectionType, OdInt32 geometry) const;
  void setLinetype(OdInt32 sectionType, OdInt32 geometryMask, const OdString& name);
  OdInt32 lineWeight(OdInt32 sectionType, OdInt32 geometry) const;
  void setLineWeight(OdInt32 sectionType, OdInt32 geometryMask, OdInt32 weight);
  OdInt32 faceTransparency(OdInt32 sectionType, OdInt32 geometry) const;
  void setFaceTransparency(OdInt32 sectionType, OdInt32 geometryMask, OdInt32 transparency);
  OdInt32 edgeTransparency(OdInt32 sectionType, OdInt32 geometry) const;
  void setEdgeTransparency(OdInt32 sectionType, OdInt32 geometryMask, OdInt32 transparency);
  bool hatchVisibility(OdInt32 sectionType, OdInt32 geometry) const;
  void setHatchVisibility(OdInt32 sectionType, OdInt32 geometryMask, bool visible);
  double hatchAngle(OdInt32 sectionType, OdInt32 geometry) const;
  void setHatchAngle(OdInt32 sectionType, OdInt32 geometryMask, double angle);
  double hatchScale(OdInt32 sectionType, OdInt32 geometry) const;
  void setHatchScale(OdInt32 sectionType, OdInt32 geometryMask, double scale);
  double hatchSpacing(OdInt32 sectionType, OdInt32 geometry) const;
  void setHatchSpacing(OdInt32 sectionType, OdInt32 geometryMask, double spacing);
  bool hiddenLine(OdInt32 sectionType, OdInt32 geometry) const;
  void setHiddenLine(OdInt32 sectionType, OdInt32 geometryMask, bool on);
  bool divisionLines(OdInt32 sectionType, OdInt32 geometry) const;
  void setDivisionLines(OdInt32 sectionType, OdInt32 geometryMask, bool on);
  // The pattern of the lowest kind in the mask; with no kind in it the outputs stay as they are.
  void getHatchPattern(OdInt32 sectionType, OdInt32 geometryMask, OdInt32& patternType, OdString& patternName) const;
  void setHatchPattern(OdInt32 sectionType, OdInt32 geometryMask, OdInt32 patternType, const OdString& patternName);

  // DXF: a type record not starting with group 1, or a geometry record not starting with
  // group 2, ends the read with eBadDxfSequence (what came before is kept).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbSectionSettings(OdDbObjectImpl* impl);
  ~OdDbSectionSettings() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSectionSettings> OdDbSectionSettingsPtr;
