#pragma once
// Animated characters: "<name>.rig" says how the named groups of "<name>.parts.svg" move; the
// compiler draws the 4 x 4 sheet "<name>" and writes the CSpriteAnimRsc that plays it.
#include <string>
#include <vector>

#include "common.h"
#include "pose.h"

namespace contentc {

struct RigView {
  std::string name;  // the id prefix of its parts: "front" (facing lower-left) or "back" (upper-right)
  double x = 0;      // top-left corner of the view's cell in the SVG, ref px
  double y = 0;
};

struct RigPart {
  std::string id;  // element id in the SVG, "<view>-<role>"
  std::string view;
  std::string role;   // body, head, tail, leg-front-near, ..., eyes-open, eyes-closed, shadow
  double pivotX = 0;  // in the SVG's ref px
  double pivotY = 0;
};

// Which frame plan a sheet follows: an animal's (walk, idle, eat, sleep, taunt) or that of a
// visitor or employee (walk, work and idle, facing the viewer or away).
enum class RigPlan { kAnimal, kCharacter };

struct Rig {
  RigPlan plan = RigPlan::kAnimal;
  std::string animation;  // file name of the CSpriteAnimRsc: "animation" or "anim" by default
  double cellWidth = 64;
  double cellHeight = 64;
  BodyShape shape;          // "liedown" and "eatreach"
  std::string defaultAnim;  // "Idle" or "IdleFront" by default
  std::vector<RigView> views;
  std::vector<RigPart> parts;  // in drawing order
};

constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 4;

Rig ReadRig(const fs::path& file);
// Every part and view the frame plan needs exists in the SVG.
void CheckRigAgainst(const Rig& rig, const fs::path& rigFile, const fs::path& svg);

// The CSpriteAnimRsc of the sheet (the same in every data set).
std::string AnimationItx(const Rig& rig, const std::string& sheetName);
// Draws the sheet at one authoring height.
void RenderSheet(const Rig& rig, const fs::path& svg, int height, const fs::path& png);

}  // namespace contentc
