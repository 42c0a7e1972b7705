// OdSetVarInfo: the display and prompt entries of the system variables SETVAR presents in
// a form of their own, their formatters and prompt procedures.
#include "commands/db/OdSetVarInfo.h"

#include "commands/db/DbCommandsMessages.h"
#include "commands/db/DbCommandsRegistry.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/units/OdUnitsFormatter.h"

// Pairs system variable names with the functions that display them and ask for them. Two constant
// tables list the pairs; registering turns the rows into OdSetVarInfo objects in a registry
// dictionary, and odDbSetVarInfo finds them there again. SETVAR then calls the stored function
// pointers, or goes by the value's type where a pointer or the whole entry is null. The formatters
// and prompts work on a result buffer alone, so writing the variable itself stays with the caller.
OdSetVarInfoPtr OdSetVarInfo::create() { return OdSetVarInfoPtr(OdRxObjectImpl<OdSetVarInfo>::createObject()); }

namespace
{

// The fourth argument is fixed at 1 where linearText in SetVarCommand.cpp passes DIMZIN, so that
// setting has no effect on these lengths. Units and precision are fetched on every call and not
// kept between displays.
OdString& formatDistance(OdString& result, OdDbDatabase* database, const OdResBuf* value)
{
  result = OdUnitsFormatter::formatLinear(value->getDouble(), dbCommandsHeaderInt16(database, u"LUNITS"),
                                          dbCommandsHeaderInt16(database, u"LUPREC"), 1, dbCommandsHeaderInt16(database, u"UNITMODE"), 0);
  return result;
}

// Reads the buffer as a 16-bit integer, and a non-zero value counts as ON: 1 and 2 both give ON.
OdString& formatOnOff(OdString& result, OdDbDatabase*, const OdResBuf* value)
{
  result = value->getInt16() != 0 ? OdString(u"ON") : OdString(u"OFF");
  return result;
}

// The fixed 2 and 8 stand where formatDistance passes LUNITS and LUPREC: decimal notation with
// precision 8 whatever the drawing's units, so the database is not needed.
OdString& formatDecimal8(OdString& result, OdDbDatabase*, const OdResBuf* value)
{
  result = OdUnitsFormatter::formatLinear(value->getDouble(), 2, 8, 1, 0, 0);
  return result;
}

OdString quoted(const OdString& text) { return OdString(u"\"") + text + OdString(u"\""); }

void promptDistance(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
  OdDbUserIO* io = context->dbUserIO();
  OdString shown;
  formatDistance(shown, context->database().get(), value);
  const OdString prompt = odDbCommandsMessage(kMsgNewValue, name.c_str(), shown.c_str());
  // The flag makes an empty answer arrive as OdEdEmptyInput. Catching it leaves the old value in
  // the buffer, which the caller then writes back. Other exceptions pass through and end the
  // dialogue before anything is written.
  try {
    value->setDouble(io->getDistance(prompt, int(0x80000000), 0.0));
  } catch (const OdEdEmptyInput&) {
  }
}

// The current text is shown in quotes but passed bare as the default. The answer is stored as it
// comes; unlike in promptOrWord, quotes typed around it stay in the value.
void promptString(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
  OdEdUserIO* io = context->userIO();
  if (!io) throw OdError_NotThatKindOfClass(nullptr, OdEdUserIO::desc());
  const OdString current = value->getString();
  const OdString prompt = odDbCommandsMessage(kMsgNewValue, name.c_str(), quoted(current).c_str());
  value->setString(io->getString(prompt, 0, current));
}

// The "or ." prompts: the answer without the double quotes at its ends.
void promptOrWord(OdDbCommandContext* context, const OdString& prompt, OdResBuf* value)
{
  OdDbUserIO* io = context->dbUserIO();
  OdString answer = io->getString(prompt, 1, value->getString());
  // The prompt shows the current name in quotes, so the user may type them too: "Top" is stored as
  // Top, and a bare pair of quotes becomes an empty string. Quotes inside the answer stay. A "."
  // is stored as typed, since nothing here translates it.
  answer.trimLeft(u'"');
  answer.trimRight(u'"');
  value->setString(answer);
}

void promptOrWorld(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
  promptOrWord(context,
               odDbCommandsMessage(kMsgNewValueOrWord, name.c_str(), odDbCommandsText(kMsgWorld).c_str(),
                                   quoted(value->getString()).c_str()),
               value);
}

void promptOrDefault(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
  promptOrWord(context,
               odDbCommandsMessage(kMsgNewValueOrWord, name.c_str(), odDbCommandsText(kMsgDefault).c_str(),
                                   quoted(value->getString()).c_str()),
               value);
}

void promptOrNone(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
  promptOrWord(context, odDbCommandsMessage(kMsgNewValueOrNone, name.c_str(), quoted(value->getString()).c_str()),
               value);
}

struct Row
{
  const OdChar* name;
  OdSetVarInfo::Formatter formatter;
  OdSetVarInfo::PromptProcedure prompt;
};

// Header and application variables (application names as the host spells them).
const Row kHeaderRows[] = {
    {u"ELEVATION", formatDistance, promptDistance},
    {u"LENSLENGTH", formatDistance, nullptr},
    {u"TRACEWID", formatDistance, promptDistance},
    {u"CHAMFERA", formatDistance, promptDistance},
    {u"CHAMFERB", formatDistance, promptDistance},
    {u"CHAMFERC", formatDistance, promptDistance},
    {u"SKETCHINC", formatDistance, promptDistance},
    {u"FILLETRAD", formatDistance, promptDistance},
    {u"THICKNESS", formatDistance, promptDistance},
    {u"PDSIZE", formatDistance, promptDistance},
    {u"PLINEWID", formatDistance, promptDistance},
    {u"USERR1", formatDistance, promptDistance},
    {u"USERR2", formatDistance, promptDistance},
    {u"USERR3", formatDistance, promptDistance},
    {u"USERR4", formatDistance, promptDistance},
    {u"USERR5", formatDistance, promptDistance},
    {u"PSOLWIDTH", formatDistance, promptDistance},
    {u"SHADOWPLANELOCATION", formatDistance, promptDistance},
    {u"CAMERAHEIGHT", formatDistance, promptDistance},
    {u"LENSLENGTH", formatDistance, promptDistance},
    {u"STEPSPERSEC", formatDistance, promptDistance},
    {u"STEPSIZE", formatDistance, promptDistance},
    {u"3DDWFPREC", formatDistance, promptDistance},
    {u"PSOLHEIGHT", formatDistance, promptDistance},
    {u"R12SaveDeviation", formatDistance, promptDistance},
    {u"BACKZ", formatDistance, nullptr},
    {u"FRONTZ", formatDistance, nullptr},
    {u"VIEWSIZE", formatDistance, nullptr},
    {u"TEXTSIZE", formatDistance, nullptr},
    {u"DATE", formatDecimal8, nullptr},
    {u"TDCREATE", formatDecimal8, nullptr},
    {u"TDUPDATE", formatDecimal8, nullptr},
    {u"TDUCREATE", formatDecimal8, nullptr},
    {u"TDUUPDATE", formatDecimal8, nullptr},
    {u"TDINDWG", formatDecimal8, nullptr},
    {u"TDUSRTIMER", formatDecimal8, nullptr},
    {u"PSVPSCALE", formatDecimal8, nullptr},
    {u"LOFTMAG1", formatDecimal8, nullptr},
    {u"LOFTMAG2", formatDecimal8, nullptr},
    {u"DIMSHO", formatOnOff, nullptr},
    {u"LWDISPLAY", formatOnOff, nullptr},
    {u"INTERSECTIONDISPLAY", formatOnOff, nullptr},
    {u"HIDETEXT", formatOnOff, nullptr},
    {u"REALWORLDSCALE", formatOnOff, nullptr},
    {u"SAVEROUNDTRIP", formatOnOff, nullptr},
    {u"DxfTextAdjustAlignment", formatOnOff, nullptr},
    {u"PUCSBASE", nullptr, promptOrWorld},
    {u"UCSBASE", nullptr, promptOrWorld},
    {u"CANNOSCALE", nullptr, promptOrNone},
    {u"INTERFEREOBJVS", nullptr, promptOrNone},
    {u"INTERFEREVPVS", nullptr, promptOrNone},
    {u"DRAGVS", nullptr, promptOrNone},
};

// A separate table lets the dimension variables be registered and removed on their own. A row such
// as dimalt has a formatter but no prompt: it is listed as ON or OFF, yet its new value is asked
// for by promptForValue, according to the buffer's type.
const Row kDimRows[] = {
    {u"dimaltrnd", formatDistance, promptDistance},
    {u"dimasz", formatDistance, promptDistance},
    {u"dimcen", formatDistance, promptDistance},
    {u"dimdle", formatDistance, promptDistance},
    {u"dimdli", formatDistance, promptDistance},
    {u"dimexe", formatDistance, promptDistance},
    {u"dimexo", formatDistance, promptDistance},
    {u"dimgap", formatDistance, promptDistance},
    {u"dimrnd", formatDistance, promptDistance},
    {u"dimtm", formatDistance, promptDistance},
    {u"dimtp", formatDistance, promptDistance},
    {u"dimtsz", formatDistance, promptDistance},
    {u"dimtxt", formatDistance, promptDistance},
    {u"dimfxl", formatDistance, promptDistance},
    {u"dimalt", formatOnOff, nullptr},
    {u"dimlim", formatOnOff, nullptr},
    {u"dimsah", formatOnOff, nullptr},
    {u"dimsd1", formatOnOff, nullptr},
    {u"dimsd2", formatOnOff, nullptr},
    {u"dimse1", formatOnOff, nullptr},
    {u"dimse2", formatOnOff, nullptr},
    {u"dimsoxd", formatOnOff, nullptr},
    {u"dimtih", formatOnOff, nullptr},
    {u"dimtix", formatOnOff, nullptr},
    {u"dimtofl", formatOnOff, nullptr},
    {u"dimtoh", formatOnOff, nullptr},
    {u"dimtol", formatOnOff, nullptr},
    {u"dimupt", formatOnOff, nullptr},
    {u"dimfxlon", formatOnOff, nullptr},
    {u"dimtxtdirection", formatOnOff, nullptr},
    {u"dimblk", nullptr, promptOrDefault},
    {u"dimblk1", nullptr, promptOrDefault},
    {u"dimblk2", nullptr, promptOrDefault},
    {u"dimldrblk", nullptr, promptOrDefault},
    {u"dimdsep", nullptr, promptString},
};

// Makes the dictionary key. Insertion and removal both go through it, so R12SaveDeviation is
// entered and erased under the same key, R12SAVEDEVIATION.
OdString upper(const OdChar* name)
{
  OdString text(name);
  text.makeUpper();
  return text;
}

template <size_t N>
void enter(const Row (&rows)[N])
{
  OdRxDictionaryPtr dictionary = dbCommandsRegistryDictionary(kDbSetVarDictName);
  if (dictionary.isNull()) return;
  for (const Row& row : rows) {
    if (!row.formatter && !row.prompt) continue;
    OdSetVarInfoPtr info = OdSetVarInfo::create();
    info->m_formatter = row.formatter;
    info->m_prompt = row.prompt;
    // The dictionary's reference keeps the entry alive once info goes out of scope. If a name
    // occurs twice in a table the later row wins, and registering a table again replaces its
    // entries.
    dictionary->insertOrReplace(upper(row.name), info.get());
  }
}

// VarCmd keeps a plain pointer to an entry, so this must not run while a stored VarCmd can still
// be executed.
template <size_t N>
void leave(const Row (&rows)[N])
{
  OdRxDictionaryPtr dictionary = dbCommandsRegistryDictionary(kDbSetVarDictName);
  if (dictionary.isNull()) return;
  for (const Row& row : rows) dictionary->eraseByKey(upper(row.name));
}
}  // namespace

// Both tables fill the same dictionary but share no name, so either can be removed without
// touching the entries of the other.
void odDbRegisterSetVarInfos() { enter(kHeaderRows); }
void odDbRegisterDimSetVarInfos() { enter(kDimRows); }
void odDbUnregisterSetVarInfos() { leave(kHeaderRows); }
void odDbUnregisterDimSetVarInfos() { leave(kDimRows); }

// A missing dictionary, an unknown name and an object of another class all come back as null,
// which callers take to mean that the value's type decides.
OdSetVarInfoPtr odDbSetVarInfo(const OdString& name)
{
  OdRxDictionaryPtr dictionary = dbCommandsRegistryDictionary(kDbSetVarDictName);
  if (dictionary.isNull()) return OdSetVarInfoPtr();
  OdRxObjectPtr entry = dictionary->valueByKey(name);
  return OdSetVarInfoPtr(dynamic_cast<OdSetVarInfo*>(entry.get()));
}
