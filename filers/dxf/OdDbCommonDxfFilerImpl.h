// OdDbCommonDxfFilerImpl: the controller and stream access that the text and binary DXF
// filers share.
#pragma once
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbDxfPointPairs.h"
#include "filers/dxf/OdDxfReadAhead.h"

class OdStreamBuf;

class OdDbCommonDxfFilerImpl : public OdDbDxfFiler, public OdDbDxfPointPairs
{
public:
  KIT_RX_DECLARE(OdDbCommonDxfFilerImpl);

  int takeDroppedPointPair(bool& withZ) override;

  FilerType filerKind() const override;
  // Keeps the pointer; no reference is taken.
  void setController(OdDbFilerController* controller) override;
  OdDbFilerController* controller() const override;
  OdUInt64 tell() const override;
  // 0 here; the text filer counts lines.
  virtual OdUInt64 lineNumber() const;
  virtual void setLineNumber(OdUInt64 line);
  // Reading a whole file: the stream is read ahead in large blocks while on (streams with a
  // length only); turning it off puts the stream back where the filer stands.
  void setReadAhead(bool on);
  // Where the next group to be read starts, and the line count before it: seeking there and
  // setting that line reads it again. Here the stream's position and the line number.
  virtual OdUInt64 nextGroupPosition() const;
  virtual OdUInt64 nextGroupLine() const;
  // The code of the first group, from the next one on, that skip refuses, found among the
  // bytes read ahead by reading codes only (no value decoded, nothing moved); -1 when those
  // bytes do not reach it or do not read as groups (the caller then reads the groups). Here
  // always -1.
  virtual int codeAfter(bool (*skip)(int code));
  // The handle that the current group's text (a group of a text kind) gives, as readString
  // gives that text.
  virtual OdUInt64 textHandle();
  // While on, written groups collect in one block of the filer that goes to the stream when
  // full and when this is turned off (tell, seek and a new controller send it first). A
  // writer that owns the whole output turns it on for the write. Here nothing changes.
  virtual void setBufferedOutput(bool on);

protected:
  OdDbCommonDxfFilerImpl();
  ~OdDbCommonDxfFilerImpl() override;
  // The controller's stream; OdError eNullObjectPointer without one.
  OdStreamBuf* stream() const;
  // An id written with an owner code (350 to 369) is reported to the controller, so that
  // a writer can queue the object for its OBJECTS section.
  void noteOwnedId(int code, const OdDbObjectId& id) const;
  // fileVersion() without its two virtual calls (these filers keep the controller).
  OdInt32 controllerVersion() const;
  // The code page of string values: the database's below file version 26, else 0 (UTF-8).
  int textCodePage() const;
  // Whether the stream answers its length (some streams throw instead).
  static bool streamHasLength(OdStreamBuf* s);
  // The filer's position: within the bytes read ahead while that is on.
  OdUInt64 readPosition() const;
  // The stream's seek, among the bytes read ahead while that is on.
  void seekStream(OdInt64 offset, OdInt32 origin);

  // An extended-data point of an R12 file, its x, y and z read: a second y and z after them are
  // taken too, and the pair kept as odDbDxfChoosePointPair says; one not kept that differs is
  // noted for takeDroppedPointPair. The filer reads those groups by its own step.
  void takeSecondPointPair(int code, OdGePoint3d& point);
  virtual bool takeCoordinateIf(int code, double& value) = 0;

  mutable OdDxfReadAhead m_ahead;

private:
  int m_droppedPairCode = 0;
  bool m_droppedPairZ = false;
  OdDbFilerController* m_pController = nullptr;  // borrowed
};
