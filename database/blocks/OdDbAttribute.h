// OdDbAttribute: the attribute of a block reference.
#pragma once
#include "database/text/OdDbText.h"

class OdDbAttributeDefinition;
class OdDbMText;
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;

class OdDbAttribute : public OdDbText
{
public:
  KIT_RX_DECLARE(OdDbAttribute);

  // Getters raise 61 unless open for read, setters 62 unless open for write.
  OdString tag() const;
  void setTag(const OdString& tag);
  bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  OdInt16 fieldLength() const;
  void setFieldLength(OdInt16 length);
  bool isPositionLocked() const;
  void setPositionLocked(bool locked);
  // The multiline text that stands for the text of a multiline attribute (the form itself,
  // not a copy); null when there is none.
  bool hasMTextForm() const;
  OdDbMTextPtr mtextForm() const;
  // With a multiline text, the text string first takes its contents; then the form is
  // replaced (null drops it and keeps the string).
  void setMTextForm(OdDbMText* mtext);
  // True gives a text without a form its multiline form; false turns the form's contents
  // into plain text and drops the form.
  void convertToMTextForm(bool toMultiline);
  // Builds the form anew from the text's properties, string, position and style.
  void refreshMTextForm();

  // Copies the definition (entity properties, text properties, tag, field length, flags and
  // multiline form) and places the copy by the block transform; a mirroring transform turns
  // the text backward, never upside down.
  void setFromDefinition(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);
  // Places an attribute that holds a definition's data by the block transform.
  void applyBlockTransform(const OdGeMatrix3d& blockTransform);

  // The entity's traits; invisible by the database's ATTMODE (0 none shown, 1 the visible
  // ones, 2 all).
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // Nothing while its block reference draws it; the multiline form when there is one; else
  // the text.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // The text's close step; after a change of the graphics the multiline form drops its layout
  // and shows the code of its "TEXT" field.
  void subClose() override;

  // The text's fields, then the attribute's.
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAttribute(OdDbObjectImpl* impl);
  ~OdDbAttribute() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
