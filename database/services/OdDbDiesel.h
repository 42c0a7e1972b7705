// DIESEL: the string-expression language of the drawing database. A text is copied as it
// stands except that each call "$(name,argument,...)" is replaced by what the named function
// computes; calls nest, every value is a text. Errors show in the text as marks:
// " $(++)" something became too long, " $(NAME)?? " an unknown function, " $(NAME,??) "
// wrong arguments, "$?" a call that cannot be parsed.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

class OdDbDatabase;

// What an evaluation asks of its drawing: the text of a system variable (false when there
// is no such variable) and the unit settings (a null output is skipped).
class OdDieselService
{
public:
  virtual bool getVariable(const OdString& name, OdString& value) = 0;
  virtual void getUnitSettings(OdInt16* aunits, OdInt16* auprec, OdInt16* lunits, OdInt16* luprec,
                               OdInt16* dimzin, OdInt16* unitmode) = 0;

protected:
  ~OdDieselService() = default;
};

// The service over one database, which it holds a reference to while it lives. Variables are
// looked up in the system-variable dictionary.
class OdDbDieselServiceImpl : public OdDieselService
{
public:
  explicit OdDbDieselServiceImpl(OdDbDatabase* database);
  ~OdDbDieselServiceImpl();
  OdDbDieselServiceImpl(const OdDbDieselServiceImpl&) = delete;
  OdDbDieselServiceImpl& operator=(const OdDbDieselServiceImpl&) = delete;
  bool getVariable(const OdString& name, OdString& value) override;
  void getUnitSettings(OdInt16* aunits, OdInt16* auprec, OdInt16* lunits, OdInt16* luprec, OdInt16* dimzin,
                       OdInt16* unitmode) override;

private:
  OdDbDatabase* m_pDatabase;  // a reference is held
};

// The size of a result buffer in characters, terminator included, and the longest output
// before the overflow mark.
enum { kDieselBufferSize = 256, kDieselTextLimit = 236 };

// Evaluates the zero-terminated text into result (kDieselBufferSize characters, always
// terminated) against the database; 0 when the whole text was evaluated, non-zero after an
// error (the result then ends in its mark). Never raises for bad input; the nesting of
// evaluations is bounded (EVAL 32 deep), so any input ends in linear work.
int evaluateDiesel(const OdChar* text, OdChar* result, OdDbDatabase* database);
// The same over any service (null: GETVAR finds nothing, the unit settings are 0).
int evaluateDiesel(const OdString& text, OdString& result, OdDieselService* service);
