// OdDbRText (class name "RText"): a text entity whose shown text is the contents of a text
// file it names, or the value of an expression it holds, laid out when it is drawn.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;
class OdDbDxfFiler;

class OdDbRText : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbRText);

  // Getters need read access, setters write access (61 / 62 otherwise); every setter drops the
  // laid-out text. No argument is checked.
  // The top-left corner of the text.
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  // Stored as given (not made unit).
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  // Radians about the normal from the normal's arbitrary-axis x direction.
  double rotation() const;
  void setRotation(double rotation);
  // A magnitude up to 1e-10 takes the text style's fixed height.
  double height() const;
  void setHeight(double height);
  // Flag bit 0: the contents is an expression (else a file name).
  bool isExpression() const;
  void setExpression(bool expression);
  // Flag bit 1: MText formatting codes in the shown text are honoured.
  bool useMTextCodes() const;
  void setUseMTextCodes(bool use);
  // The stored contents (a file name or an expression), never the shown text.
  OdString contents() const;
  void setContents(const OdString& contents);
  // A null style of an entity in a database becomes, and stays, the first text style.
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  OdString textStyleName() const;
  // OdError eNoDatabase without a database; a name that is unknown or names a shape file sets no style.
  void setTextStyleName(const OdString& name);

  // The shown text: the file's whole contents ("RTEXT: file open error" when it cannot be
  // found or read), or the expression as evaluated.
  OdString shownText() const;
  // Width and height of the last layout.
  double actualWidth() const;
  double actualHeight() const;

  // For extents only the box of the layout; otherwise the laid-out lines.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The rotation is kept; the height follows the matrix's scale. Returns 0.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that does not scale uniformly or skews.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // A modified entity drops its layout and its stored proxy graphics.
  void subClose() override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRText(OdDbObjectImpl* impl);
  ~OdDbRText() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRText> OdDbRTextPtr;
