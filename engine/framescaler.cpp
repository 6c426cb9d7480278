/*
 * Converts decoded pictures to BGRA surface frames at display size with swscale, and sets swscale
 * contexts to follow each frame's colour matrix and range. FrameScaler caches one context together
 * with the source size, source format and target size it was built for. It rebuilds the context
 * only when one of these changes, and applies useFrameColours to each context it creates.
 */
#include "engine/framescaler.h"

#include "engine/colourplan.h"

void useFrameColours(SwsContext* sws, const AVFrame* frame)
{
    const SourceColour colour = SourceColour::of(frame, nullptr);
    const AVColorSpace matrix = colour.matrixFor(QSize(frame->width, frame->height));
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceFull = 0, targetFull = 0, brightness = 0, contrast = 0, saturation = 0;
    // For an RGB matrix, or when the current details cannot be read back, the context keeps its
    // settings.
    if (!sws || matrix == AVCOL_SPC_RGB ||
        sws_getColorspaceDetails(sws, &inverse, &sourceFull, &table, &targetFull, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    // Only the source side changes: coefficients and full/limited range come from the frame. The
    // destination table, destination range, brightness, contrast and saturation read above pass
    // through unchanged.
    sws_setColorspaceDetails(sws, sws_getCoefficients(matrix), colour.effectiveRange() == AVCOL_RANGE_JPEG,
                             table, targetFull, brightness, contrast, saturation);
}

VideoFrame FrameScaler::convert(const AVFrame* picture, const QRect& target, qint64 positionMs)
{
    VideoFrame out;
    if (!picture || target.width() <= 0 || target.height() <= 0)
        return out;
    const int w = target.width();
    const int h = target.height();
    // A context is fixed to one input and output shape, so any change of source size, format or
    // target size needs a new one.
    if (!m_sws || m_srcWidth != picture->width || m_srcHeight != picture->height || m_srcFormat != picture->format
        || m_dstWidth != w || m_dstHeight != h) {
        m_sws.reset(sws_getContext(picture->width, picture->height, AVPixelFormat(picture->format), w, h,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        useFrameColours(m_sws.get(), picture);
        m_srcWidth = picture->width;
        m_srcHeight = picture->height;
        m_srcFormat = picture->format;
        m_dstWidth = w;
        m_dstHeight = h;
    }
    // sws_getContext returns null when it cannot convert; the empty frame tells the caller, and
    // because m_sws stays null the next call tries again.
    if (!m_sws)
        return out;
    // Packed BGRA has four bytes per pixel and no row padding; for example, a 640-wide target has
    // a 2560-byte stride.
    out.stride = w * 4;
    out.pixels = QByteArray(out.stride * h, Qt::Uninitialized);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {out.stride, 0, 0, 0};
    sws_scale(m_sws.get(), picture->data, picture->linesize, 0, picture->height, dst, dstStride);
    out.size = QSize(w, h);
    out.target = target;
    out.positionMs = positionMs;
    return out;
}
