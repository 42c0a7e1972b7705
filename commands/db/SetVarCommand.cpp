// SETVAR: listing, showing and changing system variables by name, and the reactor that runs
// it for a variable's name typed as a command.
#include "commands/db/SetVarCommand.h"

#include "commands/db/DbCommands.h"
#include "commands/db/DbCommandsMessages.h"
#include "commands/db/DbCommandsRegistry.h"
#include "commands/db/OdSetVarInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbWildcardMatch.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/units/OdUnitsFormatter.h"

namespace
{
// Slot in the command context through which unknownCommand hands a prepared VarCmd to
// runSubCommand.
const OdChar kSubCommandKey[] = u"SETVAR/SUBCOMMAND";

OdString linearText(OdDbDatabase* database, double value)
{
  return OdUnitsFormatter::formatLinear(value, dbCommandsHeaderInt16(database, u"LUNITS"), dbCommandsHeaderInt16(database, u"LUPREC"),
                                        dbCommandsHeaderInt16(database, u"DIMZIN"), dbCommandsHeaderInt16(database, u"UNITMODE"));
}

OdString angleText(OdDbDatabase* database, double value)
{
  return OdUnitsFormatter::formatAngle(value, dbCommandsHeaderInt16(database, u"AUNITS"), dbCommandsHeaderInt16(database, u"AUPREC"),
                                       dbCommandsHeaderInt16(database, u"DIMZIN"), dbCommandsHeaderInt16(database, u"UNITMODE"));
}

// A value by its result-buffer type: integers in decimal, booleans as ON or OFF, reals,
// points and angles in the drawing's units, colours by name, ids by handle.
OdString defaultValueText(OdDbDatabase* database, const OdResBuf* value)
{
  OdString text;
  switch (value->restype()) {
    case 290: return value->getBool() ? OdString(u"ON") : OdString(u"OFF");
    case 280: text.format(u"%d", int(value->getInt8())); return text;
    case 5003: text.format(u"%d", int(value->getInt16())); return text;
    case 5010: text.format(u"%d", int(value->getInt32())); return text;
    case 5001: return linearText(database, value->getDouble());
    case 5004:
    case 5008: return angleText(database, value->getDouble());
    case 5002: {
      const OdGePoint3d& p = value->getPoint3d();
      return linearText(database, p.x) + OdString(u",") + linearText(database, p.y);
    }
    case 5009: {
      const OdGePoint3d& p = value->getPoint3d();
      return linearText(database, p.x) + OdString(u",") + linearText(database, p.y) + OdString(u",") +
             linearText(database, p.z);
    }
    // The name is worked out on a copy, because the conversion changes the buffer it is given and
    // the caller's value must stay a colour.
    case 5011: {
      OdResBufPtr named = OdResBuf::newRb(5011);
      named->copyFrom(value);
      odSysVarConvertNamedColor(OdString(), named, 0);
      return named->getString();
    }
    case 5005: return value->getString();
    default:
      if (value->restype() == 330 || value->restype() == 5006) return value->getObjectId(database).getHandle().ascii();
      return text;
  }
}

// A variable's dialogue: its descriptor, its display entry and its upper-case name.
class VarCmd : public OdRxObject
{
public:
  // varInfo must not be null, because execute reads it straight away. The name must be the
  // upper-case key, as execute sets the variable by it.
  void set(OdSysVarInfo* varInfo, OdSetVarInfo* setVarInfo, const OdString& name)
  {
    m_varInfo = varInfo;
    m_setVarInfo = setVarInfo;
    m_name = name;
  }
  void execute(OdEdCommandContext* context) const;

private:
  OdSysVarInfo* m_varInfo = nullptr;     // kept alive by the system-variable dictionary
  OdSetVarInfo* m_setVarInfo = nullptr;  // kept alive by the display dictionary; may be null
  OdString m_name;
};

// Asks according to the buffer's type and stores the answer back in the same type. value must not
// be null, which execute has checked before the call. A type without a case, such as an id, is not
// asked for and keeps its value.
void promptForValue(OdDbCommandContext* context, const OdString& name, OdResBufPtr& value, const OdSetVarInfo* entry)
{
  OdDbUserIO* io = context->dbUserIO();
  OdDbDatabasePtr database = context->database();
  const OdString shown = odDbFormatSysVarValue(database.get(), value.get(), entry);
  const OdString prompt = odDbCommandsMessage(kMsgNewValue, name.c_str(), shown.c_str());
  // With this bit an empty answer is thrown as OdEdEmptyInput, so the zeros passed as defaults do
  // not replace the old value; the outer catch just leaves the buffer alone.
  const int kEmptyRaises = int(0x80000000);
  try {
    switch (value->restype()) {
      // Only the low byte is kept: 257 would be stored as 1.
      case 280: value->setInt8(OdInt8(io->getInt(prompt, kEmptyRaises, 0) & 0xFF)); break;
      case 290:
        for (;;) {
          int answer = 0;
          try {
            answer = io->getInt(prompt, kEmptyRaises, 0);
          } catch (const OdEdKeyword& keyword) {
            // The first keyword means on. The break below leaves the asking loop; the one after
            // the loop leaves the switch.
            value->setBool(keyword.keywordIndex() == 0);
            break;
          }
          if (answer == 0 || answer == 1) {
            value->setBool(answer == 1);
            break;
          }
          // Another number, such as 2, is refused and asked again. An empty answer also ends the
          // loop, through the outer catch.
          io->putString(odDbCommandsText(kMsgZeroOrOne));
        }
        break;
      case 5001: value->setDouble(io->getReal(prompt, kEmptyRaises, 0.0)); break;
      case 5002:
      case 5009: value->setPoint3d(io->getPoint(prompt, kEmptyRaises, nullptr)); break;
      case 5003: value->setInt16(OdInt16(io->getInt(prompt, kEmptyRaises, 0))); break;
      case 5004: value->setDouble(io->getAngle(prompt, kEmptyRaises, 0.0)); break;
      case 5005: value->setString(io->getString(prompt, int(0x80000001), OdString())); break;
      case 5008: value->setDouble(io->getAngle(prompt, int(0x80000100), 0.0)); break;
      case 5010: value->setInt32(io->getInt(prompt, kEmptyRaises, 0)); break;
      case 5011: value->setColor(io->getColor(prompt, kEmptyRaises, nullptr)); break;
      default: break;
    }
  } catch (const OdEdEmptyInput&) {
  }
}

// Reads the variable, then either asks for a new value and writes it or reports it as read only.
// The converter must bracket the prompt: 0 turns the stored value into the form the user sees, 1
// turns the answer back before it is written.
void VarCmd::execute(OdEdCommandContext* context) const
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) return;
  OdDbUserIO* io = drawing->dbUserIO();
  OdResBufPtr value;
  m_varInfo->m_getter(value, database.get());
  if (m_varInfo->m_converter) m_varInfo->m_converter(database.get(), value, 0);
  // Asking needs a setter and a single buffer; a chained result, which next() reveals, cannot be
  // edited by one prompt and goes to the read-only message.
  if (m_varInfo->m_setter && value.get() && value->next().isNull()) {
    if (m_setVarInfo && m_setVarInfo->m_prompt) m_setVarInfo->m_prompt(drawing, m_name, value.get());
    else promptForValue(drawing, m_name, value, m_setVarInfo);
    if (m_varInfo->m_converter) m_varInfo->m_converter(database.get(), value, 1);
    // Reached after an empty answer too, so the old value is then written once more.
    odDbSetSysVarByName(database.get(), m_name, value.get());
    return;
  }
  const OdString shown = value.get() ? odDbFormatSysVarValue(database.get(), value.get(), m_setVarInfo) : OdString();
  io->putString(odDbCommandsMessage(kMsgReadOnly, m_name.c_str(), shown.c_str()));
}

// False means that no VarCmd is waiting, which makes dbCommandSetVar ask for a name. The local
// smart pointer holds a reference, so the command stays alive while it executes.
bool runSubCommand(OdDbCommandContext* context)
{
  OdRxObjectPtr stored = context->namedData(OdString(kSubCommandKey));
  const VarCmd* command = dynamic_cast<const VarCmd*>(stored.get());
  if (!command) return false;
  command->execute(context);
  return true;
}

void listVariables(OdDbCommandContext* context, OdDbDatabase* database)
{
  OdDbUserIO* io = context->dbUserIO();
  const OdString pattern = io->getString(odDbCommandsText(kMsgSetVarList), 0, OdString(u"*"), OdString());
  OdRxDictionaryPtr variables = dbCommandsRegistryDictionary(kDbSysVarDictName);
  if (variables.isNull()) return;
  for (OdRxDictionaryIteratorPtr it = variables->createIterator(); !it->atEnd(); it->advance()) {
    const OdString name = it->currentKey();
    if (!matchWildcard(name, pattern)) continue;
    OdRxObjectPtr object = it->currentObject();
    OdSysVarInfo* info = dynamic_cast<OdSysVarInfo*>(object.get());
    if (!info || !info->m_getter) continue;
    OdResBufPtr value;
    info->m_getter(value, database);
    if (info->m_converter) info->m_converter(database, value, 0);
    OdSetVarInfoPtr entry = odDbSetVarInfo(name);
    const OdString shown = value.get() ? odDbFormatSysVarValue(database, value.get(), entry.get()) : OdString();
    OdString line;
    // The name fills 18 columns, so ELEVATION gets 9 blanks after it; for a read-only variable the
    // value fills 36 more, which lines up the remark.
    if (info->m_setter) line.format(u"%-18ls%ls", name.c_str(), shown.c_str());
    else line.format(u"%-18ls%-36ls (read only)", name.c_str(), shown.c_str());
    io->putString(line);
  }
}
}  // namespace

// Strings are quoted before the entry is looked at, so no formatter is called for type 5005. value
// must not be null; callers show an empty text in that case.
OdString odDbFormatSysVarValue(OdDbDatabase* database, const OdResBuf* value, const OdSetVarInfo* entry)
{
  if (value->restype() == 5005) return OdString(u"\"") + value->getString() + OdString(u"\"");
  if (entry && entry->m_formatter) {
    OdString text;
    return entry->m_formatter(text, database, value);
  }
  return defaultValueText(database, value);
}

// One object serves the whole process, built at the first call; callers must not delete it.
VarNameToSetVarCmdReactor* VarNameToSetVarCmdReactor::instance()
{
  static OdStaticRxObject<VarNameToSetVarCmdReactor> s_reactor;
  return &s_reactor;
}

// Prepares the dialogue but does not run it: the VarCmd is left in the context and the SETVAR
// command is returned, whose first act is to run what it finds there. Null comes back, for
// instance, when no drawing is open or the name is no variable.
OdEdCommandPtr VarNameToSetVarCmdReactor::unknownCommand(const OdString& name, OdEdCommandContext* context)
{
  OdDbCommandContextPtr drawing = OdDbCommandContext::castFrom(context);
  if (drawing.isNull() || drawing->database().isNull()) return OdEdCommandPtr();
  OdRxDictionaryPtr variables = dbCommandsRegistryDictionary(kDbSysVarDictName);
  if (variables.isNull()) return OdEdCommandPtr();
  OdString key = name;
  key.makeUpper();
  OdRxObjectPtr found = variables->valueByKey(key);
  OdSysVarInfo* info = dynamic_cast<OdSysVarInfo*>(found.get());
  if (!info) return OdEdCommandPtr();
  OdSmartPtr<VarCmd> command = OdRxObjectImpl<VarCmd>::createObject();
  OdSetVarInfoPtr entry = odDbSetVarInfo(key);
  command->set(info, entry.get(), key);
  drawing->setNamedData(OdString(kSubCommandKey), command.get());
  OdEdCommandStackPtr stack = odedCommandStack();
  // The VarCmd is already stored at this point, so dbCommandSetVar can use it even when no command
  // is returned.
  return stack.isNull() ? OdEdCommandPtr()
                        : stack->lookupCommand(OdString(u"SETVAR"), OdEdCommandStack::kGlobalNames,
                                               OdString(u"ODDB_COMMANDS"));
}

void dbCommandSetVar(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  // A variable typed as a command has left its VarCmd already, and then no name is asked for.
  if (runSubCommand(drawing)) return;
  OdString answer;
  try {
    // A ? can come back as the text or as a keyword exception; the catch makes both the same.
    answer = io->getString(odDbCommandsMessage(kMsgSetVarName, u""), 0, OdString(u"?"), OdString(u"?"));
  } catch (const OdEdKeyword& keyword) {
    answer = keyword.keyword();
  }
  if (answer.isEmpty()) return;
  OdDbDatabasePtr database = drawing->database();
  if (answer == OdString(u"?")) {
    listVariables(drawing, database.get());
    return;
  }
  answer.makeUpper();
  // Called for its side effect alone: typing osmode stores a VarCmd for OSMODE, which
  // runSubCommand then runs. For an unknown name nothing is stored and the message follows.
  VarNameToSetVarCmdReactor::instance()->unknownCommand(answer, drawing);
  if (!runSubCommand(drawing)) io->putString(odDbCommandsText(kMsgUnknownVariable));
}
