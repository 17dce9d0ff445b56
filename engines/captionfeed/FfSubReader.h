#pragma once
// The formats read through FFmpeg's subtitle demuxers and decoders (MicroDVD, SubViewer, WebVTT,
// MPL2, SAMI, RealText, JACOsub, VPlayer, PJS, ...). FFmpeg reads the already decoded UTF-8
// text from memory: it opens no file and no protocol itself.
#include <string>

#include "engines/captionfeed/SubItem.h"

namespace NmCaptionFeed {

// a_FileName helps the format probe only. 0, or kTxtSubErr_Parse when no subtitle demuxer
// recognises the text or its stream cannot be decoded.
int ReadWithFfmpeg(const std::string& a_Utf8, const std::string& a_FileName, SubItemList& a_Items);

} // namespace NmCaptionFeed
