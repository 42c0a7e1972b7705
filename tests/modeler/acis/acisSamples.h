// The ACIS data sets of the sample drawings, taken through the drawing reader: the 3D solids,
// regions and bodies it keeps as the records they were read as, and the SAT or SAB bytes of
// each (DXF groups 1 and 3, or the blocks of an R13 to 2004 DWG record, both in their stored
// character form, decoded).
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct AcisSample
{
  std::string handle;     // of the entity, hex
  std::string className;  // "AcDb3dSolid", "AcDbRegion", "AcDbBody", or a surface class
  std::string bytes;      // the data set
};

// Reads the drawing (path below the data folder) and gives its data sets (with withSurfaces,
// those of the surface entities too). False with a reason when the drawing does not load or a
// solid's data cannot be taken apart; solids without data (an empty solid, or data kept outside
// the record) are counted in skipped.
bool acisSamplesOf(const std::string& relative, std::vector<AcisSample>& samples, int& skipped, std::string& reason,
                   bool withSurfaces = false);

// The sample drawings that hold ACIS data sets of their own (surfaces' among them), as the
// parameters of the tests over them; a drawing that does not load stays a case. Found once per
// build (mc_sample_params_holding).
const std::vector<std::string>& acisDataSampleParams();

// The tests over every sample drawing with ACIS data (the drawing's path below the data folder
// is the parameter).
class AcisSampleTest : public ::testing::TestWithParam<std::string>
{
protected:
  // The drawing's data sets; skips when there are none or the release is one refused by
  // design, fails when the drawing does not load.
  void samplesOrSkip(std::vector<AcisSample>& samples, bool withSurfaces = false);
};
