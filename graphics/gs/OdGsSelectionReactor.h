// OdGsSelectionReactor: what a view's selection tells its caller. The path report comes first;
// a reactor that does not support it answers kNotSupported, and is then told through the plain
// report of the drawable's descriptor.
#pragma once
#include "platform/PlatformTypes.h"

class OdGiDrawableDesc;
class OdGiPathNode;
class OdGiViewport;

class OdGsSelectionReactor
{
public:
  // Answers of the path report.
  enum : OdUInt32 {
    kContinue = 0,
    kStop = 1,        // end the selection
    kReported = 2,    // nothing more of this drawable needs testing
    kNotSupported = 0x80000000u
  };
  virtual ~OdGsSelectionReactor() = default;
  // The drawable at the end of the path (its parents before it) was selected. Base: kNotSupported.
  virtual OdUInt32 selected(const OdGiPathNode& path, const OdGiViewport& viewport);
  // The drawable was selected; setting selection flag 0x20 on the descriptor ends the selection.
  virtual bool selected(const OdGiDrawableDesc& drawableDesc) = 0;
};
