// The symbol-table records of the real DXF files: the files' groups, their release, and one
// record's groups read and written by its class.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "database/symtab/OdDbSymbolTableRecord.h"

struct DxfGroup
{
  int code;
  std::string value;
};

// The file's groups; empty when a code line is not a number.
std::vector<DxfGroup> dxfGroupsOf(const std::string& path);
// The kit's version number of the file's $ACADVER (16 without one: an R12 file; 0 unknown).
int dxfVersionOf(const std::vector<DxfGroup>& groups);
// The record's groups as ASCII DXF (R12 form for version 16 and older).
std::string writeRecordDxf(const OdDbSymbolTableRecord* record, int version);
// Reads the record from the groups; true when it took them all.
bool readRecordDxf(OdDbSymbolTableRecord* record, const std::string& text, int version);

// For every record of the sample ASCII DXF files whose type (its group 0 text) picks: the
// record's groups that keep (by code) passes, as DXF text, with the file's version. Returns
// the number of records; skips visibly without the sample folder.
int forEachSampleDxfRecord(const std::function<bool(const std::string& type)>& picks,
                           const std::function<bool(int code)>& keep,
                           const std::function<void(const std::string& type, const std::string& text, int version)>& visit);
