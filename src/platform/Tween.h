#pragma once
// Tweens: smooth changes of an object's anchored position, world position, rotation or scale
// over game time, alone or in sequences. Include this header to use them; the scheduler is
// the context's (`ctx.Tweens()`).
#include "platform/TweenSequence.h"
#include "platform/TweenScheduler.h"
#include "platform/TweenMotion.h"
