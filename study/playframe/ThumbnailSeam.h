#pragma once
// The thumbnail strips the learning play frames hold, under the names the frames use.
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "study/thumbnail/ThumbnailLrnTime.h"

namespace NmPlayMtrl {

using TThumbnailLrnDilg = NmPlay::NmThumbnail::WThumbnailLrnDilg;
using TThumbnailLrnTime = NmPlay::NmThumbnail::WThumbnailLrnTime;

} // namespace NmPlayMtrl
