// Context data: the representation of an annotative object at one context (annotation scale).
// The base keeps the context and whether this is the object's default representation; the text,
// multiline-text, attribute and block-reference kinds keep the geometry that changes from
// scale to scale. Every kind files its fields after the base's (DWG and DXF).
#pragma once
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"

// The members every context-data kind declares after its accessors: its copy from its entity
// (from data of the same class: the object part; anything else is ignored), its DWG fields
// after its parent's and its DXF groups; the constructors of a joined object.
#define ODDB_CONTEXT_DATA_MEMBERS(Class)                         \
public:                                                          \
  KIT_RX_DECLARE(Class);                                         \
  void copyFrom(const OdRxObject* source) override;              \
  OdResult readContextFields(OdDbDwgFiler* filer) override;      \
  void writeContextFields(OdDbDwgFiler* filer) const override;   \
  OdResult readDxfFields(OdDbDxfFiler* filer) override;          \
  void writeDxfFields(OdDbDxfFiler* filer) const override;       \
                                                                 \
protected:                                                       \
  explicit Class(OdDbObjectImpl* impl);                          \
  ~Class() override;                                             \
  template <class, class>                                        \
  friend class OdObjectWithImpl;                                 \
                                                                 \
public:

class OdDbObjectContextData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextData);

  // Whether the owning object's own fields mirror this data (read access).
  bool isDefaultContext() const;
  void setIsDefaultContext(bool isDefault);
  // Filed only by in-memory filers (copy, undo, clone); the spare flag is never filed.
  bool copyFlag() const;
  void setCopyFlag(bool flag);
  bool spareFlag() const;
  void setSpareFlag(bool flag);
  // The class version the filer's release gets: 4 for R2010 and newer, else the stored
  // version capped at 3.
  OdInt16 fileVersion(const OdDbFiler* filer) const;

  // The context the data belongs to, or null (read access; no reference added).
  virtual OdDbObjectContext* context() const;
  // True when the data has a context and it has the same unique identifier as the given one.
  virtual bool matchesContext(const OdDbObjectContext* other) const;
  // Holds a reference to the context (write access).
  virtual void setContext(OdDbObjectContext* context);
  // Drops the held context (write access).
  void resetContext();

  // The base's fields and each kind's own, after the object part. readContextFields returns
  // the first failure of the fields (eOk otherwise).
  virtual OdResult readContextFields(OdDbDwgFiler* filer);
  virtual void writeContextFields(OdDbDwgFiler* filer) const;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // Writing stores the release's class version back into the object first.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbObjectContextData(OdDbObjectImpl* impl);
  ~OdDbObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;

// Context data bound to an annotation-scale record.
class OdDbAnnotScaleObjectContextData : public OdDbObjectContextData
{
public:
  KIT_RX_DECLARE(OdDbAnnotScaleObjectContextData);

  OdDbObjectId scaleId() const;
  // The held context; without one, the context of the scale record made from the drawing's
  // "ACDB_ANNOTATIONSCALES" collection (held from then on), or null when the record does not
  // open. A record that is not a scale raises OdError_NotThatKindOfClass.
  OdDbObjectContext* context() const override;
  // Holds the context and takes its unique identifier as the scale id.
  void setContext(OdDbObjectContext* context) override;
  // The scale record's ratio (paper over drawing units, 0 for drawing units about 0); 20
  // (null object pointer) when the record does not open.
  virtual OdResult getScale(double& scale) const;

  OdResult readContextFields(OdDbDwgFiler* filer) override;
  void writeContextFields(OdDbDwgFiler* filer) const override;
  // 69 (bad DXF sequence) when the group after the subclass marker is not the scale's 340.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbAnnotScaleObjectContextData(OdDbObjectImpl* impl);
  ~OdDbAnnotScaleObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};

// The per-scale geometry of a single-line text.
class OdDbTextObjectContextData : public OdDbAnnotScaleObjectContextData
{
public:
  KIT_RX_DECLARE(OdDbTextObjectContextData);

  // Getters need read access, setters write access.
  OdGePoint2d alignmentPoint() const;
  OdInt16 horizontalMode() const;
  OdGePoint2d position() const;
  double rotation() const;
  void setAlignmentPoint(const OdGePoint2d& point);
  void setHorizontalMode(OdInt16 mode);
  void setPosition(const OdGePoint2d& point);
  void setRotation(double rotation);

  // From a text (attributes and their definitions included): its mode, rotation and the x and
  // y of its points; from data of the same class: the object part. Anything else is ignored.
  void copyFrom(const OdRxObject* source) override;
  OdResult readContextFields(OdDbDwgFiler* filer) override;
  void writeContextFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbTextObjectContextData(OdDbObjectImpl* impl);
  ~OdDbTextObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTextObjectContextData> OdDbTextObjectContextDataPtr;

// The per-scale geometry of a multiline text: a copy of the text's geometry and column records.
class OdDbMTextObjectContextData : public OdDbAnnotScaleObjectContextData
{
public:
  KIT_RX_DECLARE(OdDbMTextObjectContextData);

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction);
  double width() const;
  void setWidth(double width);
  double definedHeight() const;
  void setDefinedHeight(double height);
  // 1 top left ... 9 bottom right.
  OdUInt8 attachment() const;
  void setAttachment(OdUInt8 attachment);
  OdInt32 columnType() const;
  void setColumnType(OdInt32 type);
  OdInt32 columnCount() const;
  void setColumnCount(OdInt16 count);
  // The height at the index; OdError eInvalidIndex outside the list.
  double columnHeight(OdUInt32 index) const;
  void setColumnHeight(OdUInt32 index, double height);

  // From a multiline text: its geometry record and column records; from data of the same
  // class: the object part. Anything else is ignored.
  void copyFrom(const OdRxObject* source) override;

  OdResult readContextFields(OdDbDwgFiler* filer) override;
  void writeContextFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbMTextObjectContextData(OdDbObjectImpl* impl);
  ~OdDbMTextObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMTextObjectContextData> OdDbMTextObjectContextDataPtr;

// The per-scale data of an attribute: the text data and, for a multiline attribute, the
// multiline-text data of its embedded text (a separate object outside any database).
class OdDbMTextAttributeObjectContextData : public OdDbTextObjectContextData
{
public:
  KIT_RX_DECLARE(OdDbMTextAttributeObjectContextData);

  // The held multiline-text data with a reference added, or null (no open check).
  OdDbMTextObjectContextDataPtr mtextContextData() const;
  // Holds the data (write access).
  void setMTextContextData(OdDbMTextObjectContextData* data);
  // From an attribute or attribute definition: the text's values, then, for a multiline one,
  // the geometry of its multiline text (the multiline data made when there is none).
  void copyFrom(const OdRxObject* source) override;

  // DWG files the multiline data only when it has a context; DXF whenever there is one.
  OdResult readContextFields(OdDbDwgFiler* filer) override;
  void writeContextFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbMTextAttributeObjectContextData(OdDbObjectImpl* impl);
  ~OdDbMTextAttributeObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMTextAttributeObjectContextData> OdDbMTextAttributeObjectContextDataPtr;

// The per-scale placement of a block reference.
class OdDbBlkRefObjectContextData : public OdDbAnnotScaleObjectContextData
{
public:
  KIT_RX_DECLARE(OdDbBlkRefObjectContextData);

  // The position in the plane of the reference's normal; radians. Getters need read access,
  // setters write access.
  OdGePoint3d position() const;
  double rotation() const;
  OdGeScale3d scaleFactors() const;
  void setPosition(const OdGePoint3d& position);
  void setRotation(double rotation);
  void setScaleFactors(const OdGeScale3d& scale);

  // From a block reference: its stored insertion point (in the plane of its normal), rotation
  // and scale.
  void copyFrom(const OdRxObject* source) override;
  OdResult readContextFields(OdDbDwgFiler* filer) override;
  void writeContextFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbBlkRefObjectContextData(OdDbObjectImpl* impl);
  ~OdDbBlkRefObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlkRefObjectContextData> OdDbBlkRefObjectContextDataPtr;
