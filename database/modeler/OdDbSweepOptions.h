// SweepOptionsRecord: the options of a sweep or an extrusion that swept and extruded surfaces
// file with their data and the sweep operations hand to the modeler: six reals, two modes, a
// vector, two matrices and six flags that travel in DWG and DXF, and a second vector and three
// bytes kept in memory only. The meaning of the values is the modeler's; the record stores,
// files and copies them.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdResult.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
class OdGePoint3d;

class SweepOptionsRecord
{
public:
  SweepOptionsRecord();
  SweepOptionsRecord(const SweepOptionsRecord& other);
  SweepOptionsRecord& operator=(const SweepOptionsRecord& other);
  ~SweepOptionsRecord();

  // The reals by their DXF groups: 42, 43, 44, 45 (the taper angle of an extrusion), 48, 49.
  double real(int code) const;
  // Codes other than 42 to 45, 48 and 49 are ignored.
  void setReal(int code, double value);
  // The modes of groups 70 and 71.
  OdInt32 mode70() const;
  void setMode70(OdInt32 value);
  OdInt32 mode71() const;
  void setMode71(OdInt32 value);
  // The flags of groups 290 and 292 to 296 (false for other codes); 294, 295 and 296 are set
  // by the setters of the second vector and the two matrices.
  bool flag(int code) const;
  void setFlag290(bool on);
  const OdGeVector3d& vector11() const;
  void setVector11(const OdGeVector3d& value);
  // Kept in memory only; setting it sets flag 294.
  const OdGeVector3d& secondVector() const;
  void setSecondVector(const OdGeVector3d& value);
  // Each with its flag (295, 296); setting one sets its flag.
  const OdGeMatrix3d& matrix46(bool& isSet) const;
  void setMatrix46(const OdGeMatrix3d& value);
  const OdGeMatrix3d& matrix47(bool& isSet) const;
  void setMatrix47(const OdGeMatrix3d& value);
  // The three bytes kept in memory only (index 0 to 2; defaults 1, 0, 1).
  OdUInt8 memoryByte(int index) const;
  void setMemoryByte(int index, OdUInt8 value);

  // The six reals, 290, 70 and 71, 292 to 294, vector 11, 295 and 296, the two matrices.
  void writeDwg(OdDbDwgFiler* filer) const;
  void readDwg(OdDbDwgFiler* filer);
  // 42 to 49, sixteen 46 and sixteen 47 groups, 290, 70, 71, 292 to 296, 11; nothing left out.
  void writeDxf(OdDbDxfFiler* filer) const;
  // The groups in any order until the end of the object data; others are skipped. Always eOk.
  OdResult readDxf(OdDbDxfFiler* filer);

  // 16 doubles, row by row.
  static void writeDwgMatrix(OdDbDwgFiler* filer, const OdGeMatrix3d& matrix);
  static void readDwgMatrix(OdDbDwgFiler* filer, OdGeMatrix3d& matrix);
  // 16 groups of the code, row by row.
  static void writeDxfMatrix(OdDbDxfFiler* filer, int code, const OdGeMatrix3d& matrix);
  // Reads 16 groups of the code; a group of another code (consumed) stops it with
  // eBadDxfSequence, the elements not read keeping their values.
  static OdResult readDxfMatrix(OdDbDxfFiler* filer, int code, OdGeMatrix3d& matrix);

  // Each asks a temporary modeler object to check the entity as a sweep's profile or path and
  // answers its result; the further arguments are the modeler's to fill or read. Without a
  // modeler, or when its creator cannot be made, eInvalidInput. The checks themselves belong to
  // the modeler, which this kit does not build: a registered creator gives eNotImplementedYet.
  static OdResult checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point, OdGeVector3d& normal,
                                    bool& closed, double& approxArcLength, bool displayErrorMessages = false);
  static OdResult checkSweepPath(OdDbEntity* path, bool displayErrorMessages = false);

private:
  struct Data;
  Data* m_data;
};
