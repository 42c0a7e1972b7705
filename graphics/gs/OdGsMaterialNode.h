// OdGsMaterialNode: the cache node of a material. It keeps a copy of the material's traits, as
// the material drawable set them, whether they were loaded anew (in the last request, and since
// the device last looked), and the device's own representation of the material, so that a view
// reads a material from its node instead of opening the material again. The model owns it like
// any node; the model's material cache (OdGsMaterialCache) lists it.
#pragma once
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsData.h"
#include "graphics/gs/OdGsNode.h"
#include "runtime/OdRxObject.h"

class OdGsMaterialNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsMaterialNode);
  OdGsMaterialNode(OdGsBaseModel* model, OdDbStub* materialId) : OdGsNode(model, materialId) {}

  // A material draws nothing: no extents.
  bool extents(OdGeExtents3d&) const override { return false; }
  // Without a view the data is no longer current and the device's representation goes; with
  // one nothing changes (a material is the same in every view).
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  // The data was (re)loaded for the view: loaded in this pass and modified. True.
  bool markLoaded(const void* view);

  const OdGiMaterialTraitsData& materialData() const { return m_materialData; }
  // The data holds the material's current traits.
  bool isDataValid() const { return m_bDataValid; }
  // Reads the traits from the material drawable (opened through the model) when the data is
  // not current; false when the material does not open.
  bool loadData(const void* view);
  // Loaded in the last request for the node (cleared at the next request).
  bool isLoadedInPass() const { return m_bLoadedInPass; }
  void clearLoadedInPass() { m_bLoadedInPass = false; }
  // Loaded since the device last cleared the mark.
  bool isModified() const { return m_bModified; }
  void clearModified() { m_bModified = false; }
  // The device's representation (null: none). Setting the object held changes nothing.
  OdRxObjectPtr renderData() const { return m_pRenderData; }
  void setRenderData(OdRxObject* data);

  // The node's neighbours in the cache's list; the setters answer the old value.
  OdGsMaterialNode* previous() const { return m_pPrev; }
  OdGsMaterialNode* next() const { return m_pNext; }
  OdGsMaterialNode* setPrevious(OdGsMaterialNode* node);
  OdGsMaterialNode* setNext(OdGsMaterialNode* node);

private:
  OdGiMaterialTraitsData m_materialData;
  bool m_bDataValid = false;
  bool m_bLoadedInPass = false;
  bool m_bModified = false;
  OdGsMaterialNode* m_pPrev = nullptr;
  OdGsMaterialNode* m_pNext = nullptr;
  OdRxObjectPtr m_pRenderData;
};
