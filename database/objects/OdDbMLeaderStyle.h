// OdDbMLeaderStyle: the named set of settings a multileader takes over (leader lines, arrowhead,
// landing and dogleg, text or block content, scale), kept in the named-objects dictionary entry
// "ACAD_MLEADERSTYLE" under its name.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;

class OdDbMLeaderStyle : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbMLeaderStyle);

  // The side of a text attachment type.
  enum TextAttachmentDirection { kLeft = 1, kRight = 2, kTop = 3, kBottom = 4 };

  // The key under which the owning dictionary holds the style: OdError eOwnerNotSet without an
  // owner, eInvalidOwnerObject for an owner that is no dictionary.
  OdString getName() const;
  // Renames the style's entry: eInvalidInput for an empty name, one over 254 characters or
  // with one of <>/\":;*+?|, in it, and for a name the dictionary already holds.
  void setName(const OdString& name);
  // A style not yet in a drawing joins its multileader-style dictionary under the name; one
  // already in a drawing keeps its id. eInvalidInput for an empty name.
  OdDbObjectId postMLeaderStyleToDb(OdDbDatabase* database, const OdString& name);
  // The drawing's current text style and linetype and the sizes of its measurement system
  // (the style's own drawing when none is given; eNoDatabase without either).
  void setDatabaseDefaults(OdDbDatabase* database = nullptr);

  // Getters need read access (the text colour excepted), setters write access.
  OdString description() const;
  void setDescription(const OdString& description);
  OdInt32 styleFlags() const;
  void setStyleFlags(OdInt32 flags);
  // The constraints as steps of 15 degrees: a step of 0 to 12 is stored, any other as 0.
  OdInt16 firstSegmentAngleConstraint() const;
  void setFirstSegmentAngleConstraint(OdInt16 step);
  OdInt16 secondSegmentAngleConstraint() const;
  void setSecondSegmentAngleConstraint(OdInt16 step);
  // eInvalidInput for a direction other than left, right, top and bottom.
  OdInt16 textAttachmentType(int direction = kLeft) const;
  void setTextAttachmentType(OdInt16 type, int direction = kLeft);
  OdCmColor textColor() const;
  void setTextColor(const OdCmColor& color);
  bool overwritePropertyValue() const;
  // The named arrowhead's block of the style's drawing; eInvalidInput when there is none.
  void setArrowheadByName(const OdString& name);
  // The block of that name of the style's drawing; eInvalidInput when there is none, the bare
  // result eNoDatabase outside a drawing.
  void setBlockByName(const OdString& name);
  OdInt16 contentType() const;
  void setContentType(OdInt16 value);
  OdInt16 drawMLeaderOrderType() const;
  void setDrawMLeaderOrderType(OdInt16 value);
  OdInt16 drawLeaderOrderType() const;
  void setDrawLeaderOrderType(OdInt16 value);
  OdInt32 maxLeaderSegmentPoints() const;
  void setMaxLeaderSegmentPoints(OdInt32 value);
  OdInt16 leaderLineType() const;
  void setLeaderLineType(OdInt16 value);
  OdCmColor leaderLineColor() const;
  void setLeaderLineColor(const OdCmColor& value);
  OdDbObjectId leaderLineTypeId() const;
  void setLeaderLineTypeId(const OdDbObjectId& value);
  OdInt32 leaderLineWeight() const;
  void setLeaderLineWeight(OdInt32 value);
  bool enableLanding() const;
  void setEnableLanding(bool value);
  double landingGap() const;
  void setLandingGap(double value);
  bool enableDogleg() const;
  void setEnableDogleg(bool value);
  double doglegLength() const;
  void setDoglegLength(double value);
  OdDbObjectId arrowheadId() const;
  void setArrowheadId(const OdDbObjectId& value);
  double arrowheadSize() const;
  void setArrowheadSize(double value);
  OdString defaultMTextContents() const;
  void setDefaultMTextContents(const OdString& value);
  OdDbObjectId textStyleId() const;
  void setTextStyleId(const OdDbObjectId& value);
  OdInt16 textAngleType() const;
  void setTextAngleType(OdInt16 value);
  OdInt16 textAlignmentType() const;
  void setTextAlignmentType(OdInt16 value);
  bool textAlignAlwaysLeft() const;
  void setTextAlignAlwaysLeft(bool value);
  double textHeight() const;
  void setTextHeight(double value);
  bool enableFrameText() const;
  void setEnableFrameText(bool value);
  double alignSpace() const;
  void setAlignSpace(double value);
  OdDbObjectId blockId() const;
  void setBlockId(const OdDbObjectId& value);
  OdCmColor blockColor() const;
  void setBlockColor(const OdCmColor& value);
  OdGeScale3d blockScale() const;
  void setBlockScale(const OdGeScale3d& value);
  bool enableBlockScale() const;
  void setEnableBlockScale(bool value);
  double blockRotation() const;
  void setBlockRotation(double value);
  bool enableBlockRotation() const;
  void setEnableBlockRotation(bool value);
  OdInt16 blockConnectionType() const;
  void setBlockConnectionType(OdInt16 value);
  double scale() const;
  void setScale(double value);
  bool annotative() const;
  void setAnnotative(bool value);
  double breakGapSize() const;
  void setBreakGapSize(double value);
  OdInt16 textAttachmentDirection() const;
  void setTextAttachmentDirection(OdInt16 value);
  bool roundTrip2012Flag() const;
  void setRoundTrip2012Flag(bool value);

  ODDB_DECLARE_FILING;
  void audit(OdDbAuditInfo* info) override;
  // A new style is marked with the "ACAD_MLEADERVER" data at its first close.
  void subClose() override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMLeaderStyle(OdDbObjectImpl* impl);
  ~OdDbMLeaderStyle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMLeaderStyle> OdDbMLeaderStylePtr;
