// OdDwgInController: the input side of the DWG file controller, the base of the file loaders
// and the recovery reader. It keeps the buffer that each section is read into, the arrowhead
// block names of R14-and-older header records, and reads the preview image block.
#pragma once
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/filing/OdBinaryData.h"
#include "filers/dwg/OdDwgFileController.h"

// The three parts of a drawing's preview image, each empty when absent.
struct OdDwgPreviewImage
{
  OdBinaryData header;  // entry code 1
  OdBinaryData bitmap;  // entry code 2
  OdBinaryData wmf;     // entry code 3
};

class OdDwgInController : public OdDwgFileController
{
public:
  KIT_RX_DECLARE(OdDwgInController);

  // Releases the held stream and holds the new one (null allowed).
  void setStream(OdStreamBuf* stream) override;
  // Reads the preview block at the preview address of the locator table: 16-byte sentinel,
  // RL overall size, RC entry count (1 to 3, else nothing is read), then per entry RC code,
  // RL start, RL size; the parts are then read from their starts. Never throws: a damaged
  // or truncated block leaves all three parts empty; a part that would not fit the stream
  // is not allocated.
  virtual void readPreviewImage(OdDwgPreviewImage& preview);
  // Takes the RL preview address at file offset 13, then readPreviewImage.
  virtual void loadPreviewImage(OdDwgPreviewImage& preview);
  // The read driver's preview request: out is an OdDwgPreviewImage.
  void readPreview(void* out) override;

  OdBinaryData& sectionBuffer() { return m_section; }
  OdDbDimBlockNames& dimBlockNames() { return m_dimBlockNames; }

protected:
  OdDwgInController();
  ~OdDwgInController() override;

  OdBinaryData m_section;             // the data of the section being read
  OdDbDimBlockNames m_dimBlockNames;  // DIMBLK, DIMBLK1, DIMBLK2 of R14 and older
};
typedef OdSmartPtr<OdDwgInController> OdDwgInControllerPtr;
