#pragma once
// The formats read through FFmpeg's subtitle demuxers and decoders (MicroDVD, SubViewer, WebVTT,
// MPL2, SAMI, RealText, JACOsub, VPlayer, PJS, ...). FFmpeg reads the already decoded UTF-8
// text from memory: it opens no file and no protocol itself.
#include <string>

#include "engines/captionfeed/SubItem.h"

extern "C" {
#include <libavutil/rational.h>
}

namespace NmCaptionFeed {

// a_FileName helps the format probe only. a_Movie: the movie's path, whose video frame rate times
// MicroDVD files that state none (empty when unknown). 0, or kTxtSubErr_Parse when no subtitle
// demuxer recognises the text or its stream cannot be decoded.
int ReadWithFfmpeg(const std::string& a_Utf8, const std::string& a_FileName, const std::string& a_Movie,
                   SubItemList& a_Items);

// The frame rate of the movie's first video stream, or {0, 1} when it has none or cannot be read.
AVRational MovieFrameRate(const std::string& a_Movie);

} // namespace NmCaptionFeed
