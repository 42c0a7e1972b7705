// OdDbAttributeDefinition: the attribute definition of a block.
#pragma once
#include "database/text/OdDbText.h"

class OdDbMText;
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;

class OdDbAttributeDefinition : public OdDbText
{
public:
  KIT_RX_DECLARE(OdDbAttributeDefinition);

  // Getters raise 61 unless open for read, setters 62 unless open for write.
  OdString tag() const;
  void setTag(const OdString& tag);
  OdString prompt() const;
  void setPrompt(const OdString& prompt);
  bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  void setConstant(bool constant);
  bool isVerifiable() const;
  void setVerifiable(bool verifiable);
  bool isPreset() const;
  void setPreset(bool preset);
  bool isPositionLocked() const;
  void setPositionLocked(bool locked);
  bool isLockedInPosition() const { return isPositionLocked(); }
  void setLockedInPosition(bool locked) { setPositionLocked(locked); }
  OdInt16 fieldLength() const;
  void setFieldLength(OdInt16 length);
  bool hasMTextForm() const;
  bool isMultiline() const { return hasMTextForm(); }
  // The multiline text held (null when none), with a reference of the caller's.
  OdDbMTextPtr multilineText() const;
  // Holds the multiline text (null drops the one held); the text string stays as it is.
  void setMultilineText(OdDbMText* mtext);
  // True builds the multiline text from the single-line text (for the current annotation
  // scale), false turns it back into the single-line text; refresh builds it again.
  void convertToMultiline(bool toMultiline);
  void refreshMultiline();

  // The text's close step, then the multiline text's refresh after a change of the graphics.
  void subClose() override;

  // In a layout (or without an owner) the tag, or the text when a "TEXT" field without a
  // non-zero "ACFD_FIELDTEXT_ATTDEF" value asks for it (extents always take the tag); in a
  // block definition the text of a constant definition by ATTMODE (1 unless invisible, 2
  // always), else nothing. An annotative definition's tag is drawn per viewport.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;

  // The text's fields, then the attribute's, then the prompt.
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAttributeDefinition(OdDbObjectImpl* impl);
  ~OdDbAttributeDefinition() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
