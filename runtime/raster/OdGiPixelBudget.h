// The budget of decoded pixels: the pictures a run decodes (image files, pictures of a DWF or
// DWFx package) take their pixels from it before anything is allocated, and a picture that would
// pass what is left is not decoded. A host sets it for each input and reads afterwards how many
// pictures it refused; without a budget set nothing is refused.
#pragma once
#include "platform/PlatformTypes.h"

// Starts a new count: the pixels the pictures may take together from now on, none refused yet.
// kOdGiNoPixelBudget lifts the budget.
const OdUInt64 kOdGiNoPixelBudget = ~OdUInt64(0);
void odGiSetPixelBudget(OdUInt64 pixels);
// The budget last set.
OdUInt64 odGiPixelBudget();
// Takes the pixels of one picture of width x height: true, or false when they pass what is left
// (nothing is taken, and the picture counts as refused).
bool odGiSpendPixels(OdUInt64 width, OdUInt64 height);
// True when a picture of width x height would be taken now (nothing is taken): a picture refused
// once is not tried again.
bool odGiPixelsFit(OdUInt64 width, OdUInt64 height);
// The pictures refused since the budget was set.
OdUInt32 odGiPicturesRefused();
