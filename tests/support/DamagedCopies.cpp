/*
 * Builds damaged variants of a byte array: every prefix, each byte XORed with each mask, and
 * seeded random damage. Every variant is a fresh copy, and the input is left as it was.
 */
#include "DamagedCopies.h"

#include <random>

namespace ParlaTest {

std::vector<QByteArray> TruncatedCopies(const QByteArray& aGood)
{
    std::vector<QByteArray> copies;
    // A 3-byte input gives lengths 0, 1 and 2, and an empty input gives none.
    for (int len = 0; len < aGood.size(); ++len)
        copies.push_back(aGood.left(len));
    return copies;
}

std::vector<QByteArray> ByteFlippedCopies(const QByteArray& aGood, std::initializer_list<char> aMasks)
{
    std::vector<QByteArray> copies;
    for (int at = 0; at < aGood.size(); ++at) {
        for (char mask : aMasks) {
            QByteArray b = aGood;
            // A zero mask yields an unchanged copy.
            b[at] = char(b[at] ^ mask);
            copies.push_back(b);
        }
    }
    return copies;
}

std::vector<QByteArray> RandomlyDamagedCopies(const QByteArray& aGood, unsigned aSeed, int aRounds, int aMaxFlips)
{
    std::vector<QByteArray> copies;
    if (aGood.isEmpty())
        return copies;
    std::mt19937 rng(aSeed);
    for (int round = 0; round < aRounds; ++round) {
        QByteArray b = aGood;
        // aMaxFlips must be at least 1; with 3, flips is 1, 2 or 3.
        const int flips = 1 + int(rng() % unsigned(aMaxFlips));
        for (int f = 0; f < flips; ++f) {
            const int at = int(rng() % unsigned(b.size()));
            // The XOR value is 1..255, so each flip changes its byte, but a position hit twice can
            // restore it.
            b[at] = char(b[at] ^ char(1 + rng() % 255));
        }
        copies.push_back(b);
    }
    return copies;
}

} // namespace ParlaTest
