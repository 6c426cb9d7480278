#pragma once

#include "engine/codecmap.h"
#include "engine/ffmpegptr.h"
#include "engine/mediainput.h"
#include "engine/subtitlerelay.h"
#include "engine/trackplan.h"
#include "engine/transcodejob.h"

#include <QString>
#include <vector>

// The fast path of a conversion: when the source's streams already are what
// the job would encode (same codecs, same picture size and frame rate, no
// edits, a container that holds them), they are remuxed packet by packet, with
// no decoding and no encoding. plan() decides; when it says no, nothing has
// been written and the ordinary conversion runs. A section is copied from the
// key frame at or before its start, so it may begin earlier (leadMs()).
// The output is written and put in place as a conversion's is (PartFile).
// The job's appended inputs are joined on, each with its own section, when
// their streams have exactly the first input's parameters.
class StreamCopySession
{
public:
    StreamCopySession(const TranscodeJob& job, TranscodeMonitor& monitor);
    ~StreamCopySession();
    StreamCopySession(const StreamCopySession&) = delete;
    StreamCopySession& operator=(const StreamCopySession&) = delete;

    // False with the condition that failed, in words for the log.
    bool plan(QString* reason);
    // Runs a planned copy to its end: TranscodeFinished (with the path really
    // written), TranscodeStopped or TranscodeFailed (with `error`).
    int run(QString* error, QString* writtenPath);
    // How much earlier than the asked starts the copy begins, in ms (summed
    // over the inputs of a join).
    qint64 leadMs() const { return m_leadMs; }

private:
    struct Stream
    {
        AVStream* in = nullptr;
        AVStream* out = nullptr;
        int64_t offset = 0;   // subtracted from every timestamp, in the input's time base
        bool ended = false;
        int64_t lastDtsUs = AV_NOPTS_VALUE; // output time of the last decoding time written
        int disposition = 0;
        int track = -1; // sound: which of a piece's kept tracks, from 0
    };

    // One input with its section, from the file's start.
    struct Piece
    {
        QString path;
        MediaInput input;
        int64_t startUs = 0;
        int64_t endUs = -1; // < 0: to the end
        std::vector<int> soundStreams; // kept sound tracks, in the output's order
    };

    bool checkVideo(QString* reason);
    bool checkAudio(const AVStream* in, QString* reason);
    // Passes a subtitle packet on, moved to the copy's start; false when writing failed.
    bool relaySubtitle(AVPacket* packet, int64_t fileStartUs, int64_t cutUs, int64_t endUs, QString* error);
    bool fits(const AVStream* in, QString* reason) const;
    bool openPiece(const TranscodeInput& settings, QString* reason);
    // Whether a later input's stream can follow the first's unconverted.
    static bool sameStream(const AVStream* first, const AVStream* next, QString* reason);
    bool copyPiece(Piece& piece, QString* error);
    bool openOutput(QString* error);
    bool copy(QString* error);
    Stream* streamOf(int inputIndex);
    // Sends one packet on; false when writing failed.
    bool write(Stream& s, AVPacket* packet, QString* error);
    void discardOutput();

    const TranscodeJob& m_job;
    TranscodeMonitor& m_monitor;
    std::vector<Piece> m_pieces;
    ContainerChoice m_container;
    uint32_t m_videoTag = 0;
    std::vector<Stream> m_streams;   // the timing stream (video when copied) first
    TrackPlan m_tracks;
    std::vector<SubtitleRelay> m_subtitles;
    int m_cover = -1; // a sound file's picture, copied once
    OutputContextPtr m_output;
    QString m_tempPath;
    int64_t m_totalUs = 0;   // the sections together, 0 when unknown
    int64_t m_joinUs = 0;    // output time the current input begins at
    int64_t m_writtenUs = 0; // end of the timing stream's last packet in the output
    qint64 m_leadMs = 0;
};
