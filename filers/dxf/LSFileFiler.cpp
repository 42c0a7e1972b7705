// LSFileFiler: the text filer of layer-state files.
#include "filers/dxf/LSFileFiler.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

// Handles groups as the base text filer does, but drops object ids both ways and lets the stream's
// end close the record.
KIT_RX_DEFINE_DYNAMIC(LSFileFiler, OdDbAsciiDxfFilerImpl);

LSFileFiler::LSFileFiler() = default;
LSFileFiler::~LSFileFiler() = default;

OdDbFiler::FilerType LSFileFiler::filerKind() const { return kMlineStyleFiler; }

bool LSFileFiler::atEndOfObjectData()
{
  // With nothing pending at the stream's end, the base would try to read a group and throw
  // eUnexpectedEndOfFile; a group still pending is judged by its code.
  if (!hasPendingGroup() && stream()->isEof()) return true;
  return OdDbAsciiDxfFilerImpl::atEndOfObjectData();
}

OdDbObjectId LSFileFiler::readObjectId() { return OdDbObjectId(); }

void LSFileFiler::writeObjectId(int, const OdDbObjectId&) {}
