/*
 * Drives and reads a sound test through PulseAudio's simple API. ReferenceStream's constructor
 * opens a playback stream and starts a thread that writes 2 ms pieces until the destructor sets
 * the stop flag; mark() only sets a flag the thread reads before its next piece. Listen walks a
 * WAV file's RIFF chunks, finds mark onsets in L − R and sound onsets in R, then pairs each mark
 * with a sound to give latencies. Median and Worst condense those latencies.
 */
#include "soundprobe.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRate = 44100;
constexpr int kPieceFrames = 88; // 2 ms
} // namespace

// Multiplied before dividing, so whole frames are kept: the default 20 ms gives 44100 * 20 / 1000
// = 882 frames.
ReferenceStream::ReferenceStream(int burstMs) : m_burstFrames(kRate * burstMs / 1000)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, kRate, 2};
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // In bytes: 441 frames of two 16-bit channels, 4 bytes each, is 1764 bytes.
    attr.tlength = kRate / 100 * 4; // 10 ms
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int error = 0;
    m_stream = pa_simple_new(nullptr, "vimbra-test", PA_STREAM_PLAYBACK, nullptr, "reference", &sampleFormat, nullptr,
                             &attr, &error);
    if (!m_stream) {
        m_error = QString::fromUtf8(pa_strerror(error));
        return;
    }
    m_thread = std::thread([this] { run(); });
}

ReferenceStream::~ReferenceStream()
{
    // The thread checks the flag between pieces, so the join waits for one write at most; the
    // stream is freed only after the join, since the thread writes to it.
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_stream)
        pa_simple_free(m_stream);
}

void ReferenceStream::run()
{
    std::vector<int16_t> piece(kPieceFrames * 2);
    int left = 0;
    while (!m_stop.load()) {
        // exchange clears the flag as it reads it, so a mark() during a burst restarts it at full
        // length.
        if (m_pending.exchange(false))
            left = m_burstFrames;
        for (int i = 0; i < kPieceFrames; ++i) {
            // A square wave of about 1 kHz, left channel only.
            piece[size_t(2 * i)] = left > 0 ? int16_t((left / 22) % 2 ? 20000 : -20000) : 0;
            piece[size_t(2 * i + 1)] = 0;
            // Counts down to zero and stays there; after the burst the left channel is silent.
            left = std::max(0, left - 1);
        }
        int error = 0;
        // The write blocks until the server takes the piece, which paces the loop; on an error the
        // thread ends and writes nothing more.
        if (pa_simple_write(m_stream, piece.data(), piece.size() * sizeof(int16_t), &error) < 0)
            return;
    }
}

bool Listen(const QString &wavPath, Listening *out, double soundLevel, double quietMs)
{
    QFile file(wavPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    // Chunks: "fmt " must say stereo, 16-bit or 32-bit float; "data" runs to
    // its size or, when the recorder was stopped before it wrote the size,
    // to the end.
    qsizetype pos = 12, dataAt = -1, dataSize = 0;
    int rate = 0, bits = 0;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (id == "fmt " && pos + 24 <= bytes.size()) {
            const auto channels = qFromLittleEndian<quint16>(bytes.constData() + pos + 10);
            rate = int(qFromLittleEndian<quint32>(bytes.constData() + pos + 12));
            bits = qFromLittleEndian<quint16>(bytes.constData() + pos + 22);
            if (channels != 2 || (bits != 16 && bits != 32) || rate <= 0)
                return false;
        } else if (id == "data") {
            dataAt = pos + 8;
            dataSize = std::min<qsizetype>(size, bytes.size() - dataAt);
            break;
        }
        // Chunks are padded to an even length: a 15-byte chunk moves pos by 8 + 15 + 1 = 24.
        pos += 8 + qsizetype(size) + (size & 1);
    }
    if (dataAt < 0 || rate == 0)
        return false;

    const char *data = bytes.constData() + dataAt;
    // Bytes per stereo frame: 16-bit gives 16 / 4 = 4, float gives 32 / 4 = 8.
    const qsizetype frames = dataSize / (bits / 4);
    auto sample = [&](qsizetype i) -> double {
        if (bits == 16)
            return qFromLittleEndian<qint16>(data + 2 * i) / 32768.0;
        return double(qFromLittleEndian<float>(data + 4 * i));
    };
    const double msPerFrame = 1000.0 / rate;
    const double markLevel = 0.25;
    const auto quietFrames = qsizetype(quietMs / msPerFrame);
    // A burst broken by a few milliseconds of silence is one mark: the
    // reference stream itself may run short for a moment while the server is
    // busy (opening the program's stream, say). Bursts are at least 13 ms
    // apart from one's end to the next's start (5 ms bursts every 20 ms).
    const auto markGap = qsizetype(10 / msPerFrame);
    // Started far enough back that a mark or a sound at frame 0 counts as a new one. At 44100 Hz
    // markGap is 441 frames and 100 ms of quiet is 4410.
    qsizetype lastMark = -markGap - 1, lastSound = -quietFrames - 1;
    *out = Listening{};
    for (qsizetype i = 0; i < frames; ++i) {
        const double l = sample(2 * i);
        const double r = sample(2 * i + 1);
        if (std::abs(l - r) > markLevel) {
            if (i - lastMark > markGap)
                out->marks.push_back(i * msPerFrame);
            lastMark = i;
        }
        out->loudest = std::max(out->loudest, std::abs(r));
        if (std::abs(r) > soundLevel) {
            if (i - lastSound > quietFrames) {
                out->sounds.push_back(i * msPerFrame);
                out->lengths.push_back(0);
            }
            // Rewritten at each loud frame, so the length ends at the last frame above soundLevel,
            // including gaps shorter than quietFrames.
            out->lengths.back() = i * msPerFrame - out->sounds.back();
            lastSound = i;
        }
    }
    // Each sound answers one mark at most, in order.
    size_t next = 0;
    for (double mark : out->marks) {
        // Sounds that begin more than 50 ms before this mark answer no mark and are skipped for
        // good; a latency can be as low as −50 ms.
        while (next < out->sounds.size() && out->sounds[next] < mark - 50)
            ++next;
        if (next < out->sounds.size() && out->sounds[next] < mark + 1000)
            out->latencies.push_back(out->sounds[next++] - mark);
        else
            ++out->missed;
    }
    return true;
}

QString Describe(const Listening &heard)
{
    auto times = [](const std::vector<double> &v) {
        QStringList ms;
        for (double t : v)
            ms << QString::number(t, 'f', 1);
        return ms.join(QStringLiteral(", "));
    };
    return QStringLiteral("marks at %1 ms; sounds at %2 ms, lasting %3 ms; loudest %4")
        .arg(times(heard.marks), times(heard.sounds), times(heard.lengths), QString::number(heard.loudest, 'f', 2));
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    // For an even count this is the upper of the two middle values: of four, index 2.
    return v[v.size() / 2];
}

double Worst(const std::vector<double> &v) { return v.empty() ? NAN : *std::max_element(v.begin(), v.end()); }
