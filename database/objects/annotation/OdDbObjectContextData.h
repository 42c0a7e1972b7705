// Context data: the representation of an annotative object at one context (annotation scale).
// The base keeps the context and whether this is the object's default representation; the text
// and multiline-text kinds keep the geometry that changes from scale to scale.
#pragma once
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

class OdDbObjectContextData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextData);

  // Whether the owning object's own fields mirror this data (read access).
  bool isDefaultContext() const;
  void setIsDefaultContext(bool isDefault);
  // The context the data belongs to, or null (read access; no reference added).
  OdDbObjectContext* context() const;
  // Holds a reference to the context (write access).
  void setContext(OdDbObjectContext* context);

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

protected:
  explicit OdDbMTextAttributeObjectContextData(OdDbObjectImpl* impl);
  ~OdDbMTextAttributeObjectContextData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMTextAttributeObjectContextData> OdDbMTextAttributeObjectContextDataPtr;
