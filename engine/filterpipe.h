#pragma once

#include "engine/ffmpegptr.h"

#include <QString>

// A libavfilter graph between a buffer source and a buffer sink, built from a
// description with the pads "[in]" and "[out]".
struct FilterPipe
{
    FilterGraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
};

// Source arguments describing the frames that will be fed.
QString videoSourceArgs(const AVFrame* first, AVRational timeBase);
QString audioSourceArgs(const AVFrame* first);   // time base 1 / sample rate

// `threads` 0 = as many as the graph likes.
bool buildFilterPipe(AVMediaType type, const QString& sourceArgs, const QString& description, int threads,
                     FilterPipe* pipe, QString* error);
