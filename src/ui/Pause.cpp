/*
 * Sets the time scale to 0 on enable and to 1, whatever it was before, on disable.
 */
#include "ui/Pause.h"

#include "platform/Context.h"

namespace tumblor {

void Pause::OnEnable() { Ctx().GetTime().timeScale = 0; }
void Pause::OnDisable() { Ctx().GetTime().timeScale = 1; }

}  // namespace tumblor
