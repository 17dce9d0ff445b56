/*
 * Builds DVD sub-picture packets byte by byte for decoder tests. Each row is run-length coded
 * through CNibbleWriter, even rows go to the top field and odd rows to the bottom field, and a
 * start and a stop control sequence follow, their offsets derived from the field sizes. The total
 * size goes into the first two bytes last, once padding has fixed the length.
 */
#include "support/SubPictureWriter.h"

namespace ParlaTest {

namespace {

// Writes 4-bit values high nibble first; an odd count of nibbles leaves the last byte's low nibble
// at 0, which pads the row to a whole byte.
class CNibbleWriter {
public:
    void Put(int nibble)
    {
        if (m_High) {
            m_Bytes.push_back(uint8_t(nibble << 4));
        } else {
            m_Bytes.back() |= uint8_t(nibble & 15);
        }
        m_High = !m_High;
    }
    void PutCode(int value, int nibbles)
    {
        for (int i = nibbles - 1; i >= 0; --i)
            Put((value >> (4 * i)) & 15);
    }
    void Run(int run, int code)
    {
        // The nibble count grows with the run so that the value keeps its leading zero nibbles:
        // run 3 with code 1 gives 13, the single nibble D; run 5 with code 2 gives 22, the nibbles
        // 1 and 6.
        const int v = (run << 2) | code;
        if (run < 4)
            PutCode(v, 1);
        else if (run < 16)
            PutCode(v, 2);
        else if (run < 64)
            PutCode(v, 3);
        else
            PutCode(v, 4);
    }
    void LineEnd(int code) { PutCode(code, 4); }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
    bool m_High = true;
};

void Put16(QByteArray& b, int v)
{
    b.append(char((v >> 8) & 255));
    b.append(char(v & 255));
}

} // namespace

std::vector<uint8_t> EncodeSubPictureRow(const uint8_t* codes, int width, bool uniformAsLineEnd, bool lastRunAsLineEnd)
{
    CNibbleWriter w;
    bool uniform = width > 0;
    for (int x = 1; x < width; ++x)
        uniform = uniform && codes[x] == codes[0];
    if (uniform && uniformAsLineEnd) {
        w.LineEnd(codes[0]);
        return w.Take();
    }
    int x = 0;
    while (x < width) {
        int n = 1;
        while (x + n < width && codes[x + n] == codes[x])
            ++n;
        if (x + n == width && lastRunAsLineEnd) {
            w.LineEnd(codes[x]);
            break;
        }
        for (int left = n; left > 0;) {
            // Runs are cut to at most 255 pixels each: 600 equal pixels become runs of 255, 255
            // and 90.
            const int part = left > 255 ? 255 : left;
            w.Run(part, codes[x]);
            left -= part;
        }
        x += n;
    }
    return w.Take();
}

QByteArray BuildSubPicture(const SSubPicture& pic, int* controlOffset)
{
    QByteArray fields[2];
    for (int y = 0; y < pic.height; ++y) {
        const std::vector<uint8_t> row = EncodeSubPictureRow(pic.codes.data() + size_t(y) * pic.width, pic.width,
                                                             pic.uniformRowsAsLineEnd, pic.lastRunAsLineEnd);
        fields[y & 1].append(reinterpret_cast<const char*>(row.data()), int(row.size()));
    }
    // The fields follow the two 16-bit words for size and control offset, hence 4.
    const int top = 4;
    const int bottom = top + int(fields[0].size());
    const int ctrl = bottom + int(fields[1].size());

    QByteArray seq1;
    const int x2 = pic.x1 + pic.width - 1;
    const int y2 = pic.y1 + pic.height - 1;
    seq1.append(char(pic.forced ? 0x00 : 0x01));
    seq1.append(char(0x03));
    Put16(seq1, pic.colorWord);
    seq1.append(char(0x04));
    Put16(seq1, pic.contrastWord);
    seq1.append(char(0x05));
    seq1.append(char((pic.x1 >> 4) & 255));
    // Two 12-bit values share three bytes: x1 = 100 and x2 = 355 give 0x06, 0x41, 0x63.
    seq1.append(char(((pic.x1 & 15) << 4) | ((x2 >> 8) & 15)));
    seq1.append(char(x2 & 255));
    seq1.append(char((pic.y1 >> 4) & 255));
    seq1.append(char(((pic.y1 & 15) << 4) | ((y2 >> 8) & 15)));
    seq1.append(char(y2 & 255));
    seq1.append(char(0x06));
    Put16(seq1, top);
    Put16(seq1, bottom);
    seq1.append(char(0xFF));

    // This lies past the start sequence's delay and offset words and its commands; the stop
    // sequence gives its own position as the next sequence.
    const int seq2Pos = ctrl + 4 + int(seq1.size());
    QByteArray out;
    Put16(out, 0); // size, set below
    Put16(out, ctrl);
    out.append(fields[0]);
    out.append(fields[1]);
    Put16(out, pic.startDelay);
    Put16(out, seq2Pos);
    out.append(seq1);
    Put16(out, pic.stopDelay);
    Put16(out, seq2Pos);
    out.append(char(0x02));
    out.append(char(0xFF));
    if (out.size() & 1)
        out.append(char(0xFF));
    out[0] = char((out.size() >> 8) & 255);
    out[1] = char(out.size() & 255);
    if (controlOffset)
        *controlOffset = ctrl;
    return out;
}

} // namespace ParlaTest
