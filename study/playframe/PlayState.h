#pragma once
// The play state lives with the play-button bar, which shows it; the frames include it from here.
#include "study/playbttn/PlayState.h"
