#pragma once
// Damaged copies of a valid fixture, for the tests that load every one of them and expect a
// clean failure or a usable result, never a crash (run under the sanitizer build as well).
#include <QByteArray>

#include <initializer_list>
#include <vector>

namespace ParlaTest {

// Every prefix of aGood, shortest first: from the empty one to all but the last byte.
std::vector<QByteArray> TruncatedCopies(const QByteArray& aGood);

// aGood with the byte at each position XORed with each mask in turn, position by position.
std::vector<QByteArray> ByteFlippedCopies(const QByteArray& aGood, std::initializer_list<char> aMasks);

// aRounds copies of aGood, each with 1 to aMaxFlips bytes at seeded random positions XORed with
// a nonzero value; the same seed gives the same copies.
std::vector<QByteArray> RandomlyDamagedCopies(const QByteArray& aGood, unsigned aSeed, int aRounds, int aMaxFlips);

} // namespace ParlaTest
