// The maker of the DXF filers, handed over by their attach.
#include "database/filing/OdDbDxfFilerMaker.h"

const char kOdDbBinaryDxfSentinel[22] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'B', 'i', 'n',
                                         'a', 'r', 'y', ' ', 'D', 'X', 'F', 13,  10,  26,  0};

namespace
{
OdDbDxfFilerMaker s_maker = nullptr;
}

void odDbSetDxfFilerMaker(OdDbDxfFilerMaker maker) { s_maker = maker; }

OdDbDxfFilerPtr odDbNewDxfFiler(OdDbDxfFilerKind kind, int codeWidth)
{
  return s_maker ? s_maker(kind, codeWidth) : OdDbDxfFilerPtr();
}
