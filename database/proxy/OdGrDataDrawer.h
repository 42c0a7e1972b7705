// Playing stored entity graphics: the records of a stream become the drawing calls they
// recorded, issued into a world draw (a view, an exporter, an explode collector or a recorder).
#pragma once
#include "database/filing/OdBinaryData.h"

class OdDbDatabase;
class OdDbEntity;
class OdGiWorldDraw;

// What a playback met.
struct OdGrDataPlayInfo
{
  bool faulty = false;      // a record failed, was unknown and longer than its head, or overran
  OdUInt32 records = 0;     // records whose head was read
};

// Plays the bytes into the draw. The database resolves layer and linetype indices, material
// handles and the code page of narrow texts; null takes the draw context's. No error of the
// stream reaches the caller: a record that fails is skipped by its size, a size or head past
// the end stops the playback, and model transforms the stream pushed and left are popped
// when it was faulty. The bytes are borrowed for the call.
OdGrDataPlayInfo odGrDataPlay(const OdUInt8* data, OdUInt32 size, OdGiWorldDraw* draw, OdDbDatabase* database = nullptr);
inline OdGrDataPlayInfo odGrDataPlay(const OdBinaryData& bytes, OdGiWorldDraw* draw, OdDbDatabase* database = nullptr)
{
  return odGrDataPlay(bytes.getPtr(), bytes.size(), draw, database);
}

// Draws an entity from its stored graphics as PROXYSHOW asks (1: the graphics, 2: the class
// name in its extents box, 0: nothing); explode, recording and extents draws always get the
// graphics. A context whose database is not a drawing database raises
// OdError_NotThatKindOfClass. Returns true.
bool odDbDrawGrData(const OdDbEntity* entity, OdGiWorldDraw* draw);
