#pragma once
// Moving a tween's playhead. Inside the tween module.
#include "engine/tween/tween_data.h"

namespace eng::detail {

// Moves t's playhead to `to` (seconds since it first played, delay included; clamped to its
// span) and writes the values there. Sequences play their children and, when `callbacks` is
// set, run the callbacks they pass, their children's onUpdate/onComplete and t's own. It stops
// early once `root` (the top-level tween being advanced) has been ended by one of them.
void seek(TweenData& t, double to, int cycleOffset, bool callbacks, const TweenStatus& root);

// Marks t and every tween inside it that is still running as ended with `how`.
void endSubtree(TweenData& t, TweenStatus::State how);

// t or a tween inside it is bound to target.
bool boundTo(const TweenData& t, const TweenTarget& target);

}  // namespace eng::detail
