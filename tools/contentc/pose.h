#pragma once
// How the parts of a character move in each frame of its sheet: four-legged (or winged) animals,
// and people walking upright (visitors and employees).
#include <string>

namespace contentc {

enum class Behaviour { kWalk, kIdle, kEat, kSleep, kTaunt, kWork };

// Moves one part: rotate by angle (degrees, clockwise on screen) about the part's pivot, then
// shift by (dx, dy) ref px.
struct PartPose {
  bool visible = true;
  double dx = 0;
  double dy = 0;
  double angle = 0;
};

// The roles a part can play, named by the part's id after its view prefix.
bool IsKnownRole(const std::string& role);

// What differs between bodies: how far the body sinks when lying (ref px), and how far the head
// goes down to eat (1 grazes the ground; a low animal such as a crocodile only dips its snout).
struct BodyShape {
  double lieDown = 5;
  double eatReach = 1;
};

// step counts from 0 within the sequence; facing is +1 for a view that faces left on screen (the
// front view) and -1 for one that faces right (the back view), so that reaching forward turns the
// arm the right way.
PartPose PoseOf(Behaviour behaviour, int step, const std::string& role, const BodyShape& shape,
                int facing = 1);

}  // namespace contentc
