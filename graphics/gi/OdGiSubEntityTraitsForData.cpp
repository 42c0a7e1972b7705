// OdGiSubEntityTraitsForData: the setters that convert or copy.
#include "graphics/gi/OdGiSubEntityTraitsForData.h"
#include "runtime/color/OdCmColorValue.h"

void OdGiSubEntityTraitsForData::setColor(OdUInt16 color)
{
  OdUInt32 value = m_data.m_color.color();
  OdCmColorValue::setColorIndex(value, OdInt16(color));
  m_data.m_color.setColor(value);
}

OdUInt16 OdGiSubEntityTraitsForData::color() const
{
  return OdUInt16(OdCmColorValue::colorIndex(m_data.m_color.color()));
}

void OdGiSubEntityTraitsForData::setMapper(const OdGiMapperData* mapper)
{
  m_data.m_hasMapper = mapper != nullptr;
  if (mapper && mapper != &m_data.m_mapper) m_data.m_mapper = *mapper;
}

void OdGiSubEntityTraitsForData::setSelectionGeom(bool selectionFlag)
{
  if (selectionFlag)
    m_data.m_flags |= OdGiSubEntityTraitsValues::kSelectionGeomFlag;
  else
    m_data.m_flags &= OdUInt16(~OdGiSubEntityTraitsValues::kSelectionGeomFlag);
}

void OdGiSubEntityTraitsForData::setSectionable(bool sectionableFlag)
{
  if (sectionableFlag)
    m_data.m_flags |= OdGiSubEntityTraitsValues::kSectionableFlag;
  else
    m_data.m_flags &= OdUInt16(~OdGiSubEntityTraitsValues::kSectionableFlag);
}

void OdGiSubEntityTraitsForData::setSelectionFlags(OdUInt8 selectionFlags)
{
  m_data.m_flags = OdUInt16((m_data.m_flags & 0xff00) | selectionFlags);
}
