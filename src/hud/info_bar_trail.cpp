/*
 * Keeps three emitters with the same texture, size and speed, made once in the constructor. Start
 * only places the named one and runs it for the given seconds; the names must match the info bar's
 * icon names.
 */
#include "hud/info_bar_trail.h"

CInfoBarTrail::CInfoBarTrail() {
  for (const char* name : {"iap", "icash", "ipop"}) {
    CFXCircleSpray::CEmitter* emitter = m_Spray.AddEmitter(name, kTexture);
    emitter->m_SizeMin = emitter->m_SizeMax = kSize;
    emitter->m_AngularSpeed = kAngularSpeed;
  }
}

void CInfoBarTrail::Start(const char* name, float centreX, float centreY, float radiusX, float radiusY,
                          float seconds) {
  CFXCircleSpray::CEmitter* emitter = m_Spray.GetEmitter(name);
  if (!emitter) return;
  emitter->m_CenterX = centreX;
  emitter->m_CenterY = centreY;
  emitter->m_RadiusX = radiusX;
  emitter->m_RadiusY = radiusY;
  emitter->Start(seconds);
}
