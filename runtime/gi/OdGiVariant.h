// OdGiVariant: a graphics setting value: boolean, integer, double, colour, string, or a table of
// named sub-values (how nested settings travel as one value). A colour is held in an
// OdGiVariantColorContainer and a table in an OdGiVariantTableContainer, referenced from the value.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/variant/OdVariant.h"

class OdGiVariant;
class OdGiVariantTableContainer;
typedef OdSmartPtr<OdGiVariant> OdGiVariantPtr;

class OdGiVariant : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiVariant);
  enum VariantType { kUndefined = 0, kBoolean = 1, kInt = 2, kDouble = 3, kColor = 4, kString = 5, kTable = 6 };
  OdGiVariant();
  ~OdGiVariant() override;

  // New variants (one reference): a copy of another, or a value of each kind.
  static OdGiVariantPtr createVariant(const OdGiVariant& other);
  static OdGiVariantPtr createVariant(bool value);
  static OdGiVariantPtr createVariant(OdInt32 value);
  static OdGiVariantPtr createVariant(double value);
  static OdGiVariantPtr createVariant(const OdString& value);
  static OdGiVariantPtr createVariant(const OdChar* value);

  // Same kind and value: doubles exactly, colours by their packed value, strings exactly, tables
  // of as many elements each of which the other has under its key with an equal value (the order
  // of the elements does not count).
  bool isEqualTo(const OdGiVariant& other) const;
  using OdRxObject::isEqualTo;

  VariantType type() const { return m_type; }
  // Getters read the stored value (OdError_InvalidVariantType when the type does not hold it).
  bool asBoolean() const;
  OdInt32 asInt() const;
  double asDouble() const;
  const OdCmEntityColor& asColor() const;
  OdString asString() const;
  // Each setter also sets the type.
  void set(bool value);
  void set(OdInt32 value);
  void set(double value);
  // A new colour container holding the colour replaces the value.
  void setColor(const OdCmEntityColor& color);
  void set(const OdCmEntityColor& color) { setColor(color); }
  void set(const OdString& value);
  void set(const OdChar* value) { set(OdString(value)); }
  // Takes the other's kind and value: tables element by element, never sharing the other's
  // container.
  void set(const OdGiVariant& other);

  // Table operations; all but setElem throw OdError_InvalidVariantType unless the type is kTable.
  int getElemCount() const;
  // The stored element (borrowed), or null.
  OdGiVariant* getElem(const OdString& name) const;
  OdGiVariant* getElem(int index, OdString& name) const;
  // Turns a non-table into an empty table first; stores a copy of the source.
  void setElem(const OdString& name, const OdGiVariant& value);
  void deleteElem(const OdString& name);
  bool getElem(const OdString& name, OdGiVariant& value) const;
  bool getElem(int index, OdString& name, OdGiVariant& value) const;

  // Code 20 for null, 39 for an object of another class; else the value copy.
  void copyFrom(const OdRxObject* other) override;

private:
  OdGiVariantTableContainer* table() const;
  int find(const OdString& name) const;
  void clear();
  VariantType m_type;
  OdVariant m_value;  // boolean, integer, double, string, or the colour or table container
};
