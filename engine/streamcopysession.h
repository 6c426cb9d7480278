#pragma once

#include "engine/codecmap.h"
#include "engine/ffmpegptr.h"
#include "engine/mediainput.h"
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
    // How much earlier than the asked start the copy begins, in ms.
    qint64 leadMs() const { return m_leadMs; }

private:
    struct Stream
    {
        AVStream* in = nullptr;
        AVStream* out = nullptr;
        int64_t offset = 0;   // subtracted from every timestamp, in the input's time base
        bool ended = false;
    };

    bool checkVideo(QString* reason);
    bool checkAudio(QString* reason);
    bool fits(const AVStream* in, QString* reason) const;
    bool openOutput(QString* error);
    bool copy(QString* error);
    Stream* streamOf(int inputIndex);
    // Sends one packet on; false when writing failed.
    bool write(Stream& s, AVPacket* packet, QString* error);
    void discardOutput();

    const TranscodeJob& m_job;
    TranscodeMonitor& m_monitor;
    MediaInput m_input;
    ContainerChoice m_container;
    uint32_t m_videoTag = 0;
    std::vector<Stream> m_streams;   // the timing stream (video when copied) first
    OutputContextPtr m_output;
    QString m_tempPath;
    int64_t m_startUs = 0;           // asked section, from the file's start
    int64_t m_endUs = -1;            // < 0: to the end
    int64_t m_writtenUs = 0;         // end of the timing stream's last packet, from the cut
    qint64 m_leadMs = 0;
};
