// OdGiTraitsRecorderForByBlockTraits: the traits recorder of the by-block traits. Its records set
// the traits on the store it holds and point the playing vectorizer's by-block traits at that
// store, so that by-block properties of the geometry that follows resolve to them; they never
// tell the context that the traits were modified. A metafile holding such records is played only
// while the recorder lives.
#pragma once
#include "graphics/gi/OdGiSubEntityTraitsForData.h"
#include "graphics/gi/metafile/OdGiTraitsRecorder.h"

class OdGiTraitsRecorderForByBlockTraits : public OdGiTraitsRecorder
{
public:
  OdGiTraitsRecorderForByBlockTraits() : OdGiTraitsRecorder(&m_store) {}
  // The traits the records played last have set.
  const OdGiSubEntityTraitsForData& store() const { return m_store; }

private:
  OdGiSubEntityTraitsForData m_store;
};
