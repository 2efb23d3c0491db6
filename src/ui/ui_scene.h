#pragma once
// Screens described by data: a scene resource made into a node tree, placed by its layout
// resource, with labels put into the scene's text placeholders ("dummy_" nodes).
namespace Quorvane {

class CUILabel;
class CUIObject;
class CUIObject_Rsc;
class CUILayout_Rsc;

// The label "txt_" + dummy name inside the placeholder, made (filling it) the first time; null
// when the tree has no node of that name.
CUILabel* InsertTextDummy(CUIObject* root, const char* dummyName);

// The scene's tree (one reference for the caller) with pictures read under the prefix, the
// layout made relative to the parents and applied, invalidated for the next update. Null without
// a scene; without a layout the nodes keep no rectangle.
CUIObject* InstantiateScene(const CUIObject_Rsc* scene, const CUILayout_Rsc* layout, const char* prefix);

// The same from the loaded resources of a screen: the scene and the layout by catalogue path,
// pictures under the data set's folder, such as "daily".
CUIObject* LoadScene(const char* scenePath, const char* layoutPath, const char* folder);

// Starts decoding the pictures of that screen away from the frame, so that showing it later only
// uploads them; the screen is made, as always, by LoadScene.
void PrefetchScene(const char* scenePath, const char* folder);
// The same for a scene resource whose pictures are read under the prefix.
void PrefetchScenePictures(const CUIObject_Rsc* scene, const char* prefix);

}  // namespace Quorvane
