/*
 * Reads a rig file and draws its sprite sheet. ReadRig parses and validates the description,
 * CheckRigAgainst compares its parts with the SVG, RenderSheet draws the cells and AnimationItx
 * writes the text that plays them. The last two walk the same frame plan, so cell numbers in the
 * text and positions in the picture agree. Cells are counted row by row from the top left.
 */
#include "rig.h"

#include <cairo.h>

#include <memory>
#include <numbers>
#include <span>

#include "itx.h"
#include "picture.h"
#include "pose.h"
#include "svg.h"

namespace contentc {

namespace {

// One animation: step s is drawn in cell firstCell + s and shown for the given milliseconds.
// Entries must not share cells and must stay below kSheetColumns * kSheetRows, 16; both plans fill
// 0 to 15 exactly.
struct Sequence {
  const char* name;
  Behaviour behaviour;
  int firstCell;
  int steps;
  int milliseconds;
  const char* view;
};
// The animal frame plan: row 0 walks toward the viewer, row 1 away, then the front poses.
constexpr Sequence kAnimalPlan[] = {
    {"Walk_SN", Behaviour::kWalk, 0, 4, 250, "front"}, {"Walk_WE", Behaviour::kWalk, 4, 4, 250, "back"},
    {"Idle", Behaviour::kIdle, 8, 2, 600, "front"},    {"Eat", Behaviour::kEat, 10, 2, 300, "front"},
    {"Sleep", Behaviour::kSleep, 12, 2, 900, "front"}, {"Taunt", Behaviour::kTaunt, 14, 2, 200, "front"},
};

// Visitors and employees: the walks, then work and idle facing the viewer, then facing away.
constexpr Sequence kCharacterPlan[] = {
    {"Walk_SN", Behaviour::kWalk, 0, 4, 250, "front"},   {"Walk_WE", Behaviour::kWalk, 4, 4, 250, "back"},
    {"WorkFront", Behaviour::kWork, 8, 2, 300, "front"}, {"IdleFront", Behaviour::kIdle, 10, 2, 600, "front"},
    {"WorkBack", Behaviour::kWork, 12, 2, 300, "back"},  {"IdleBack", Behaviour::kIdle, 14, 2, 600, "back"},
};

std::span<const Sequence> PlanOf(const Rig& rig) {
  if (rig.plan == RigPlan::kCharacter) return kCharacterPlan;
  return kAnimalPlan;
}

// The front view faces lower-left, the back view upper-right.
int FacingOf(const RigView& view) {
  return view.name == "back" ? -1 : 1;
}

std::string Where(const ItxToken& token) {
  return "line " + std::to_string(token.line) + ": ";
}

// The pointer goes into rig.views and is good only until that vector changes.
const RigView* FindView(const Rig& rig, const std::string& name) {
  for (const RigView& view : rig.views)
    if (view.name == name) return &view;
  return nullptr;
}

}  // namespace

Rig ReadRig(const fs::path& file) {
  const std::vector<ItxToken> tokens = TokenizeItx(ReadText(file), file);
  if (CheckItxFile(tokens, file) != "CCharacterRig") Fail(file, "a rig must be a CCharacterRig");
  Rig rig;
  // The attributes lie between the first two tokens and the last one, which is why the loop stops
  // at size() - 1.
  size_t i = 2;
  // Takes the value after a key and moves i past it; the error gives the key's line, as there is
  // no value to point at.
  auto one = [&](const ItxToken& key) -> const ItxToken& {
    if (i >= tokens.size() - 1) Fail(file, Where(key) + key.text + " needs a value");
    return tokens[i++];
  };
  while (i < tokens.size() - 1) {
    const ItxToken& key = tokens[i++];
    if (key.text == "plan") {
      const ItxToken& value = one(key);
      if (value.text == "animal") {
        rig.plan = RigPlan::kAnimal;
      } else if (value.text == "character") {
        rig.plan = RigPlan::kCharacter;
      } else {
        Fail(file, Where(value) + "plan is \"animal\" or \"character\"");
      }
    } else if (key.text == "animation") {
      rig.animation = one(key).text;
    } else if (key.text == "default") {
      rig.defaultAnim = one(key).text;
    } else if (key.text == "liedown") {
      rig.shape.lieDown = ItxNumber(one(key), file);
    } else if (key.text == "eatreach") {
      rig.shape.eatReach = ItxNumber(one(key), file);
    } else if (key.text == "cell") {
      const auto v = ReadItxList(tokens, i, file);
      if (v.size() != 2) Fail(file, Where(key) + "cell is {width, height}");
      rig.cellWidth = ItxNumber(v[0], file);
      rig.cellHeight = ItxNumber(v[1], file);
    } else if (key.text == "view") {
      const auto v = ReadItxList(tokens, i, file);
      if (v.size() != 3) Fail(file, Where(key) + "view is {name, x, y}");
      rig.views.push_back({v[0].text, ItxNumber(v[1], file), ItxNumber(v[2], file)});
    } else if (key.text == "part") {
      const auto v = ReadItxList(tokens, i, file);
      if (v.size() != 3) Fail(file, Where(key) + "part is {id, pivot x, pivot y}");
      const std::string& id = v[0].text;
      // Splits at the first dash only: front-leg-front-near gives view front and role
      // leg-front-near. Without a dash the whole id is the view and the role is empty, which is
      // rejected below.
      const size_t dash = id.find('-');
      RigPart part{id, id.substr(0, dash), dash == std::string::npos ? "" : id.substr(dash + 1),
                   ItxNumber(v[1], file), ItxNumber(v[2], file)};
      // A view must come before its parts in the file, as this check sees just the views read so
      // far.
      if (!FindView(rig, part.view)) Fail(file, Where(v[0]) + "part " + id + " names no declared view");
      if (!IsKnownRole(part.role)) Fail(file, Where(v[0]) + "part " + id + " has an unknown role");
      rig.parts.push_back(part);
    } else {
      Fail(file, Where(key) + "unknown rig attribute " + key.text);
    }
  }
  // RenderSheet divides by both lengths, so zero must not get through.
  if (rig.cellWidth <= 0 || rig.cellHeight <= 0) Fail(file, "the cell size must be positive");
  // Defaults wait until the whole file is read, since they depend on plan, which may come last.
  const bool animal = rig.plan == RigPlan::kAnimal;
  if (rig.animation.empty()) rig.animation = animal ? "animation" : "anim";
  if (rig.defaultAnim.empty()) rig.defaultAnim = animal ? "Idle" : "IdleFront";
  bool hasDefault = false;
  // Every view of the plan must be declared, even one without parts; RenderSheet relies on it.
  for (const Sequence& seq : PlanOf(rig)) {
    if (!FindView(rig, seq.view)) Fail(file, std::string("the view ") + seq.view + " is missing");
    hasDefault = hasDefault || rig.defaultAnim == seq.name;
  }
  if (!hasDefault) Fail(file, "the default animation " + rig.defaultAnim + " is not in the frame plan");
  return rig;
}

void CheckRigAgainst(const Rig& rig, const fs::path& rigFile, const fs::path& svg) {
  const SvgDocument doc(svg);
  for (const RigPart& part : rig.parts)
    if (!doc.Has(part.id)) Fail(rigFile, "part " + part.id + " is not in " + svg.string());
}

std::string AnimationItx(const Rig& rig, const std::string& sheetName) {
  std::string out = "CSpriteAnimRsc\n{\n  name \"" + rig.animation + "\"\n  texture \"" + sheetName +
                    "\"\n  slices {" + std::to_string(kSheetColumns) + ", " + std::to_string(kSheetRows) +
                    "}\n  default \"" + rig.defaultAnim + "\"\n";
  for (const Sequence& seq : PlanOf(rig)) {
    std::string frames, durations;
    for (int s = 0; s < seq.steps; ++s) {
      const std::string sep = s ? ", " : "";
      // For Idle the loop makes the frames 8, 9 and the durations 600, 600.
      frames += sep + std::to_string(seq.firstCell + s);
      durations += sep + std::to_string(seq.milliseconds);
    }
    out += std::string("  anim { \"") + seq.name + "\", {" + frames + "}, {" + durations + "} }\n";
  }
  return out + "}\n";
}

void RenderSheet(const Rig& rig, const fs::path& svg, int height, const fs::path& png) {
  const SvgDocument doc(svg);
  // Rounding is done per cell, not per sheet, so cells start on whole pixels: 64 ref px at height
  // 320 gives 43, and the sheet is 172 wide.
  const int cellW = ScaledLength(rig.cellWidth, height);
  const int cellH = ScaledLength(rig.cellHeight, height);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * kSheetColumns, cellH * kSheetRows),
      cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = owner.get();
  for (const Sequence& seq : PlanOf(rig)) {
    // ReadRig has made sure the view exists; a rig built another way must do the same.
    const RigView& view = *FindView(rig, seq.view);
    for (int step = 0; step < seq.steps; ++step) {
      const int cell = seq.firstCell + step;
      // Cell 10 lands in column 2, row 2.
      const int x = (cell % kSheetColumns) * cellW;
      const int y = (cell / kSheetColumns) * cellH;
      cairo_save(cr);
      // A transparent pixel around every cell keeps linear filtering from bleeding neighbours in.
      cairo_rectangle(cr, x + 1, y + 1, cellW - 2, cellH - 2);
      cairo_clip(cr);
      cairo_translate(cr, x, y);
      // The scale comes from the rounded cell, 43 / 64 rather than 320 / 480, so the ref cell
      // fills it exactly.
      cairo_scale(cr, static_cast<double>(cellW) / rig.cellWidth,
                  static_cast<double>(cellH) / rig.cellHeight);
      // Brings the view's corner in the SVG to the corner of the cell.
      cairo_translate(cr, -view.x, -view.y);
      for (const RigPart& part : rig.parts) {
        if (part.view != view.name) continue;
        const PartPose pose = PoseOf(seq.behaviour, step, part.role, rig.shape, FacingOf(view));
        if (!pose.visible) continue;
        cairo_save(cr);
        // Cairo applies the last call first: the pivot goes to the origin, the part turns about
        // it, then returns with the pose's shift added. The inner save and restore keep this from
        // reaching the next part.
        cairo_translate(cr, pose.dx + part.pivotX, pose.dy + part.pivotY);
        cairo_rotate(cr, pose.angle * std::numbers::pi / 180);
        cairo_translate(cr, -part.pivotX, -part.pivotY);
        doc.RenderPart(cr, part.id);
        cairo_restore(cr);
      }
      // Drops the clip as well; otherwise the next cell would be cut to this one.
      cairo_restore(cr);
    }
  }
  WritePng(surface.get(), png);
}

}  // namespace contentc
