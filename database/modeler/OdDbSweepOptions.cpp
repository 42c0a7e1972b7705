// SweepOptionsRecord: the sweep options' fields, copying and their DWG and DXF layouts.
#include "database/modeler/OdDbSweepOptions.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdModelerGeometry.h"
#include "runtime/OdRxClass.h"

// Keeps a set of option values in a heap block that each record owns alone, and moves them to and
// from DWG and DXF. Accessors turn a group code into an array slot or a field. The DWG pair tells
// values apart by position, so both sides must keep one order, while the DXF reader goes by group
// code and accepts the groups in other orders. The matrix helpers are static so that other classes
// can file matrices of their own with them. Copying carries the whole block, but a read leaves the
// values that are not filed as they were.
struct SweepOptionsRecord::Data
{
  double reals[6] = {0.0, 0.0, 0.0, 0.0, 1.0, 0.0};  // 42, 43, 44, 45, 48, 49
  OdInt32 mode70 = 0;
  OdInt32 mode71 = 1;
  OdUInt8 bytes[3] = {1, 0, 1};  // memory only
  OdGeVector3d secondVector;     // memory only
  OdGeVector3d vector11;
  OdGeMatrix3d matrix46;
  OdGeMatrix3d matrix47;
  bool flag290 = false, flag292 = true, flag293 = false, flag294 = false, flag295 = false, flag296 = false;
};

namespace
{
// The position of a code here is its slot in Data::reals, so both lists must change together: 48
// is slot 4, whose default is 1.0. Codes 46 and 47 are absent because they carry matrices.
const int kRealCodes[6] = {42, 43, 44, 45, 48, 49};

// Answers the slot of a code, or -1 when the code is not one of the six. Each caller must test for
// -1 before it indexes the array.
int realIndex(int code)
{
  for (int i = 0; i < 6; ++i)
    if (kRealCodes[i] == code) return i;
  return -1;
}
}  // namespace

SweepOptionsRecord::SweepOptionsRecord() : m_data(new Data) {}
// Copies the block, not the pointer: two records sharing one block would both delete it.
SweepOptionsRecord::SweepOptionsRecord(const SweepOptionsRecord& other) : m_data(new Data(*other.m_data)) {}

SweepOptionsRecord& SweepOptionsRecord::operator=(const SweepOptionsRecord& other)
{
  // Assigns into the block already owned, so references handed out earlier by vector11() or the
  // matrix getters stay valid and show the new values.
  if (this != &other) *m_data = *other.m_data;
  return *this;
}

SweepOptionsRecord::~SweepOptionsRecord() { delete m_data; }

double SweepOptionsRecord::real(int code) const
{
  const int i = realIndex(code);
  // An unknown code answers 0.0, which a caller cannot tell from a stored 0.0.
  return i < 0 ? 0.0 : m_data->reals[i];
}

void SweepOptionsRecord::setReal(int code, double value)
{
  const int i = realIndex(code);
  if (i >= 0) m_data->reals[i] = value;
}

OdInt32 SweepOptionsRecord::mode70() const { return m_data->mode70; }
void SweepOptionsRecord::setMode70(OdInt32 value) { m_data->mode70 = value; }
OdInt32 SweepOptionsRecord::mode71() const { return m_data->mode71; }
void SweepOptionsRecord::setMode71(OdInt32 value) { m_data->mode71 = value; }

bool SweepOptionsRecord::flag(int code) const
{
  switch (code) {
  case 290: return m_data->flag290;
  case 292: return m_data->flag292;
  case 293: return m_data->flag293;
  case 294: return m_data->flag294;
  case 295: return m_data->flag295;
  case 296: return m_data->flag296;
  default: return false;
  }
}

void SweepOptionsRecord::setFlag290(bool on) { m_data->flag290 = on; }
const OdGeVector3d& SweepOptionsRecord::vector11() const { return m_data->vector11; }
void SweepOptionsRecord::setVector11(const OdGeVector3d& value) { m_data->vector11 = value; }
const OdGeVector3d& SweepOptionsRecord::secondVector() const { return m_data->secondVector; }

void SweepOptionsRecord::setSecondVector(const OdGeVector3d& value)
{
  m_data->secondVector = value;
  // A vector that has been given counts as set even when it is the zero vector; the flag, not the
  // value, carries that fact.
  m_data->flag294 = true;
}

const OdGeMatrix3d& SweepOptionsRecord::matrix46(bool& isSet) const
{
  // The matrix is answered whether or not it was set, so the caller must look at isSet before
  // using it. The reference points into this record's block and shows later changes.
  isSet = m_data->flag295;
  return m_data->matrix46;
}

void SweepOptionsRecord::setMatrix46(const OdGeMatrix3d& value)
{
  m_data->matrix46 = value;
  m_data->flag295 = true;
}

const OdGeMatrix3d& SweepOptionsRecord::matrix47(bool& isSet) const
{
  isSet = m_data->flag296;
  return m_data->matrix47;
}

void SweepOptionsRecord::setMatrix47(const OdGeMatrix3d& value)
{
  m_data->matrix47 = value;
  m_data->flag296 = true;
}

OdUInt8 SweepOptionsRecord::memoryByte(int index) const
{
  // An index out of range reads as 0, which is also the default of byte 1.
  return index >= 0 && index < 3 ? m_data->bytes[index] : 0;
}

void SweepOptionsRecord::setMemoryByte(int index, OdUInt8 value)
{
  if (index >= 0 && index < 3) m_data->bytes[index] = value;
}

// ---- DWG ---------------------------------------------------------------------------------------

void SweepOptionsRecord::writeDwgMatrix(OdDbDwgFiler* filer, const OdGeMatrix3d& matrix)
{
  // The row runs in the outer loop, so entry[0][3] is the fourth double and entry[1][0] the fifth.
  // readDwgMatrix must keep the same nesting, or the matrix comes back transposed.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) filer->writeDouble(matrix.entry[row][column]);
}

void SweepOptionsRecord::readDwgMatrix(OdDbDwgFiler* filer, OdGeMatrix3d& matrix)
{
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix.entry[row][column] = filer->readDouble();
}

void SweepOptionsRecord::writeDwg(OdDbDwgFiler* filer) const
{
  // Nothing in this sequence names a field, so a line added or moved here needs the same change in
  // readDwg, or each value after it lands in the wrong field.
  const Data& d = *m_data;
  for (double value : d.reals) filer->writeDouble(value);
  filer->writeBool(d.flag290);
  // The modes have 32 bits in memory but 16 in the file. Values from -32768 to 32767 come back
  // unchanged; 70000 would be stored as 4464.
  filer->writeInt16(OdInt16(d.mode70));
  filer->writeInt16(OdInt16(d.mode71));
  filer->writeBool(d.flag292);
  filer->writeBool(d.flag293);
  filer->writeBool(d.flag294);
  filer->writeVector3d(d.vector11);
  filer->writeBool(d.flag295);
  filer->writeBool(d.flag296);
  // Both matrices are written even when flags 295 and 296 are false, so the length does not depend
  // on the flags and the reader takes 32 doubles in each case.
  writeDwgMatrix(filer, d.matrix46);
  writeDwgMatrix(filer, d.matrix47);
}

void SweepOptionsRecord::readDwg(OdDbDwgFiler* filer)
{
  Data& d = *m_data;
  // Iterates by reference so that the doubles land in the block itself; their order is that of
  // kRealCodes.
  for (double& value : d.reals) value = filer->readDouble();
  d.flag290 = filer->readBool();
  d.mode70 = filer->readInt16();
  d.mode71 = filer->readInt16();
  d.flag292 = filer->readBool();
  d.flag293 = filer->readBool();
  d.flag294 = filer->readBool();
  d.vector11 = filer->readVector3d();
  // The flags are taken from the file directly and not through setMatrix46 and setMatrix47, which
  // would turn them on for matrices that were never set.
  d.flag295 = filer->readBool();
  d.flag296 = filer->readBool();
  readDwgMatrix(filer, d.matrix46);
  readDwgMatrix(filer, d.matrix47);
}

// ---- DXF ---------------------------------------------------------------------------------------

void SweepOptionsRecord::writeDxfMatrix(OdDbDxfFiler* filer, int code, const OdGeMatrix3d& matrix)
{
  // The sixteen groups share one code, so an element is known only by its place in the run; the
  // reader counts them in the same order.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) filer->writeDouble(code, matrix.entry[row][column]);
}

OdResult SweepOptionsRecord::readDxfMatrix(OdDbDxfFiler* filer, int code, OdGeMatrix3d& matrix)
{
  for (int i = 0; i < 16; ++i) {
    if (filer->atEndOfObjectData()) return eBadDxfSequence;
    // A group of another code ends the matrix; its value is skipped with the next group.
    if (filer->nextCode() != code) return eBadDxfSequence;
    // The running count gives row and column: i = 6 is row 1, column 2.
    matrix.entry[i / 4][i % 4] = filer->readDouble();
  }
  return eOk;
}

void SweepOptionsRecord::writeDxf(OdDbDxfFiler* filer) const
{
  const Data& d = *m_data;
  // Writes 42, 43, 44, 45, 48, 49 in a row; the matrices under 46 and 47 follow after 49, not in
  // numeric order.
  for (int i = 0; i < 6; ++i) filer->writeDouble(kRealCodes[i], d.reals[i]);
  writeDxfMatrix(filer, 46, d.matrix46);
  writeDxfMatrix(filer, 47, d.matrix47);
  filer->writeBool(290, d.flag290);
  filer->writeInt16(70, OdInt16(d.mode70));
  filer->writeInt16(71, OdInt16(d.mode71));
  filer->writeBool(292, d.flag292);
  filer->writeBool(293, d.flag293);
  filer->writeBool(294, d.flag294);
  filer->writeBool(295, d.flag295);
  filer->writeBool(296, d.flag296);
  filer->writeVector3d(11, d.vector11);
}

OdResult SweepOptionsRecord::readDxf(OdDbDxfFiler* filer)
{
  // Fields are filled in place, so one whose group does not occur keeps the value it had before
  // the read.
  Data& d = *m_data;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    const int real = realIndex(code);
    // The reals are handled ahead of the switch through the same table the writer uses, so a code
    // added to the table and to the array is filed both ways without a new case.
    if (real >= 0) {
      d.reals[real] = filer->readDouble();
      continue;
    }
    switch (code) {
    case 11: filer->readVector3d(d.vector11); break;
    case 46:
    case 47:
      // nextCode has already taken the first element's group, and readDxfMatrix calls nextCode for
      // each element itself. Without the push back the matrix would start at its second element
      // and run short by one.
      filer->pushBack();
      readDxfMatrix(filer, code, code == 46 ? d.matrix46 : d.matrix47);
      break;
    case 70: d.mode70 = filer->readInt16(); break;
    case 71: d.mode71 = filer->readInt16(); break;
    case 290: d.flag290 = filer->readBool(); break;
    case 292: d.flag292 = filer->readBool(); break;
    case 293: d.flag293 = filer->readBool(); break;
    case 294: d.flag294 = filer->readBool(); break;
    case 295: d.flag295 = filer->readBool(); break;
    case 296: d.flag296 = filer->readBool(); break;
    default: break;  // skipped by the next nextCode
    }
  }
  return eOk;
}

OdResult SweepOptionsRecord::checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point,
                                               OdGeVector3d& normal, bool& closed, double& approxArcLength,
                                               bool displayErrorMessages)
{
  // The lambda captures by reference, so the modeler's answers go straight into the caller's
  // variables. The scratch object is const here: the check reads the entity and leaves no body
  // behind in this record.
  return odDbCheckWithScratchModeler([&](const OdModelerGeometry& scratch) {
    return scratch.checkSweepProfile(profile, planarity, point, normal, closed, approxArcLength, displayErrorMessages);
  });
}

OdResult SweepOptionsRecord::checkSweepPath(OdDbEntity* path, bool displayErrorMessages)
{
  return odDbCheckWithScratchModeler(
      [&](const OdModelerGeometry& scratch) { return scratch.checkSweepPath(path, displayErrorMessages); });
}
