/*
 * Instantiates the key-frame channel once for two-component and four-component values.
 */
#include "graphics/anim_channel.h"

namespace Quorvane {

template class CChannelLerp<Vec2f>;
template class CChannelLerp<Vec4f>;

}  // namespace Quorvane
