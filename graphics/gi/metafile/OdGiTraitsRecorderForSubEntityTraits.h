// OdGiTraitsRecorderForSubEntityTraits: the traits recorder whose records set the traits on the
// playback context's sub-entity traits (the last of a group, and a full record, also tell the
// context that the traits were modified).
#pragma once
#include "graphics/gi/metafile/OdGiTraitsRecorder.h"

class OdGiTraitsRecorderForSubEntityTraits : public OdGiTraitsRecorder
{
};
