// OdGiImageFileTexture: an image texture read from a file, known by the file's name.
#pragma once
#include "runtime/OdString.h"
#include "runtime/gi/OdGiImageTexture.h"

class OdGiImageFileTexture : public OdGiImageTexture
{
public:
  KIT_RX_DECLARE(OdGiImageFileTexture);
  // The same class and the same file name (case counts).
  bool equals(const OdGiMaterialTexture* other) const override;
  // Takes the other texture's properties; OdError 4 for an object of another class.
  void copyFrom(const OdRxObject* other) override;

  void setSourceFileName(const OdString& fileName) { m_sourceFileName = fileName; }
  OdString sourceFileName() const { return m_sourceFileName; }

private:
  OdString m_sourceFileName;
};
typedef OdSmartPtr<OdGiImageFileTexture> OdGiImageFileTexturePtr;
