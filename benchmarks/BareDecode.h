#pragma once
// The reference that the program's own audio decode is measured against: FFmpeg's libraries used
// as barely as they allow, in the benchmark's own process.
#include <cstdint>
#include <optional>
#include <string>

namespace ParlaBench {

// Opens aPath, picks its best audio stream and decodes it on one thread to interleaved 16-bit PCM
// at the stream's own rate and channels. With aBeginMs it seeks there first (to the key frame at
// or before it) and counts only the frames from there on; with aSpanMs it stops after the first
// frame that reaches aBeginMs + aSpanMs. Bytes of PCM, -1 on failure.
int64_t BareDecode(const std::string& aPath, std::optional<int> aBeginMs = std::nullopt,
                   std::optional<int> aSpanMs = std::nullopt);

} // namespace ParlaBench
