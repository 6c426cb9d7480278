#pragma once

#include "engine/codecmap.h"
#include "engine/dpgwriter.h"
#include "engine/encodersetup.h"
#include "engine/encoderworker.h"
#include "engine/encodestage.h"
#include "engine/filterpipe.h"
#include "engine/gpuprobe.h"
#include "engine/hardwareencoder.h"
#include "engine/mediainput.h"
#include "engine/partfile.h"
#include "engine/subtitlerelay.h"
#include "engine/trackplan.h"
#include "engine/transcodejob.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace transcode {

struct StreamState
{
    bool video = false;
    int track = 0; // sound: which of the input's kept tracks this is, from 0
    // The current input's stream; null when that input has none (a merge
    // fills the gap with black or silence).
    AVStream* in = nullptr;
    AVStream* out = nullptr;
    CodecContextPtr decoder;
    CodecContextPtr encoder;
    std::unique_ptr<EncoderWorker> worker; // calls the encoder where a stop must not wait for it
    FilterPipe filter;
    bool filterEnded = false;         // the section's end passed through the graph
    int64_t nextPts = AV_NOPTS_VALUE; // end of the last frame given to the filters
    int64_t nextOutput = 0;           // next frame number of a constant-rate video output
    int64_t inputStart = 0;           // output time the current input begins at, in the encoder's time base
    FramePtr lastPicture;             // held on where an input's sound outlasts its picture
    double frameAspect = 0;           // > 0: the output frame is shown at this aspect (DVD, DV)
    ColourTarget colour;              // the colours the encoder is given
    bool waitKey = false;             // after a seek: drop packets up to the first key frame
    int droppedBeforeKey = 0;
    // Audio: the shape (rate, format, layout) the graph was built for, and a
    // converter in front of it while the source sends another shape.
    QString graphShape;
    int graphRate = 0;
    QString frontShape;
    FilterPipe front;
    int lastRate = 0; // sample rate nextPts and rescaleLast count in
    int64_t rescaleLast = AV_NOPTS_VALUE;
    // Audio: samples wait here until they fill an encoder frame, so frames
    // stay whole across gaps and joins; nextSample is where the next one goes.
    AudioFifoPtr fifo;
    int64_t fifoPts = 0;
    int64_t nextSample = 0;
    qint64 packets = 0; // written so far; counted on the encode stage's thread
};

inline bool isVideo(const StreamState& s)
{
    return s.video;
}

// An empty frame of `samples` in the encoder's sound format; null without memory.
FramePtr soundFrame(const AVCodecContext* encoder, int samples);

// One job's conversion. Its stages are in files of their own: transcodeinput.cpp
// (opening and decoding the inputs, joining them), transcodefilters.cpp (the
// filter graphs), transcodeoutput.cpp (the output file, its tracks and
// encoders); transcodesession.cpp runs them and drains them in order.
class TranscodeSession
{
public:
    TranscodeSession(const TranscodeJob& job, TranscodeMonitor& monitor) : m_job(job), m_monitor(monitor) {}
    ~TranscodeSession() { discardOutput(); }

    int run(QString* error, QString* writtenPath);

private:
    // Opens every input and works out its section.
    bool openInputs();
    bool openInput(size_t index);
    bool planAndOpenOutput();
    bool addVideo(const ContainerChoice& container);
    CodecContextPtr openOnGpu(const VideoTarget& target, bool globalHeader);
    bool addAudio(const ContainerChoice& container, const AVStream* in, int disposition);
    // Picks each input's sound tracks, adds them, the subtitle tracks, the cover and tags.
    bool addTracks(const ContainerChoice& container, bool wantVideo, bool wantAudio);
    bool writePacket(AVPacket* packet);
    // Writes a subtitle packet of the source when its track is kept.
    bool relaySubtitle(AVPacket* packet);
    bool writeCover();
    bool openFile(const ContainerChoice& container);
    bool buildFilter(StreamState& s, const AVFrame* first);
    // One input after the other: its decoders and filters, read to its end,
    // then every stream brought to the input's common end.
    bool startInput(size_t index);
    bool pump();
    bool endInput();
    // Holds the last picture (or black) on / adds silence up to the given end.
    // The current input's cover picture in the encoder's size and format;
    // null when it has none or it cannot be read.
    FramePtr coverPicture(const AVCodecContext* enc);
    bool extendVideo(StreamState& s, int64_t frames);
    bool extendAudio(StreamState& s, int64_t samples);
    // Drops the sound queued past `samples` (a join's overhang).
    bool trimAudio(StreamState& s, int64_t samples);
    // Sound into the encoder's frames; a null frame sends what is left.
    bool queueSound(StreamState& s, AVFrame* frame);
    bool sendSound(StreamState& s, bool all);
    bool decode(StreamState& s, const AVPacket* packet);
    bool filterFrame(StreamState& s, AVFrame* frame);
    bool feedGraph(StreamState& s, AVFrame* frame);
    bool buildFront(StreamState& s, const AVFrame* frame, const QString& shape);
    bool flushFront(StreamState& s);
    void mendDiscontinuity(AVPacket* packet);
    bool pullFiltered(StreamState& s);
    bool placeOutput(QString* writtenPath);
    bool submit(StreamState& s, AVFrame* frame);
    bool encode(StreamState& s, AVFrame* frame);
    bool drain();
    bool fail(const QString& reason);
    void discardOutput();
    bool allEnded() const;
    // The first stream of its kind; the further sound tracks may be empty.
    bool primary(const StreamState& s) const;
    // How long the output should be by what the source states of the streams written.
    double expectedLength() const;
    // The file's time 0 (originUs) in this stream's time base.
    int64_t fileStart(const AVStream* stream) const;
    // Where time 0 of the file and of a section lies on the file's own clock
    // (AV_TIME_BASE units).
    int64_t originUs() const;

    // Each input's own settings and state; the current one in m_src and m_in.
    struct Source
    {
        TranscodeInput settings;
        MediaInput input;
        double startSec = 0;
        double endSec = -1; // < 0: to the end of the file
        double sectionSec = 0;
        std::vector<int> soundStreams; // kept sound tracks, in the output's order
    };

    const TranscodeJob& m_job;
    TranscodeMonitor& m_monitor;
    std::vector<Source> m_sources;
    const TranscodeInput* m_src = nullptr;
    MediaInput* m_in = nullptr;
    double m_totalSec = 0; // the sections together: the output's expected length
    OutputContextPtr m_output;
    std::vector<StreamState> m_streams;
    std::vector<SubtitleRelay> m_subtitles;
    const AVStream* m_coverIn = nullptr; // a sound file's picture, written once
    AVStream* m_coverOut = nullptr;
    std::mutex m_writeMutex; // subtitles are written on the decoding thread
    QString m_tempPath;
    std::mutex m_errorMutex;
    QString m_error;
    std::unique_ptr<EncodeStage> m_stage;
    double m_startSec = 0;
    double m_endSec = -1; // < 0: to the end of the file
    double m_sectionSec = 0;
    int m_current = -1;      // the input being opened or converted, for messages
    double m_writtenSec = 0; // end of the last picture or sound given to the encoders
    bool m_dvd = false;
    bool m_dpg = false;
    int64_t m_originUs = 0; // originUs(), once the streams are chosen
    FramePtr m_frame = makeFrame();
    FramePtr m_filtered = makeFrame();
    FramePtr m_converted = makeFrame();
    PacketPtr m_packet = makePacket();
    // Transport streams may jump in time; the jumps are taken out (AV_TIME_BASE units).
    int64_t m_tsOffset = 0;
    int64_t m_lastDts = AV_NOPTS_VALUE; // of any stream, for a stream's first packet
    std::vector<int64_t> m_nextDts;
};

} // namespace transcode
