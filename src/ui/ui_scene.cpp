/*
 * Builds a screen from its scene and layout resources, and can start decoding its pictures
 * beforehand. LoadScene fetches both resources and hands them to InstantiateScene, which makes the
 * tree, places it and marks it for layout. The prefetch functions walk the same scene resource
 * without making nodes, and must form the same picture names as instantiation does.
 */
#include "ui/ui_scene.h"

#include <string>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "resources/rsc_manager.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"
#include "ui/ui_resources.h"
#include "ui/ui_resources_layout.h"

namespace Quorvane {

// For "dummy_title" the label is named "txt_dummy_title", and a second call finds that label
// again. The caller gets no reference of its own: the tree owns the label.
CUILabel* InsertTextDummy(CUIObject* root, const char* dummyName) {
  if (!root || !dummyName) return nullptr;
  CUIObject* dummy = root->FindChild(dummyName);
  if (!dummy) return nullptr;
  const std::string labelName = std::string("txt_") + dummyName;
  // A node of that name that is not a label is no text of ours: the text is skipped.
  if (CUIObject* existing = dummy->FindChild(labelName.c_str())) return dynamic_cast<CUILabel*>(existing);
  auto* label = new CUILabel;
  label->SetName(labelName.c_str());
  label->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
  dummy->AddChild(label);
  // Must follow AddChild, whose reference then keeps the label alive.
  label->Release();
  return label;
}

CUIObject* InstantiateScene(const CUIObject_Rsc* scene, const CUILayout_Rsc* layout, const char* prefix) {
  if (!scene) return nullptr;
  CUIObject* root = scene->Instantiate(prefix);
  if (layout) {
    std::unique_ptr<CUILayout> placement = layout->InstantiateLayout();
    // The parameters are changed before Apply hands them to the nodes.
    AllDPUseParentBase(*placement);
    placement->Apply(root);
  }
  root->Invalidate(true);
  return root;
}

CUIObject* LoadScene(const char* scenePath, const char* layoutPath, const char* folder) {
  // A resource that is absent or of another class becomes null here: without the scene the result
  // is null, without the layout the tree is still made.
  auto* scene = dynamic_cast<CUIObject_Rsc*>(g_RscManager.GetRsc(scenePath, "CUIObject_Rsc"));
  auto* layout = dynamic_cast<CUILayout_Rsc*>(g_RscManager.GetRsc(layoutPath, "CUILayout_Rsc"));
  return InstantiateScene(scene, layout, g_RscManager.GetRscPath(folder).c_str());
}

namespace {

void PrefetchPictures(const CUIObject_Rsc& node, const std::string& prefix, CSpriteTextureManager& textures) {
  auto prefetch = [&](const TDynString<>& name) {
    if (name.GetLength() > 0) textures.Prefetch((prefix + name.GetData()).c_str());
  };
  // As LoadScene makes them: a sprite or a nine-patch shows its own picture and no children.
  if (const auto* sprite = dynamic_cast<const CUISprite_Rsc*>(&node)) return prefetch(sprite->GetTexture());
  if (const auto* patch = dynamic_cast<const CUINinePatch_Rsc*>(&node)) return prefetch(patch->GetTexture());
  // No return here, unlike the cases above: a button's children are instantiated too, so their
  // pictures are also needed.
  if (const auto* button = dynamic_cast<const CUIButton_Rsc*>(&node))
    for (int state = 0; state < 4; ++state) prefetch(button->GetTexture(state));
  for (const CUIObject_Rsc* child : node.GetChildren())
    if (child) PrefetchPictures(*child, prefix, textures);
}

}  // namespace

void PrefetchScenePictures(const CUIObject_Rsc* scene, const char* prefix) {
  CSpriteTextureManager* textures = g_System.GetSpriteTextureManager();
  if (!scene || !textures) return;
  // Completes the prefix by the same rule as Instantiate, so that both name the same pictures.
  std::string slashed = prefix ? prefix : "";
  if (!slashed.empty() && slashed.back() != '/') slashed += '/';
  PrefetchPictures(*scene, slashed, *textures);
}

void PrefetchScene(const char* scenePath, const char* folder) {
  PrefetchScenePictures(dynamic_cast<CUIObject_Rsc*>(g_RscManager.GetRsc(scenePath, "CUIObject_Rsc")),
                        g_RscManager.GetRscPath(folder).c_str());
}

}  // namespace Quorvane
