#pragma once
// The game's cells are the rules' cells: one type from the board's rules to its animation.
#include "rules/Coords.h"
