#pragma once

#include "engine/filterpipe.h"

#include <QString>

// The preview's video filter graph: fed with decoded frames, rebuilt when the
// frames change shape or the filters change.
class VideoFilterGraph
{
public:
    // Input as the first frame to be fed describes it, in the stream's time base.
    bool build(const AVFrame* first, AVRational timeBase, const QString& description, QString* error);
    void reset();
    bool isBuilt() const { return m_pipe.graph != nullptr; }
    // True when a frame of this shape can be fed without rebuilding.
    bool accepts(const AVFrame* frame) const;

    bool push(AVFrame* frame);   // nullptr drains the graph
    // One filtered frame into `out`; false when none is ready now.
    bool pull(AVFrame* out);
    AVRational outputTimeBase() const;

private:
    FilterPipe m_pipe;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
};
