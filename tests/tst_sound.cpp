// The shot's sound, played for real: WAV files of every common kind decoded,
// and the player heard through a private PulseAudio server whose output is
// recorded. A reference stream marks the moment of each request; each sound
// must begin long before a 300 ms block of the requesting thread ends.

#include "testsupport.h"

#include "platform/sound.h"
#include "platform/wave.h"
#include "sound/pulseserver.h"
#include "sound/soundprobe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// A sound must begin within this long of its request: less than the 300 ms
// pause, so a sound held back by it always fails, and some 50 times the
// latency measured here (about 5 ms), so a busy machine never does. The
// latency itself is measured by scripts/bench (bench/sound.sh).
constexpr double kWithinMs = 250;

// Converts the shot sound with sox into another kind of WAV file.
QByteArray soxed(const QString &source, const QStringList &options)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.wav"));
    QProcess sox;
    sox.start(QStringLiteral("sox"), QStringList{source} + options + QStringList{out});
    if (!sox.waitForFinished(10000) || sox.exitCode() != 0)
        qWarning() << "sox failed:" << sox.readAllStandardError();
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A WAV file of the given format tag (1: PCM, 3: float) around its samples.
QByteArray waveFile(quint16 format, quint16 channels, quint16 bits, const QByteArray &samples, quint32 rate = 44100)
{
    QByteArray wav("RIFF");
    auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    const quint16 frameBytes = quint16(channels * bits / 8);
    u32(quint32(36 + samples.size()));
    wav += "WAVEfmt ";
    u32(16), u16(format), u16(channels), u32(rate), u32(rate * frameBytes), u16(frameBytes), u16(bits);
    wav += "data";
    u32(quint32(samples.size()));
    return wav + samples;
}

// A mono 16-bit WAV file: a 3 ms click, then silence, 450 ms in all (by
// default), so that sounds overlapping in time can still be told apart in a
// recording.
QByteArray clickWave(int lengthMs = 450)
{
    const int rate = 44100, frames = int(qint64(rate) * lengthMs / 1000);
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < rate * 3 / 1000; ++i)
        qToLittleEndian<qint16>(qint16((i / 10) % 2 ? 26000 : -26000), pcm.data() + 2 * i);
    return waveFile(1, 1, 16, pcm);
}

// The largest sample of a decoded sound between two times.
double peak(const QByteArray &pcm, double fromMs, double toMs)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype frames = pcm.size() / kWaveFrameBytes;
    double loudest = 0;
    for (qsizetype i = qsizetype(fromMs * kWaveRate / 1000); i < std::min(frames, qsizetype(toMs * kWaveRate / 1000)); ++i)
        loudest = std::max({loudest, std::abs(s[2 * i] / 32768.0), std::abs(s[2 * i + 1] / 32768.0)});
    return loudest;
}

// A recording as the tests' recorder writes it (stereo, 32-bit float,
// 44.1 kHz), silent but for the given spans: (from ms, to ms, channel),
// channel 0 the reference's left only, 1 the program's, both channels.
using Span = std::tuple<double, double, int>;
QByteArray recordingWith(const std::vector<Span> &spans, int lengthMs = 300)
{
    const int rate = 44100, frames = rate * lengthMs / 1000;
    QByteArray samples(frames * 2 * 4, '\0');
    auto set = [&samples](int index, float value) { qToLittleEndian(value, samples.data() + 4 * index); };
    for (const auto &[from, to, channel] : spans)
        for (int i = int(from * rate / 1000); i < int(to * rate / 1000); ++i) {
            set(2 * i, 0.6f);
            set(2 * i + 1, channel == 0 ? 0.0f : 0.6f);
        }
    return waveFile(3, 2, 32, samples);
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    ProgramFolder folder;
    QTemporaryDir scratch;
    std::unique_ptr<PulseServer> server;
    QString shot;  // the program's shot sound
    QString click; // clickWave()
    Listening lastHeard; // the last recording's analysis, told when a case fails

    // Recordings have a folder of their own: none may be a file the player is
    // given, or the player would play the recording as it is written.
    QString recording(const char *name) const
    {
        return scratch.filePath(QStringLiteral("heard/") + QString::fromLatin1(name) + QStringLiteral(".wav"));
    }

    // Requests the sound at each mark of a reference stream, blocking the
    // requesting thread for blockMs after each as the pause does; returns
    // what the recording heard. The longest request is put in longestMs;
    // beforeEach(i), when given, runs before the i-th request's mark.
    Listening playRecorded(const char *name, const QString &file, int count, int spacingMs, int blockMs,
                           double *longestMs = nullptr, double quietMs = 100,
                           const std::function<void(int)> &beforeEach = {})
    {
        Listening heard;
        [&] {
            QVERIFY(server->record(recording(name)));
            ReferenceStream reference(5);
            QVERIFY2(reference.ok(), qPrintable(reference.error()));
            QThread::msleep(300);
            double longest = 0;
            for (int i = 0; i < count; ++i) {
                if (beforeEach)
                    beforeEach(i);
                QElapsedTimer call;
                reference.mark();
                call.start();
                PlaySoundFile(file);
                longest = std::max(longest, call.nsecsElapsed() / 1e6);
                QThread::msleep(unsigned(blockMs));
                QThread::msleep(unsigned(spacingMs - blockMs));
            }
            QThread::msleep(800);
            server->stopRecording();
            if (longestMs)
                *longestMs = longest;
            QVERIFY(Listen(recording(name), &heard, 0.06, quietMs));
        }();
        lastHeard = heard;
        return heard;
    }

    // Waits until the idle player has closed its stream.
    bool waitClosed(int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            if (!SoundStatistics().deviceOpen && server->streams() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("heard")));
        shot = folder.file(QStringLiteral("Sounds/BAR_01"));
        click = scratch.filePath(QStringLiteral("click.wav"));
        QVERIFY(WriteFile(click, clickWave()));
        server = std::make_unique<PulseServer>(scratch.path());
        QVERIFY2(server->start(), qPrintable(server->log()));
    }

    void init() { lastHeard = Listening{}; }

    void cleanup()
    {
        if (QTest::currentTestFailed() && (!lastHeard.marks.empty() || !lastHeard.sounds.empty()))
            qInfo("heard: %s", qPrintable(Describe(lastHeard)));
    }

    void cleanupTestCase()
    {
        ShutdownSound();
        server.reset();
    }

    void decodesTheWavFilesPeopleMake_data()
    {
        QTest::addColumn<QStringList>("sox");
        QTest::addColumn<quint16>("formatTag"); // what the file's header says
        QTest::newRow("16-bit PCM, mono, 22 kHz (as shipped)") << QStringList() << quint16(1);
        QTest::newRow("8-bit PCM, mono, 8 kHz") << QStringList{"-b", "8", "-e", "unsigned-integer", "-r", "8000"} << quint16(1);
        QTest::newRow("16-bit PCM, stereo, 48 kHz") << QStringList{"-c", "2", "-r", "48000"} << quint16(1);
        QTest::newRow("24-bit PCM, extensible header, 96 kHz") << QStringList{"-b", "24", "-r", "96000"} << quint16(0xFFFE);
        QTest::newRow("32-bit PCM, stereo, extensible header") << QStringList{"-b", "32", "-e", "signed-integer", "-c", "2"} << quint16(0xFFFE);
        QTest::newRow("32-bit float, 44.1 kHz") << QStringList{"-b", "32", "-e", "floating-point", "-r", "44100"} << quint16(3);
        QTest::newRow("IMA ADPCM, 11 kHz") << QStringList{"-e", "ima-adpcm", "-r", "11025"} << quint16(0x11);
        QTest::newRow("Microsoft ADPCM, stereo") << QStringList{"-e", "ms-adpcm", "-c", "2"} << quint16(2);
        QTest::newRow("A-law, 8 kHz") << QStringList{"-e", "a-law", "-r", "8000"} << quint16(6);
        QTest::newRow("mu-law, 8 kHz") << QStringList{"-e", "u-law", "-r", "8000"} << quint16(7);
    }

    // Every kind decodes to the same 0.45 s shot: loud at once, quiet at the end.
    void decodesTheWavFilesPeopleMake()
    {
        QFETCH(QStringList, sox);
        QFETCH(quint16, formatTag);
        const QByteArray file = sox.isEmpty() ? folder.read(QStringLiteral("Sounds/BAR_01")) : soxed(shot, sox);
        QVERIFY(file.size() > 36);
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 20), formatTag);
        const QByteArray pcm = DecodeWave(file);
        const double ms = pcm.size() / kWaveFrameBytes * 1000.0 / kWaveRate;
        // ADPCM pads its last block with silence.
        QVERIFY2(ms >= 449 && ms < 500, qPrintable(QString::number(ms)));
        QVERIFY(peak(pcm, 0, 10) > 0.3);
        QVERIFY(peak(pcm, 400, 450) < 0.1);
    }

    void undecodableFilesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = clickWave();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(44);
        QTest::newRow("cut inside the header") << good.left(30);
        QTest::newRow("fmt size beyond the file") << QByteArray("RIFF\x24\0\0\0WAVEfmt \xff\xff\xff\xff", 20) + QByteArray(300, '\xff');
        QTest::newRow("a PNG picture") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x');
        QTest::newRow("text") << QByteArray("just some words, not a sound\n");
    }

    void undecodableFilesGiveNothing()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(DecodeWave(bytes).isEmpty());
    }

    // What the listening makes of a recording: a reference burst the
    // server broke for a moment is still one mark, two bursts of the closest
    // kind the tests make (5 ms every 20 ms) are two.
    void listeningTellsMarksAndSounds_data()
    {
        QTest::addColumn<std::vector<Span>>("spans");
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("missed");
        QTest::addColumn<double>("firstLength"); // of the first sound, -1: none
        QTest::newRow("a mark and its sound") << std::vector<Span>{{50, 55, 0}, {60, 250, 1}} << 1 << 0 << 190.0;
        QTest::newRow("a burst broken for 7 ms") << std::vector<Span>{{50, 50.5, 0}, {57, 62, 0}, {60, 250, 1}} << 1 << 0 << 190.0;
        QTest::newRow("bursts 20 ms apart") << std::vector<Span>{{50, 55, 0}, {70, 75, 0}, {60, 63, 1}, {80, 83, 1}} << 2 << 0 << 3.0;
        QTest::newRow("a mark never answered") << std::vector<Span>{{50, 55, 0}} << 1 << 1 << -1.0;
    }

    void listeningTellsMarksAndSounds()
    {
        QFETCH(std::vector<Span>, spans);
        QFETCH(int, marks);
        QFETCH(int, missed);
        QFETCH(double, firstLength);
        const QString file = recording("made");
        QVERIFY(WriteFile(file, recordingWith(spans)));
        Listening heard;
        QVERIFY(Listen(file, &heard, 0.06, 8));
        lastHeard = heard;
        QCOMPARE(int(heard.marks.size()), marks);
        QCOMPARE(heard.missed, missed);
        if (firstLength < 0)
            QVERIFY(heard.sounds.empty());
        else
            QVERIFY(std::abs(heard.lengths.front() - firstLength) < 0.5);
    }

    // The requests of five shots, each followed by a 300 ms block of the
    // requesting thread: each returns at once and is heard at once.
    void heardAtOnceWhileTheRequesterIsBlocked()
    {
        PreloadSound(shot);
        QVERIFY(WaitSoundRequestsTaken(5000));
        double longest = 0;
        const Listening heard = playRecorded("blocked", shot, 5, 1000, 300, &longest);
        qInfo("requests took at most %.3f ms; sounds began %+.1f ms (median) and %+.1f ms (worst) after the request",
              longest, Median(heard.latencies), Worst(heard.latencies));
        QCOMPARE(int(heard.marks.size()), 5);
        QCOMPARE(int(heard.sounds.size()), 5);
        QCOMPARE(heard.missed, 0);
        QVERIFY(Worst(heard.latencies) < kWithinMs);
        QVERIFY(longest < 5);
    }

    // Thirty clicks 20 ms apart: up to 23 sound at once, more than there are
    // channels, and every one is heard, the newest never dropped.
    void overlappingSoundsAreEachHeard()
    {
        const Listening heard = playRecorded("overlapping", click, 30, 20, 0, nullptr, 8);
        QCOMPARE(int(heard.marks.size()), 30);
        QCOMPARE(int(heard.sounds.size()), 30);
        QCOMPARE(heard.missed, 0);
        QVERIFY(Worst(heard.latencies) < kWithinMs);
    }

    // Quiet for two seconds, the player lets the device go; the next request
    // opens it again and is heard at once.
    void idleClosesTheDeviceAndTheNextShotReopensIt()
    {
        PlaySoundFile(shot);
        QVERIFY(WaitSoundRequestsTaken(5000));
        QVERIFY(SoundStatistics().deviceOpen);
        QElapsedTimer quiet;
        quiet.start();
        QVERIFY(waitClosed(5000));
        QVERIFY2(quiet.elapsed() >= 2000, qPrintable(QString::number(quiet.elapsed())));

        const int opens = SoundStatistics().opens;
        const Listening heard = playRecorded("reopened", shot, 3, 1000, 300);
        QCOMPARE(int(heard.sounds.size()), 3);
        QCOMPARE(heard.missed, 0);
        QVERIFY(Worst(heard.latencies) < kWithinMs);
        QCOMPARE(SoundStatistics().opens, opens + 1);
    }

    void nothingToPlayIsSilent_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("corrupt") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(300, '\xff');
    }

    void nothingToPlayIsSilent()
    {
        QFETCH(QByteArray, bytes);
        const QString file = scratch.filePath(QStringLiteral("nothing.wav"));
        QFile::remove(file);
        if (!bytes.isNull())
            QVERIFY(WriteFile(file, bytes));
        const int started = SoundStatistics().started;
        double longest = 0;
        const Listening heard = playRecorded("nothing", file, 3, 300, 0, &longest);
        QVERIFY(WaitSoundRequestsTaken(5000));
        QCOMPARE(int(heard.marks.size()), 3);
        QVERIFY(heard.sounds.empty());
        QCOMPARE(SoundStatistics().started, started);
        QVERIFY(longest < 5);
    }

    // A file replaced while the program runs is played as it is now: the
    // shot (its sound lasts some 200 ms) and then, at the same path, the
    // click (3 ms). The recording runs throughout, as in every case here:
    // the test server's null sink, recorded by nobody, has been seen to hold
    // a freshly opened stream's sound back until a recorder joined.
    void aReplacedFileIsDecodedAgain()
    {
        const QString file = scratch.filePath(QStringLiteral("replaced.wav"));
        QFile::remove(file);
        QVERIFY(QFile::copy(shot, file));
        const Listening heard = playRecorded("replaced", file, 2, 1000, 0, nullptr, 100, [&](int i) {
            if (i == 1) {
                QFile::remove(file);
                QFile::copy(click, file);
            }
        });
        QCOMPARE(int(heard.sounds.size()), 2);
        QCOMPARE(heard.missed, 0);
        QVERIFY(heard.lengths[0] > 100);
        QVERIFY(heard.lengths[1] < 10);
    }

    // No server: requests are taken at once and play nothing; once a server
    // is there, the next shot is heard.
    void aServerThatAppearsLaterIsHeard()
    {
        ShutdownSound();
        server->stop();
        const int started = SoundStatistics().started;
        QElapsedTimer taken;
        taken.start();
        PlaySoundFile(shot);
        QVERIFY(WaitSoundRequestsTaken(5000));
        qInfo("with no server a request was taken in %lld ms", taken.elapsed());
        QVERIFY(taken.elapsed() < 1000);
        QCOMPARE(SoundStatistics().started, started);
        QVERIFY(!SoundStatistics().deviceOpen);

        QVERIFY2(server->start(), qPrintable(server->log()));
        const Listening heard = playRecorded("later", shot, 2, 1000, 300);
        QCOMPARE(int(heard.sounds.size()), 2);
        QCOMPARE(heard.missed, 0);
    }

    // Ending the player while it sounds does not wait for the sound to end,
    // and leaves no stream: a sound of eight seconds is cut short. (The time
    // it takes, some milliseconds, is the benchmarks' to measure.)
    void shutdownWhileSoundingIsPrompt()
    {
        const QString longSound = scratch.filePath(QStringLiteral("long.wav"));
        QVERIFY(WriteFile(longSound, clickWave(8000)));
        PlaySoundFile(longSound);
        QVERIFY(WaitSoundRequestsTaken(5000));
        QVERIFY(SoundStatistics().deviceOpen);
        QElapsedTimer shutdown;
        shutdown.start();
        ShutdownSound();
        qInfo("shutdown took %lld ms", shutdown.elapsed());
        QVERIFY(shutdown.elapsed() < 4000);
        QVERIFY(!SoundStatistics().deviceOpen);
        QTRY_COMPARE(server->streams(), 0);
    }

    // A sound server that hangs with the device open does not hold up the
    // program's end: the player is left to the exit after three seconds.
    // (Last: a player left behind takes no more requests.)
    void aHungServerDoesNotHoldTheEnd()
    {
        const QString longSound = scratch.filePath(QStringLiteral("long.wav"));
        QVERIFY(WriteFile(longSound, clickWave(8000)));
        PlaySoundFile(longSound);
        QVERIFY(WaitSoundRequestsTaken(5000));
        QVERIFY(SoundStatistics().deviceOpen);
        server->freeze(true);
        QElapsedTimer shutdown;
        shutdown.start();
        ShutdownSound();
        const qint64 took = shutdown.elapsed();
        server->freeze(false);
        qInfo("with the server hung the end waited %lld ms", took);
        QVERIFY(took < 4500);
    }
};

VIMBRA_TEST_MAIN(TestSound)
#include "tst_sound.moc"
