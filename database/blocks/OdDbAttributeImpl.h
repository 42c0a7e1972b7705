// The implementation of the attribute, the base of the attribute definition.
// Internal to database/.
#pragma once
#include "database/blocks/OdDbTextImpl.h"
#include "runtime/OdSmartPtr.h"

class OdDbMText;

class OdDbAttributeImpl : public OdDbTextImpl
{
public:
  OdDbAttributeImpl();
  ~OdDbAttributeImpl() override;

  // The text's move, then the multiline parts follow one text height along the attribute's up
  // direction: the context data's multiline-text data (the context data must be attribute
  // data, else OdError_NotThatKindOfClass) and, without a context or with the default one, the
  // embedded multiline text.
  void setPosition(const OdGePoint3d& point, OdDbObjectContextData* context = nullptr) override;

  OdSmartPtr<OdDbMText> m_pMText;  // the embedded text of a multiline attribute; null otherwise
};
