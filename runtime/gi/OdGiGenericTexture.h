// OdGiGenericTexture: a procedural texture whose whole definition is one setting value (a table
// of named values, as a renderer gives it).
#pragma once
#include "runtime/gi/OdGiMaterialTexture.h"
#include "runtime/gi/OdGiVariant.h"

class OdGiGenericTexture : public OdGiProceduralTexture
{
public:
  KIT_RX_DECLARE(OdGiGenericTexture);
  OdGiGenericTexture();
  Type type() const override { return kGeneric; }
  bool equals(const OdGiMaterialTexture* other) const override;
  // Takes the other texture's properties; OdError 4 for an object of another class.
  void copyFrom(const OdRxObject* other) override;

  // The definition (borrowed; never null).
  const OdGiVariant* definition() const { return m_definition.get(); }
  // Keeps a copy of the value (an undefined value for null).
  void setDefinition(const OdGiVariant* definition);

private:
  OdGiVariantPtr m_definition;
};
typedef OdSmartPtr<OdGiGenericTexture> OdGiGenericTexturePtr;
