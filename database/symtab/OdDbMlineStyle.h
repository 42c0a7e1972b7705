// OdDbMlineStyle: a multiline style: the elements, fill and caps of multilines.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class OdCmColor;

class OdDbMlineStyle : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbMlineStyle);

  // Back to both angles 90 degrees, no flags, no name or description, a by-block fill colour
  // and no elements.
  void initMlineStyle();

  OdString name() const;
  // OdError eInvalidInput for a name over 31 characters or with a blank.
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);
  bool filled() const;
  void setFilled(bool on);
  bool showMiters() const;
  void setShowMiters(bool on);
  bool startSquareCap() const;
  void setStartSquareCap(bool on);
  bool startInnerArcs() const;
  void setStartInnerArcs(bool on);
  bool startRoundCap() const;
  void setStartRoundCap(bool on);
  bool endSquareCap() const;
  void setEndSquareCap(bool on);
  bool endInnerArcs() const;
  void setEndInnerArcs(bool on);
  bool endRoundCap() const;
  void setEndRoundCap(bool on);
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  int numElements() const;
  // OdError eInvalidIndex outside the list.
  void getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const;
  // Keeps the elements in decreasing order of offset (a new equal offset goes first); the
  // position taken.
  int addElement(double offset, const OdCmColor& color, const OdDbObjectId& linetypeId);
  void removeElementAt(int index);
  // Removes the element, then adds the new values in order; the new position.
  int setElement(int index, double offset, const OdCmColor& color, const OdDbObjectId& linetypeId);

  void audit(OdDbAuditInfo* info) override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMlineStyle(OdDbObjectImpl* impl);
  ~OdDbMlineStyle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;

// The style's fields in DXF from the name group on, as the multiline-style library files
// hold them too (the reader stops at the end of the object's data).
void odDbWriteMlineStyleFields(const OdDbMlineStyle* style, OdDbDxfFiler* filer);
OdResult odDbReadMlineStyleFields(OdDbMlineStyle* style, OdDbDxfFiler* filer);
