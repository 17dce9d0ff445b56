#pragma once
// What the engine asks of the disc probe (probe/), on its command line
//   DiscProbe <engine's pid> walk [K<device> <inode>]... [P<path>]...
//   DiscProbe <engine's pid> titles <open path>
// and the kinds of the records it answers with (ProbeRecord.h).
namespace NmDiscCaption {
namespace NmProbe {

constexpr const char* kProgram = "DiscProbe";
// The probe's records go to this descriptor; its standard ones lead nowhere.
constexpr int kRecordFd = 3;

// The search's walk: the discs tried and the paths that did not answer in an earlier walk.
constexpr const char* kWalk = "walk";
constexpr char kTriedArg = 'K';
constexpr char kPassedArg = 'P';
constexpr char kTouching = 'T'; // a path is about to be looked at
constexpr char kReading = 'C';  // a disc is about to be read: "<device> <inode>\n<path>"
constexpr char kFound = 'F';    // the disc found: open path, video folder, name, split by NULs
constexpr char kNoDisc = 'E';   // the walk is over without a disc

// The listing of a disc's titles.
constexpr const char* kTitles = "titles";
constexpr char kStep = 'S';      // a title set is about to be read
constexpr char kTitleTree = 'R'; // the outcome: its code and the tree (TitleTreeWire.h)

} // namespace NmProbe
} // namespace NmDiscCaption
