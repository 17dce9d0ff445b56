#pragma once
// A look at an IFO's header before libdvdread parses it. libdvdread trusts the sizes and table
// positions the header states, and some damaged IFOs (both copies cut short) make its failing
// ifoOpen free memory twice; a disc whose IFO is refused here is not opened at all.
#include <dvdread/dvd_reader.h>

#include <string>

namespace NmDiscCaption {

// True when the IFO of a_Title (0: VIDEO_TS, else the title set), or else its backup, has the
// right identifier and holds every table its header places in it. Never when the IFO itself is
// cut short or its title table claims a size its entries overrun: libdvdread reads the IFO
// first and corrupts memory on those, whatever the backup holds.
bool IfoLooksSound(dvd_reader_t* a_Dvd, int a_Title);

// How long a disc may take to answer one step of the search or of the title listing (a folder
// looked at, a disc's IFO files read): a drive that has to spin up takes a few seconds, a disc
// that blocks (a stalled mount, a drive that stopped answering) would take for ever.
constexpr int kDiscAnswerMs = 8000;

// True when the disc's files are regular, libdvdread opens the disc at a_OpenPath and parses the
// IFO of its video manager, which has its table, and those of every title set. libdvdread has
// more ways to crash on a damaged IFO than a header can show, and the disc may stall: only the
// disc probe (DiscProbe.h) calls this.
bool DiscReadsWhole(const std::string& a_OpenPath);

} // namespace NmDiscCaption
