// The camera of the isometric map: drags scroll it, pinches and the wheel zoom it, arrow keys step
// it. Scrolling never takes the screen centre off the map.
#include <algorithm>
#include <cmath>

#include "base/system.h"
#include "map/iso_map.h"
#include "platform/input.h"
#include "ui/ui_handler.h"

using Quorvane::g_System;

namespace {

using Vec2f = Quorvane::Vec2f;

float Length(const Vec2f& v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2f Minus(const Vec2f& a, const Vec2f& b) {
  return {a.x - b.x, a.y - b.y};
}

// A touch of this frame or the last, as the pinch reads it.
struct SPinchTouch {
  bool active = false;
  Vec2f at;
};

// A null touch reads as inactive, so callers need to test only the active flag.
SPinchTouch ReadTouch(Quorvane::CTouchManager::STouch* touch) {
  if (!touch) return {};
  return {touch->down != 0, {static_cast<float>(touch->x), static_cast<float>(touch->y)}};
}

}  // namespace

// Must follow every change of m_Zoom. On a screen 800 wide, zoom 1.5 gives 200, and the centre
// stays put: 400 * 1.5 - 200 = 400.
void CIsoMap::ComputeZoomOffset() {
  m_ZoomOffset = {(m_Zoom - 1) * 0.5f * g_System.GetScreenWidthF(),
                  (m_Zoom - 1) * 0.5f * g_System.GetScreenHeightF()};
}

void CIsoMap::SetCameraPosition(const CGridElement& tile) {
  const Vec2f at = MapToScreen(tile);
  m_CameraPosition = {g_System.GetScreenWidthF() / 2 - at.x, g_System.GetScreenHeightF() / 2 - at.y};
}

// A held key moves the map 2.5 % of the screen per frame, 20 pixels on a width of 800; opposite
// keys cancel out.
CIsoMap::Vec2f CIsoMap::KeyStep() const {
  const Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  const float w = 0.025f * g_System.GetScreenWidthF(), h = 0.025f * g_System.GetScreenHeightF();
  Vec2f step;
  if (touches.GetKeyboardKeyState(platform::key::Left)) step.x += w;
  if (touches.GetKeyboardKeyState(platform::key::Right)) step.x -= w;
  if (touches.GetKeyboardKeyState(platform::key::Up)) step.y += h;
  if (touches.GetKeyboardKeyState(platform::key::Down)) step.y -= h;
  return step;
}

void CIsoMap::UpdateScroll() {
  if (!m_ScrollEnabled) return;
  if (const Quorvane::CUIHandler* ui = Quorvane::CUIHandler::Peek(); ui && ui->IsHandled()) return;

  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  const Vec2f keyStep = KeyStep();
  const bool keyMoved = keyStep.x != 0 || keyStep.y != 0;
  const SPinchTouch now = ReadTouch(touches.GetTouch(0));
  const SPinchTouch last = ReadTouch(touches.GetLastTouch(0));
  // Needing the touch in both frames avoids a jump when a finger lands, and needing a single touch
  // leaves two fingers to the zoom.
  const bool dragging = now.active && last.active && touches.GetTouchCount() == 1;

  Vec2f step = keyStep;
  if (dragging) {
    step.x += now.at.x - last.at.x;
    step.y += now.at.y - last.at.y;
  }
  const float squared = step.x * step.x + step.y * step.y;
  if (squared > 0) {
    // Sums squared steps, not lengths: three steps of 3 pixels give 27 and pass kDragTapLimit,
    // three of 2 give 12 and do not. Steps refused below count too.
    m_ScrollDistance += squared;
    // The point that the step would bring to the screen centre. With no tile there, the whole step
    // is dropped on both axes.
    const Vec2f centre{g_System.GetScreenWidthF() / 2 - step.x, g_System.GetScreenHeightF() / 2 - step.y};
    if (m_Zoom > 0 && ScreenToMap(centre)) {
      // The camera is added before zooming, so a 30 pixel step at zoom 1.5 moves it by 20.
      m_CameraPosition.x += step.x / m_Zoom;
      m_CameraPosition.y += step.y / m_Zoom;
    }
  }

  // The drag is over: a long one must not end as a tap on what lies under the finger.
  if (m_ScrollDistance > 1e-8f && !now.active && !keyMoved) {
    if (m_ScrollDistance > kDragTapLimit) touches.Clear();
    m_ScrollDistance = 0;
  }
}

void CIsoMap::UpdateZoom() {
  if (!m_ZoomEnabled) return;
  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  const int w = g_System.GetScreenWidth(), h = g_System.GetScreenHeight();
  const float wf = g_System.GetScreenWidthF(), hf = g_System.GetScreenHeightF();

  SPinchTouch t0, t1, l0, l1;
  const float wheel = touches.GetWheel();
  if (wheel > 1e-8f || wheel < -1e-8f) {
    // One wheel notch acts as a pinch from 95 % of the screen's diagonal to all of it, or back.
    SPinchTouch wide0{true, {0, 0}}, wide1{true, {static_cast<float>(w), static_cast<float>(h)}};
    // On an 800 x 600 screen these points are (20, 15) and (780, 585), 950 apart against a full
    // diagonal of 1000. Divided by the half diagonal of 500, a notch changes the zoom by 0.1; only
    // the wheel's sign counts, not its size.
    SPinchTouch narrow0{true, {std::trunc(0.025f * wf), std::trunc(0.025f * hf)}};
    SPinchTouch narrow1{true, {std::trunc(0.975f * wf), std::trunc(0.975f * hf)}};
    if (wheel > 0) {
      t0 = wide0, t1 = wide1, l0 = narrow0, l1 = narrow1;
    } else {
      t0 = narrow0, t1 = narrow1, l0 = wide0, l1 = wide1;
    }
  } else {
    t0 = ReadTouch(touches.GetTouch(0));
    t1 = ReadTouch(touches.GetTouch(1));
    l0 = ReadTouch(touches.GetLastTouch(0));
    l1 = ReadTouch(touches.GetLastTouch(1));
  }
  if (!t0.active || !t1.active || !l0.active || !l1.active) {
    // The next complete pair of touches starts a new pinch and picks a new camera target.
    s_PinchStarted = false;
    return;
  }

  const Vec2f spread = Minus(t1.at, t0.at);
  const float span = Length(spread);
  const float diagonal = 0.5f * std::sqrt(wf * wf + hf * hf);
  if (diagonal > 0) {
    const float zoom = m_Zoom + (span - Length(Minus(l1.at, l0.at))) / diagonal;
    // Ordering the limits first keeps std::clamp valid even if they were set the wrong way round.
    m_Zoom = std::clamp(zoom, std::min(m_MinZoom, m_MaxZoom), std::max(m_MinZoom, m_MaxZoom));
  }

  // The target is chosen once per pinch; later frames only glide toward it, so moving fingers do
  // not drag it along.
  if (!s_PinchStarted) {
    s_PinchStarted = true;
    // Touches at the same spot have no direction, and dividing by their span would fail.
    const Vec2f direction = span > 1e-8f ? Vec2f{spread.x / span, spread.y / span} : spread;
    const Vec2f centre{t0.at.x + direction.x * span * 0.5f, t0.at.y + direction.y * span * 0.5f};
    if (ScreenToMap(centre)) {
      m_CameraTarget = {wf / 2 - centre.x + m_CameraPosition.x, hf / 2 - centre.y + m_CameraPosition.y};
    } else {
      // With no tile between the fingers, the camera stays where it is while the zoom still
      // changes.
      m_CameraTarget = m_CameraPosition;
    }
  }
  MoveCameraToTarget(g_System.GetGameStep());
}

void CIsoMap::MoveCameraToTarget(float dt) {
  auto glide = [dt](float from, float to) {
    // From 0 to 100, a dt of 0.25 gives 25; a dt of 1.5 would give 150, and the clamp holds it at
    // 100.
    return std::clamp(from * (1 - dt) + to * dt, std::min(from, to), std::max(from, to));
  };
  m_CameraPosition = {glide(m_CameraPosition.x, m_CameraTarget.x),
                      glide(m_CameraPosition.y, m_CameraTarget.y)};
}
