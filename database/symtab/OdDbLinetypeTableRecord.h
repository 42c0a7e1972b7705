// OdDbLinetypeTableRecord: a linetype: a repeating pattern of dashes, gaps and dots, where a
// dash may carry a shape of a shape file or a short text.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "graphics/gi/OdGiLinetype.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdGiDrawableTraits;


// One element of a dash list, its style a text style record of the drawing; the dash list
// with its pattern length.
typedef OdLinetypeDashOf<OdDbObjectId> OdLinetypeDash;
typedef OdLinetypeDashSet<OdLinetypeDash> OdLinetypeDashes;

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbLinetypeTableRecord);

  OdString description() const;
  void setDescription(const OdString& description);
  double patternLength() const;
  void setPatternLength(double length);
  // Alignment 'S' (scaled to fit) or 'A'.
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);
  int numDashes() const;
  // Resizes the list and resets every dash; above 127 raises OdError eInvalidInput.
  void setNumDashes(int count);

  // Every index outside 0 to numDashes() - 1 raises OdError eInvalidIndex.
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  OdDbObjectId shapeStyleAt(int index) const;
  void setShapeStyleAt(int index, const OdDbObjectId& styleId);
  // The shape number of a shape dash, else 0.
  OdUInt16 shapeNumberAt(int index) const;
  // Makes the dash a shape dash.
  void setShapeNumberAt(int index, OdUInt16 number);
  OdGeVector2d shapeOffsetAt(int index) const;
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  double shapeScaleAt(int index) const;
  void setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  void setShapeRotationAt(int index, double rotation);
  bool isRotationAbsoluteAt(int index) const;
  void setRotationAbsoluteAt(int index, bool absolute);
  OdString textAt(int index) const;
  // A non-empty text makes the dash a text dash; an empty one clears the text flag.
  void setTextAt(int index, const OdString& text);

  // The drawing traits of the linetype. The database's Continuous, ByBlock and ByLayer answer
  // 0x800, 0x200 and 0x400 and set nothing; any other linetype needs linetype traits
  // (OdError_NotThatKindOfClass otherwise), which receive the dashes and the stored pattern
  // length, and, in model space with MSLTSCALE on, have their scale divided by the current
  // annotation scale.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  // ByBlock, ByLayer and Continuous of the database cannot be erased (116).
  OdResult subErase(bool erasing) override;
  void audit(OdDbAuditInfo* info) override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLinetypeTableRecord(OdDbObjectImpl* impl);
  ~OdDbLinetypeTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
