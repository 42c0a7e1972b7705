// The entity records of the sample DXF files, text and binary: each record's own groups
// (without its references into the file and its extended data) as ASCII DXF text, with the
// file's release.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "tests/database/symtab/RealDxfRecords.h"

// The groups of ASCII DXF text; empty when a code line is not a number.
std::vector<DxfGroup> dxfGroupsOfText(const std::string& text);
// A binary file's groups, turned into text by the binary and text filers (values as the
// text filer writes them); empty when the bytes are not binary DXF.
std::vector<DxfGroup> dxfGroupsOfBinary(const std::string& bytes);

struct SampleDxfWalk
{
  int records = 0;      // records visited
  int binaryFiles = 0;  // binary files among the files read
  int binaryRecords = 0;  // records visited in binary files
};
// Visits every record whose type picks, in the files of R12 and later (damaged files left
// out). The caller skips visibly when the sample folder is absent (MC_REQUIRE_DATA).
SampleDxfWalk forEachSampleDxfEntity(const std::function<bool(const std::string& type)>& picks,
                                     const std::function<void(const std::string& where, const std::string& type,
                                                              const std::string& text, int version)>& visit);
